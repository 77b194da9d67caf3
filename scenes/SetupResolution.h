#pragma once

#include "engine/core/Component.h"

// Caps the render resolution at 1024 pixels of height, keeping the aspect.
class SetupResolution : public engine::Component {
  public:
    struct Resolution {
        int width;
        int height;
    };
    // f = min(1, 1024 / height) in floating point; each side scaled by f and truncated.
    static Resolution Compute(int screenWidth, int screenHeight);

  protected:
    void Start() override;
};
