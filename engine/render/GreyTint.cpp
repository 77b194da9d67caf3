/*
 * Mixes a pixel's colour channels toward their weighted sum and packs them again.
 */
#include "engine/render/GreyTint.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t GreyTint::Apply(uint32_t argb) const {
    if (IsNone()) return argb;
    float t = std::clamp(amount, 0.0f, 1.0f);
    float cr = static_cast<float>((argb >> 16) & 0xff);
    float cg = static_cast<float>((argb >> 8) & 0xff);
    float cb = static_cast<float>(argb & 0xff);
    float lum = cr * r + cg * g + cb * b;
    auto mix = [&](float c) {
        // With weights of 1, white sums to 765, so the result is clamped before it is packed into
        // 8 bits.
        float v = c + (lum - c) * t;
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    return (argb & 0xff000000u) | (mix(cr) << 16) | (mix(cg) << 8) | mix(cb);
}

}  // namespace engine
