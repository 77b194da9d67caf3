#pragma once

#include <string_view>
#include <vector>

#include "data/specs/CurveData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

// A developer component for trying out moves, scaling and sprites in a test scene. Three debug buttons of
// 100 x 100 window pixels at y 100: "MOVE" (x 100) loops the move, "MERGE" (x 220) runs the scale test,
// "KILL" (x 340) stops the move. A button fires when the pointer goes down and up on it.
class foo : public engine::Component {
  public:
    struct DebugButton {
        std::string_view label;
        float x;
    };
    static constexpr float kButtonY = 100.0f;
    static constexpr float kButtonSize = 100.0f;
    static constexpr DebugButton kButtons[] = {{"MOVE", 100.0f}, {"MERGE", 220.0f}, {"KILL", 340.0f}};

    std::vector<CurveData> listCurve;
    float moveRate = 0.0f;
    engine::Vector3 originPos;
    engine::Vector3 targetPos;
    engine::AnimationCurve curve;
    float duration = 0.0f;
    float durationMerge = 0.0f;
    engine::AnimationCurve curveMerge;
    engine::Tween tweenerMove;
    engine::AnimationCurve curveScale;
    engine::SpriteRenderer* bnw = nullptr;

    void Move();
    void Merge();
    void Scaling();
    // Runs the action of the debug button with this label; false for an unknown label.
    bool PressDebugButton(std::string_view label);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine DoScaleTest(engine::AnimationCurve curveSource);
    // The label of the debug button under the window point, or "" when there is none.
    static std::string_view ButtonAt(engine::Vector2 windowPixels);

    std::string_view pressedButton_;
};
