#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

// Bars over what lies outside the 9:16 portrait design area of the screen: at the sides of wider screens,
// above and below taller ones. Sized again whenever the canvas size changes, so a resized window keeps
// them right.
class LetterBox : public engine::Component {
  public:
    static constexpr float DESIGN_ASPECT = 720.0f / 1280.0f;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> left, right, top, bottom;

    // Bar thickness in canvas units for a canvas size: x for the side bars, y for the top and bottom bars.
    static void BarSizes(float canvasWidth, float canvasHeight, float& side, float& topBottom);

  protected:
    void Awake() override { Layout(); }
    void LateUpdate() override { Layout(); }

  private:
    void Layout();

    // What the bars were last sized for.
    engine::Vector2 laidOutSize_;
    engine::RectTransform* laidOut_[4] = {};
};
