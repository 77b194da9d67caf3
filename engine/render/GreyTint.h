#pragma once

#include <cstdint>

namespace engine {

// Grey-scale tint of a sprite renderer: each pixel is mixed by `amount` toward the luminance
// r*R + g*G + b*B of its own colour.
struct GreyTint {
    float amount = 0;
    float r = 1, g = 1, b = 1;

    bool operator==(const GreyTint&) const = default;
    bool IsNone() const { return amount <= 0; }

    // Applies the tint to one ARGB8888 pixel; alpha is kept.
    uint32_t Apply(uint32_t argb) const;
};

}  // namespace engine
