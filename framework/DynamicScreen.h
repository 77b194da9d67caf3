#pragma once

#include "engine/core/Component.h"

namespace engine {
class Routine;
}

// Fits the camera on its object to the 1280 x 720 design size.
class DynamicScreen : public engine::Component {
  public:
    bool refreshEnabled = true;
    float PIXELS_TO_UNITS = 1.0f;

    // Screens narrower than 16:9 show the whole design width; others the whole design height.
    static float OrthographicSizeFor(int width, int height, float pixelsToUnits);

  protected:
    void Awake() override;

  private:
    engine::Routine EnableNextFrame();
};
