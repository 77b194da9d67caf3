/*
 * Registers two HUD templates, a chest unlock popup and a portal stone bar, along with the
 * controller for the popup's coin hint. Each builder makes its objects under the given root and
 * then stores them in the fields of PopupUnlockChest or UIPortalStoneBar. Where alternatives share
 * one place, as the chest and egg pictures or the bar's two containers do, the builder makes both,
 * and the component receives both to switch between.
 */
#include "content/SpareHudTemplates.h"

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
#include "framework/GameConfig.h"
#include "ui/PopupUnlockChest.h"
#include "ui/UIPortalStoneBar.h"

namespace {

using namespace UiPalette;
using engine::Color;
using engine::Vector2;

// PLAY starts at scale 0.4, so the hint appears at once at nearly half size and reaches 1 after
// 0.35 seconds. No exit leads back, so hiding the hint again takes playing IDLE.
void RegisterMoreCoinController() {
    // The hint stays out of sight until it is played, then swells in and stays.
    engine::AnimatorControllerBuilder(SpareHudTemplates::kMoreCoinController)
        .State("IDLE", 0.1f)
        .Track(engine::AnimatedProperty::Scale, engine::AnimationCurve::Constant(0, 0.1f, 0))
        .State("PLAY", 0.35f)
        .Track(engine::AnimatedProperty::Scale, engine::AnimationCurve::EaseInOut(0, 0.4f, 0.35f, 1))
        .Register();
}

void BuildUnlockChest(engine::GameObject& root) {
    // Switched off before any component or child is added, so the whole popup is put together
    // while inactive.
    root.SetActive(false);
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // The dimmer is a child of the root, not of the panel, so the two can be shown or animated
    // separately. Its alpha comes from the popup class, which keeps both at the same value.
    engine::Image* dimmer = ContentUi::MakePanel(
        "ImageBlocker", root.transform(), {0, 0, 0, PopupUnlockChest::DIMMER_ALPHA}, {720, 1280}, {0, 0});
    // Used for the panel and again for the close button, which lands at (236, 256), 44 units in
    // from the corner.
    const Vector2 size{560, 600};
    engine::Image* panel = ContentUi::MakePanel("PopupPanel", root.transform(), kWindow, size, {0, 30});
    ContentUi::Dress(panel, "PanelPopup");
    engine::Transform* p = panel->transform();
    ContentUi::MakeLabel("Title", p, "Unlock", 40, {480, 60}, {0, 252}, kInk);

    // What is unlocked: a chest, or an egg or nest.
    engine::Image* chest =
        ContentUi::MakePanel("ChestPanel", p, {0.72f, 0.5f, 0.28f, 1}, {180, 150}, {0, 80});
    ContentUi::MakeLabel("Text", chest->transform(), "Chest", 30, {170, 44}, {0, -50}, Color::white);
    // Same size and position as the chest panel, so only one of the two should be active at a
    // time.
    engine::GameObject* eggnest = ContentUi::MakeRect("EggNestPanel", p, {180, 150}, {0, 80});
    engine::Image* egg =
        ContentUi::MakePanel("Icon", eggnest->transform(), {1, 1, 1, 1}, {110, 110}, {0, 15});
    ContentUi::Dress(egg, "IconEgg");
    // Both pictures start hidden; the popup has to activate the one that fits.
    chest->gameObject()->SetActive(false);
    eggnest->SetActive(false);

    engine::Image* coin = ContentUi::MakePanel("IconCoin", p, {1, 1, 1, 1}, {56, 56}, {-70, -50});
    ContentUi::Dress(coin, "IconCoin");
    engine::Text* price = ContentUi::MakeLabel("Price", p, "", 44, {200, 64}, {40, -50}, kInk);

    engine::Text* more =
        ContentUi::MakeLabel("MoreCoin", p, "Not enough coins", 28, {400, 44}, {0, -120}, kRed);
    // Matches the zero scale of IDLE, so the hint doesn't flash up before the animator's first
    // write.
    more->transform()->SetLocalScale({0, 0, 0});
    // The animator sits on the label itself because the controller's tracks have no path.
    auto* moreAnimator = more->gameObject()->AddComponent<engine::Animator>();
    moreAnimator->SetController(SpareHudTemplates::kMoreCoinController);

    engine::Button* buy = ContentUi::MakeButton("ButtonBuy", p, "Unlock", {260, 96}, {0, -215}, kGreen);
    ContentUi::Dress(buy, "ButtonGreen");
    engine::Button* close =
        ContentUi::MakeButton("ButtonClose", p, "X", {64, 64}, {size.x / 2 - 44, size.y / 2 - 44}, kRed);
    ContentUi::Dress(close, "ButtonRed");

    auto* popup = root.AddComponent<PopupUnlockChest>();
    popup->imageBlocker = dimmer;
    popup->popupPanel = panel->gameObject();
    popup->buttonClose = close;
    popup->buttonBuy = buy;
    popup->textPrice = price;
    popup->chestPanel = chest->gameObject();
    popup->eggnestPanel = eggnest;
    popup->atMoreCoin = moreAnimator;
}

void BuildPortalStoneBar(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({240, 90});
    // Added before the pictures because its maxlength sets the size of the back and the start of
    // the fill.
    auto* bar = root.AddComponent<UIPortalStoneBar>();
    engine::Transform* t = root.transform();
    engine::GameObject* pre = ContentUi::MakeRect("PreCompleteContainer", t, {240, 90}, {0, 0});
    // The back is 6 units longer and 6 higher than a full gauge, which leaves a rim of 3 on every
    // side.
    engine::Image* back =
        ContentUi::MakePanel("Back", pre->transform(), kHud, {bar->maxlength + 6, 22}, {0, 0});
    engine::Image* fill = ContentUi::MakePanel("Bar", back->transform(), {0.45f, 0.8f, 0.95f, 1}, {0, 16},
                                               {-bar->maxlength / 2, 0});
    // With the pivot on its left edge, the fill grows to the right as its width rises from 0. It
    // starts at -maxlength / 2: for a maxlength of 200, a width of 100 would reach from -100 to
    // the middle.
    fill->rectTransform()->SetPivot({0, 0.5f});
    // Covers the same area as the container above and is also left active here, so the bar decides
    // which one shows.
    engine::GameObject* complete = ContentUi::MakeRect("CompleteContainer", t, {240, 90}, {0, 0});
    engine::Button* next =
        ContentUi::MakeButton("ButtonNext", complete->transform(), "Next island", {200, 64}, {0, 0}, kGreen);
    ContentUi::Dress(next, "ButtonGreen");
    // Sits just above the button: its lower edge is at 52 - 15 = 37 and the button's top at 32. It
    // stays hidden until switched on.
    engine::Image* guide = ContentUi::MakePanel("Guide", complete->transform(), kRed, {30, 30}, {0, 52});
    guide->gameObject()->SetActive(false);
    bar->guide = guide->gameObject();
    bar->completeContainer = complete;
    bar->precompleteContainer = pre;
    bar->nextButton = next;
    bar->gaugebar = fill->rectTransform();
}

}  // namespace

void SpareHudTemplates::Register() {
    // The controller goes in before the templates, so its name is registered by the time a popup
    // is built.
    RegisterMoreCoinController();
    engine::Templates::Register(kUnlockChestName, BuildUnlockChest);
    engine::Templates::Register(kPortalStoneBarName, BuildPortalStoneBar);
}
