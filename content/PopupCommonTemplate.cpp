/*
 * Registers the message popup as a template, together with the show and hide states of its
 * animator. Build turns an empty root into a backdrop and a "Window" that holds a small body, a
 * large body and one text shared by both, then hands the pieces to PopupCommon. The name "Window"
 * ties the two halves together: the controller's tracks find the object by it.
 */
#include "content/PopupCommonTemplate.h"

#include "content/ContentUi.h"
#include "content/UiPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AnimatorPopup.h"
#include "framework/GameConfig.h"
#include "framework/LocalizationText.h"
#include "framework/PopupCommon.h"

namespace {

using namespace UiPalette;
using engine::Color;
using engine::Vector2;

const Color kClose{0.85f, 0.35f, 0.3f, 1};
const Color kOne{0.98f, 0.76f, 0.2f, 1};
const Color kCancel{0.75f, 0.75f, 0.78f, 1};

// Carries the pointers from MakeBody to Build, which copies them into the popup's fields; the
// objects themselves hang under the window.
struct Body {
    engine::GameObject* root;
    engine::Button *x, *one, *cancel, *apply;
};

// Builds one body with its full set of buttons. ButtonOne spans x -120 to 120 and overlaps both
// Cancel (-240 to -20) and Apply (20 to 240) on the same row, so it is meant to be shown in place
// of the pair, not with it.
Body MakeBody(const char* name, engine::Transform* parent, Vector2 size) {
    Body body{};
    engine::Image* window = ContentUi::MakePanel(name, parent, kWindow, size, {0, 40});
    body.root = window->gameObject();
    engine::Transform* t = window->transform();
    // Positions count from the panel's centre: a height of 380 puts the button row at -190 + 70 =
    // -120, and 720 puts it at -290.
    float buttonY = -size.y * 0.5f + 70;
    body.x =
        ContentUi::MakeButton("ButtonX", t, "X", {64, 64}, {size.x * 0.5f - 44, size.y * 0.5f - 44}, kClose);
    body.one = ContentUi::MakeButton("ButtonOne", t, "OK", {240, 90}, {0, buttonY}, kOne);
    body.cancel = ContentUi::MakeButton("ButtonCancel", t, "Cancel", {220, 90}, {-130, buttonY}, kCancel);
    body.apply = ContentUi::MakeButton("ButtonApply", t, "OK", {220, 90}, {130, buttonY}, kOne);
    ContentUi::Dress(window, "PanelPopup");
    ContentUi::Dress(body.x, "ButtonRed");
    ContentUi::Dress(body.one, "ButtonYellow");
    ContentUi::Dress(body.cancel, "ButtonGrey");
    ContentUi::Dress(body.apply, "ButtonYellow");
    return body;
}

// Only "Window" is scaled, so the backdrop keeps covering the screen while the popup grows from
// 0.85 to 1 or shrinks back. The state names come from AnimatorPopup, so they stay in step with
// that class.
void RegisterController() {
    engine::AnimatorControllerBuilder(PopupCommonTemplate::kController)
        .State(AnimatorPopup::POPUP_SHOW_ANIMATION_NAME, 0.25f)
        .Track(engine::AnimatedProperty::Scale, engine::AnimationCurve::EaseInOut(0, 0.85f, 0.25f, 1.0f),
               "Window")
        .State(AnimatorPopup::POPUP_HIDE_ANIMATION_NAME, 0.2f)
        .Track(engine::AnimatedProperty::Scale, engine::AnimationCurve::EaseInOut(0, 1.0f, 0.2f, 0.85f),
               "Window")
        .Register();
}

}  // namespace

void PopupCommonTemplate::Register() {
    RegisterController();
    engine::Templates::Register(kName, Build);
}

void PopupCommonTemplate::Build(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    auto* rect = root.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero size delta stretch the root over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // The backdrop catches presses meant for what lies below.
    engine::Image* backdrop =
        ContentUi::MakePanel("Backdrop", root.transform(), {0, 0, 0, 0.5f}, {0, 0}, {0, 0});
    backdrop->rectTransform()->SetAnchors({0, 0}, {1, 1});

    // The window has no size of its own; it is the common parent that lets one scale track move
    // both bodies and the text.
    engine::GameObject* window = ContentUi::MakeRect("Window", root.transform(), {0, 0}, {0, 0});
    Body small = MakeBody("Small", window->transform(), {560, 380});
    Body large = MakeBody("Large", window->transform(), {640, 720});

    auto* popup = root.AddComponent<PopupCommon>();
    popup->smallObject = small.root;
    popup->largeObject = large.root;
    // The text belongs to the window, not to a body, so it stays when either body is switched off.
    // It must fit the small one: its lower edge is at 80 - 110 = -30, and the small button row
    // tops out at 40 - 120 + 45 = -35.
    popup->descText = ContentUi::MakeLocalizedLabel("Desc", window->transform(), 34, {500, 220}, {0, 80},
                                                    {0.2f, 0.15f, 0.1f, 1});
    popup->buttonSmallX = small.x;
    popup->buttonSmallOne = small.one;
    popup->textSmallOne = ContentUi::CaptionOf(small.one);
    popup->buttonSmallCancel = small.cancel;
    popup->textSmallCancel = ContentUi::CaptionOf(small.cancel);
    popup->buttonSmallApply = small.apply;
    popup->textSmallApply = ContentUi::CaptionOf(small.apply);
    popup->buttonLargeX = large.x;
    popup->buttonLargeOne = large.one;
    popup->textLargeOne = ContentUi::CaptionOf(large.one);
    popup->buttonLargeCancel = large.cancel;
    popup->textLargeCancel = ContentUi::CaptionOf(large.cancel);
    popup->buttonLargeApply = large.apply;
    popup->textLargeApply = ContentUi::CaptionOf(large.apply);

    // The animator sits on the root because the track path "Window" is relative to it.
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(kController);
    popup->animatorRoot = animator;
    // Switched off last, once everything is wired, so a freshly built popup doesn't show.
    root.SetActive(false);
}
