/*
 * Drives test animations from debug buttons. Update turns a press and release on the same button
 * into a label, and PressDebugButton maps that label to an action. Moves are tweens held in
 * tweenerMove so they can be killed, while scaling runs as a coroutine over frames.
 */
#include "devtest/foo.h"

#include <memory>

#include "data/registries/SpriteManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

void foo::Awake() {
    SpriteManager::Instance()->Initialize();
}

void foo::Start() {
    std::shared_ptr<engine::Sprite> sprite;
    if (bnw && SpriteManager::Instance()->TryGetSprite("Camp", "coin_lv1", sprite)) bnw->SetSprite(sprite);
}

void foo::Move() {
    transform()->SetPosition(originPos);
    // moveRate is the fraction of the way to the target: from x 0 to x 10, a rate of 0.5 ends at
    // 5.
    engine::Vector3 end = originPos + (targetPos - originPos) * moveRate;
    tweenerMove = engine::DOMove(transform(), end, curve.LastKeyTime());
    tweenerMove.SetEase(curve).SetLoops(-1, engine::LoopType::Yoyo);
}

void foo::Merge() {
    // The looping move must be stopped before its handle is overwritten, or nothing here could
    // kill it any more.
    tweenerMove.Kill();
    tweenerMove = engine::DOMove(transform(), targetPos, durationMerge);
    tweenerMove.SetEase(curveMerge);
}

void foo::Scaling() {
    StartCoroutine(DoScaleTest(curveScale));
}

// The curve is taken by value so the coroutine keeps its own copy while suspended.
engine::Routine foo::DoScaleTest(engine::AnimationCurve curveSource) {
    float end = curveSource.LastKeyTime();
    float elapsed = 0.0f;
    while (elapsed < end) {
        transform()->SetLocalScale(engine::Vector3::one * curveSource.Evaluate(elapsed));
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // Frame steps rarely land on the end. With end 1.0, a step from 0.9 to 1.1 leaves the loop,
    // and this sets the exact final scale.
    transform()->SetLocalScale(engine::Vector3::one * curveSource.Evaluate(end));
}

bool foo::PressDebugButton(std::string_view label) {
    if (label == "MOVE") {
        Move();
    } else if (label == "MERGE") {
        Scaling();
    } else if (label == "KILL") {
        tweenerMove.Kill();
    } else {
        return false;
    }
    return true;
}

std::string_view foo::ButtonAt(engine::Vector2 windowPixels) {
    for (const DebugButton& button : kButtons) {
        // The far edges are excluded: "MOVE" covers x 100 up to but not including 200, and 200 to
        // 220 is a gap.
        if (windowPixels.x >= button.x && windowPixels.x < button.x + kButtonSize &&
            windowPixels.y >= kButtonY && windowPixels.y < kButtonY + kButtonSize)
            return button.label;
    }
    return {};
}

void foo::Update() {
    engine::Vector2 at = engine::Input::ScreenToWindow(engine::Input::mousePosition());
    if (engine::Input::GetMouseButtonDown(0)) pressedButton_ = ButtonAt(at);
    if (!engine::Input::GetMouseButtonUp(0)) return;
    std::string_view released = ButtonAt(at);
    // The empty check keeps a press and release that both miss the buttons from counting as a
    // match.
    if (!released.empty() && released == pressedButton_) PressDebugButton(released);
    pressedButton_ = {};
}
