/*
 * Builds the lobby's heads-up display, its popups and the board's gauges from ContentUi parts, and
 * connects each part to the component that runs it. Popups and gauges are registered as templates,
 * while BuildHud builds straight onto a given canvas and stores the bars in the lobby. Register
 * must run before BuildHud's counters are used, because it registers the animator controller they
 * refer to by name. The builders share one pattern: make the objects, dress them, add the
 * component, then fill in its fields.
 */
#include "content/HudTemplates.h"

#include <memory>
#include <type_traits>

#include "board/CampCell.h"
#include "board/CampLandView.h"
#include "board/engine/CampEngine.h"
#include "content/BoardLandTemplates.h"
#include "content/ContentUi.h"
#include "content/QuestBehaviourInfoSource.h"
#include "content/UiPalette.h"
#include "creatures/DragonBase.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/E_Resource.h"
#include "framework/GameConfig.h"
#include "framework/PopupManager.h"
#include "scenes/Lobby.h"
#include "ui/PopupObjectSell.h"
#include "ui/PopupObjectUnlock.h"
#include "ui/PopupSoftCurrencyShortage.h"
#include "ui/UIAreaUnlock.h"
#include "ui/UIBottomButtons.h"
#include "ui/UICoinBar.h"
#include "ui/UIDescriptionBar.h"
#include "ui/UIDescriptionBar_Module_Buttons.h"
#include "ui/UIDiamondBar.h"
#include "ui/UILifeGauge.h"
#include "ui/UIPearlBar.h"
#include "ui/UIServices.h"

namespace {

// Register creates the controller under this name and MakeCounter looks it up by it.
constexpr const char* kCounterController = "CurrencyCounter";

using namespace UiPalette;
using engine::Color;
using engine::Vector2;

// The middle of the popup panel's header band (its top seventh).
float HeaderY(Vector2 windowSize) {
    // The band covers the top seventh, so its middle lies a fourteenth of the height below the top
    // edge: 1/2 - 1/14 = 3/7. A window 480 high puts the title about 206 above the centre.
    return windowSize.y * 3 / 7;
}

engine::Button* CloseButton(engine::Transform* window, Vector2 windowSize) {
    // The centre is 44 units in from the top and right edges. Half the button is 32, which leaves
    // a margin of 12. In a window of {560, 480} the button lands at {236, 196}.
    engine::Button* x = ContentUi::MakeButton("ButtonX", window, "X", {64, 64},
                                              {windowSize.x / 2 - 44, windowSize.y / 2 - 44}, kRed);
    ContentUi::Dress(x, "ButtonRed");
    return x;
}

void BuildSell(engine::GameObject& root) {
    const Vector2 size{560, 480};
    // This leaves root inactive, so the popup's fields can be filled in below before it is first
    // shown.
    engine::Image* window = ContentUi::MakePopupWindow(root, kWindow, size, {0, 40}, "PanelPopup");
    engine::Transform* w = window->transform();
    ContentUi::MakeLabel("Title", w, "Are you sure?", 38, {400, 56}, {0, HeaderY(size)}, kInk);
    // Stays empty here; the popup receives it as the place for an icon.
    engine::GameObject* icon = ContentUi::MakeRect("IconContainer", w, {160, 160}, {0, -40});
    engine::Button* sell = ContentUi::MakeButton("ButtonConfirm", w, "OK", {220, 90}, {130, -160}, kGreen);
    engine::Button* cancel =
        ContentUi::MakeButton("ButtonCancel", w, "Cancel", {220, 90}, {-130, -160}, kGrey);
    ContentUi::Dress(sell, "ButtonGreen");
    ContentUi::Dress(cancel, "ButtonGrey");
    auto* popup = root.AddComponent<PopupObjectSell>();
    popup->btnClose = CloseButton(w, size);
    popup->btnSell = sell;
    popup->btnCancel = cancel;
    popup->iconContainer = icon;
}

void BuildUnlock(engine::GameObject& root) {
    const Vector2 size{560, 520};
    engine::Image* window = ContentUi::MakePopupWindow(root, kWindow, size, {0, 40}, "PanelPopup");
    engine::Transform* w = window->transform();
    auto* popup = root.AddComponent<PopupObjectUnlock>();
    popup->textTitle =
        ContentUi::MakeLabel("Title", w, "Locked chest", 40, {400, 60}, {0, HeaderY(size)}, kInk);
    popup->textDescription =
        ContentUi::MakeLabel("Description", w, "Unlock it to open it.", 30, {480, 80}, {0, 110}, kInk);
    // Has no caption. The price is a label of its own above the button, with the currency icon to
    // its left.
    engine::Button* buy = ContentUi::MakeButton("ButtonBuy", w, "", {260, 100}, {0, -150}, kGreen);
    ContentUi::Dress(buy, "ButtonGreen");
    popup->btnBuy = buy;
    popup->btnClose = CloseButton(w, size);
    popup->textPrice = ContentUi::MakeLabel("Price", w, "", 44, {200, 70}, {30, -10}, kInk);
    // Indexed by currency: none, coin, pearl, diamond.
    const char* icons[] = {nullptr, "IconCoin", "IconPearl", "IconDiamond"};
    // The list has to keep one entry per currency, so "none" adds an empty one. Skipping it would
    // move coin to 0 and make each later currency show the wrong icon.
    for (const char* name : icons) {
        if (!name) {
            popup->listCurrencyIcon.emplace_back();
            continue;
        }
        // The three icons share one position and are all left active here, so they overlap until
        // just one is shown.
        engine::Image* icon = ContentUi::MakePanel(name, w, {1, 1, 1, 1}, {64, 64}, {-90, -10});
        ContentUi::Dress(icon, name);
        popup->listCurrencyIcon.emplace_back(icon->gameObject());
    }
}

void BuildShortage(engine::GameObject& root) {
    const Vector2 size{560, 400};
    engine::Image* window = ContentUi::MakePopupWindow(root, kWindow, size, {0, 40}, "PanelPopup");
    engine::Transform* w = window->transform();
    auto* popup = root.AddComponent<PopupSoftCurrencyShortage>();
    popup->btnClose = CloseButton(w, size);
    struct Pane {
        const char* name;
        const char* title;
        const char* icon;
    };
    // Both panes are built in the same place, one for each soft currency, and the popup gets both
    // to choose from.
    const Pane panes[] = {{"WindowCoin", "Not enough coins", "IconCoin"},
                          {"WindowPearl", "Not enough pearls", "IconPearl"}};
    for (const Pane& pane : panes) {
        engine::GameObject* pw = ContentUi::MakeRect(pane.name, w, {520, 300}, {0, -20});
        ContentUi::MakeLabel("Title", pw->transform(), pane.title, 38, {480, 60}, {0, 100}, kInk);
        engine::Image* icon = ContentUi::MakePanel("Icon", pw->transform(), {1, 1, 1, 1}, {72, 72}, {-90, 0});
        ContentUi::Dress(icon, pane.icon);
        engine::Text* amount =
            ContentUi::MakeLabel("Amount", pw->transform(), "", 44, {240, 70}, {40, 0}, kInk);
        // The fifth letter follows "Icon": 'C' in "IconCoin" and 'P' in "IconPearl". Renaming an
        // icon, or adding a currency that starts with C, would send a pane to the wrong fields.
        if (pane.icon[4] == 'C') {
            popup->windowCoin = pw;
            popup->textCoinAmount = amount;
        } else {
            popup->windowPearl = pw;
            popup->textPearlAmount = amount;
        }
    }
}

// A bar of the full gauge width standing over the board, filled from the left, with its text above.
template <class Gauge>
Gauge* BuildGauge(engine::GameObject& root, Color fill) {
    // Canvas units are hundredths of a world unit, so the gauge is 1 wide and 0.4 high. It starts
    // at root's origin.
    engine::Canvas* canvas =
        ContentUi::MakeWorldCanvas("Canvas", root.transform(), {100, 40}, BoardLandTemplates::GAUGE_ORDER);
    engine::Transform* t = canvas->transform();
    ContentUi::MakePanel("Back", t, {0.1f, 0.1f, 0.12f, 0.85f}, {96, 16}, {0, -8});
    // Starts with no width, which is an empty gauge. From its left end at -45 a full bar of 90
    // units reaches 45, leaving 3 units of the dark back free on each side.
    engine::Image* bar = ContentUi::MakePanel("Bar", t, fill, {0, 12}, {-45, -8});
    // With the pivot on the left edge a change of width moves just the right end.
    bar->rectTransform()->SetPivot({0, 0.5f});
    engine::Text* text = ContentUi::MakeLabel("Text", t, "", 14, {140, 20}, {0, 10}, engine::Color::white);
    // Any gauge type used here needs the fields gaugebar and text.
    auto* gauge = root.AddComponent<Gauge>();
    gauge->gaugebar = bar->rectTransform();
    gauge->text = text;
    return gauge;
}

// The two gauges differ only in their component and fill colour.
void BuildHealGauge(engine::GameObject& root) {
    BuildGauge<UILifeGauge>(root, {0.88f, 0.28f, 0.28f, 1});
}

void BuildAreaGauge(engine::GameObject& root) {
    BuildGauge<UIAreaUnlock>(root, {0.29f, 0.56f, 0.89f, 1});
}

template <class Bar>
Bar* MakeCounter(const char* name, engine::Transform* parent, Vector2 position, const char* icon, bool shop) {
    // A bar type needs the fields count and btnShop, and an animator too unless it is the diamond
    // bar.
    engine::Image* panel = ContentUi::MakePanel(name, parent, kHud, {210, 64}, position);
    ContentUi::Dress(panel, "PanelHud");
    engine::Image* iconImage =
        ContentUi::MakePanel("Icon", panel->transform(), {1, 1, 1, 1}, {52, 52}, {-76, 0});
    ContentUi::Dress(iconImage, icon);
    // The count starts right of the icon, whose edge is at -50. With a shop button it is 104 wide
    // and ends at 54, short of the button at 60. Without one it is 150 wide and ends at 101,
    // inside the panel's edge at 105.
    engine::Text* count =
        ContentUi::MakeLabel("Count", panel->transform(), "0", 26, {shop ? 104.0f : 150.0f, 56},
                             {shop ? 2.0f : 26.0f, 0}, engine::Color::white);
    // Stays null for counters without a shop and is passed to the bar like that.
    engine::Button* button = nullptr;
    if (shop) {
        button = ContentUi::MakeButton("ButtonShop", panel->transform(), "+", {40, 40}, {80, 0}, kGreen);
        ContentUi::Dress(button, "ButtonGreen");
    }
    auto* bar = panel->gameObject()->AddComponent<Bar>();
    bar->count = count;
    bar->btnShop = button;
    if constexpr (!std::is_same_v<Bar, UIDiamondBar>) {
        // The icon swells once while the count runs (the diamond counter plays nothing).
        auto* pulse = iconImage->gameObject()->AddComponent<engine::Animator>();
        pulse->SetController(std::string_view(kCounterController));
        bar->animator = pulse;
    }
    return bar;
}

void BuildDescriptionBar(engine::Transform* canvas, Lobby& lobby, CampEngine* board) {
    engine::GameObject* root = ContentUi::MakeRect("UIDescriptionBar", canvas, {700, 170}, {0, -540});
    engine::Image* normalPanel =
        ContentUi::MakePanel("NormalPanel", root->transform(), kHud, {700, 150}, {0, 0});
    ContentUi::Dress(normalPanel, "PanelHud");
    // The quest panel fades in over the normal one; the toggle (outside both) hides the normal panel.
    auto* normalAll = normalPanel->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panelOnly = normalPanel->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Text* main = ContentUi::MakeLabel("TextMain", normalPanel->transform(), "", 32, {440, 56},
                                              {-110, 30}, engine::Color::white);
    engine::Text* sub = ContentUi::MakeLabel("TextSub", normalPanel->transform(), "", 24, {440, 56},
                                             {-110, -30}, engine::Color::white);

    engine::GameObject* moduleObject =
        ContentUi::MakeRect("Buttons", normalPanel->transform(), {220, 150}, {230, 0});
    auto* module = moduleObject->AddComponent<UIDescriptionBar_Module_Buttons>();
    // The module gets the board directly, as the lobby is not passed to it.
    module->campEngine = board;
    engine::Button* sell =
        ContentUi::MakeButton("ButtonSell", moduleObject->transform(), "Sell", {150, 64}, {0, 30}, kGreen);
    ContentUi::Dress(sell, "ButtonGreen");
    module->btnSell = sell;
    // A child of the sell button, so it is shown and hidden with it.
    module->textPrice =
        ContentUi::MakeLabel("Price", sell->transform(), "", 22, {150, 28}, {0, -50}, engine::Color::white);
    engine::Button* trash =
        ContentUi::MakeButton("ButtonTrash", moduleObject->transform(), "Discard", {150, 64}, {0, -40}, kRed);
    ContentUi::Dress(trash, "ButtonRed");
    module->btnTrash = trash;
    // Both buttons start hidden; the module holds them and can show the one that applies.
    sell->gameObject()->SetActive(false);
    trash->gameObject()->SetActive(false);

    // Same place and size as the normal panel but made after it, so it lies on top.
    engine::Image* questPanel =
        ContentUi::MakePanel("QuestPanel", root->transform(), kHud, {700, 150}, {0, 0});
    ContentUi::Dress(questPanel, "PanelHud");
    auto* questAll = questPanel->gameObject()->AddComponent<engine::CanvasGroup>();
    // Hidden through its group instead of being switched off, so it can be faded in.
    questAll->SetAlpha(0);
    questAll->SetInteractable(false);
    // A panel with no alpha would still catch presses, and this one covers the sell and discard
    // buttons.
    questAll->SetBlocksRaycasts(false);
    engine::Image* questImage =
        ContentUi::MakePanel("ImageQuest", questPanel->transform(), {1, 1, 1, 1}, {110, 110}, {-280, 0});

    engine::Button* toggle =
        ContentUi::MakeButton("ButtonShowAndHide", root->transform(), "<", {56, 56}, {320, 100}, kGrey);
    ContentUi::Dress(toggle, "ButtonGrey");

    auto* bar = root->AddComponent<UIDescriptionBar>();
    bar->btnShowAndHide = toggle;
    // The caption's rectangle, not the button's, so the arrow can be turned by itself. MakeButton
    // always creates that caption, which is why the result is used without a check.
    bar->rectShowAndHide = ContentUi::CaptionOf(toggle)->rectTransform();
    bar->textMain = main;
    bar->textSub = sub;
    bar->textQuestTitle = ContentUi::MakeLabel("TextQuestTitle", questPanel->transform(), "", 30, {520, 44},
                                               {60, 45}, engine::Color::white);
    bar->textQuestMain = ContentUi::MakeLabel("TextQuestMain", questPanel->transform(), "", 24, {520, 40},
                                              {60, 0}, engine::Color::white);
    bar->textQuestSub = ContentUi::MakeLabel("TextQuestSub", questPanel->transform(), "", 24, {520, 40},
                                             {60, -45}, engine::Color::white);
    bar->imageQuest = questImage;
    bar->moduleFunctionButtons = module;
    bar->canvasGroupNormalAll = normalAll;
    bar->canvasGroupNormalPanelOnly = panelOnly;
    bar->canvasGroupQuestAll = questAll;
    // The lobby reaches the bar through this pointer.
    lobby.uiDescriptionBar = bar;
}

}  // namespace

void HudTemplates::Register() {
    // "PLAY" swells to 1.35 within 0.15 seconds, is back at 1 after 0.4 and then falls back to
    // "IDLE". No transition leads into "PLAY", so it has to be started by name.
    engine::AnimatorControllerBuilder(kCounterController)
        .State("IDLE", 0.1f)
        .Track(engine::AnimatedProperty::Scale, engine::AnimationCurve::Constant(0, 0.1f, 1))
        .State("PLAY", 0.4f)
        .Track(engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 1}, {0.15f, 1.35f}, {0.4f, 1}}))
        .OnExitTime("PLAY", "IDLE")
        .Register();
    // Each popup is registered under the name of its component class.
    engine::Templates::Register("PopupObjectSell", BuildSell);
    engine::Templates::Register("PopupObjectUnlock", BuildUnlock);
    engine::Templates::Register("PopupSoftCurrencyShortage", BuildShortage);
    // UIServices takes over ownership of the quest source.
    UIServices::SetQuests(std::make_unique<QuestBehaviourInfoSource>());
}

void HudTemplates::RegisterGauges() {
    // Kept apart from Register so that the gauges can be registered at another point of the start.
    // The potion gauge is run by UILifeGauge.
    engine::Templates::Register("PotionGauge", BuildHealGauge);
    engine::Templates::Register("AreaUnlockGauge", BuildAreaGauge);
}

void HudTemplates::BuildHud(engine::Transform* canvas, Lobby& lobby, CampEngine* board) {
    // The counters are 210 wide and 235 apart, which leaves gaps of 25. Only the diamond counter
    // gets a shop button.
    lobby.uiCoinBar = MakeCounter<UICoinBar>("UICoinBar", canvas, {-235, 590}, "IconCoin", false);
    lobby.uiPearlBar = MakeCounter<UIPearlBar>("UIPearlBar", canvas, {0, 590}, "IconPearl", false);
    lobby.uiDiamondBar = MakeCounter<UIDiamondBar>("UIDiamondBar", canvas, {235, 590}, "IconDiamond", true);
    BuildDescriptionBar(canvas, lobby, board);

    // The bottom buttons set themselves up when the lobby is first shown, after the saves are loaded.
    engine::GameObject* bottom = ContentUi::MakeRect("UIBottomButtons", canvas, {700, 120}, {0, -390});
    engine::Button* shop =
        ContentUi::MakeButton("ButtonShopDragon", bottom->transform(), "Eggs", {150, 90}, {-260, 0}, kGreen);
    ContentUi::Dress(shop, "ButtonGreen");
    // A child of the shop button, so it moves with it. Its centre is 76 up and half its height is
    // 26, so it ends at 50, just above the button's top edge at 45.
    engine::Image* arrow = ContentUi::MakePanel("GuideArrow", shop->transform(), kRed, {52, 52}, {0, 76});
    ContentUi::Dress(arrow, "IconGuideArrow");
    arrow->SetRaycastTarget(false);
    // Hidden at first; the button component gets the object so that it can show it.
    arrow->gameObject()->SetActive(false);
    engine::Button* mine =
        ContentUi::MakeButton("ButtonMyDragon", bottom->transform(), "Dragons", {150, 90}, {260, 0}, kGreen);
    ContentUi::Dress(mine, "ButtonBlue");
    engine::Image* badge = ContentUi::MakePanel("IconMergeable", mine->transform(), kRed, {36, 36}, {62, 34});
    ContentUi::Dress(badge, "IconBadge");
    // The badge covers the button's top right corner and would otherwise take the presses there.
    badge->SetRaycastTarget(false);
    badge->gameObject()->SetActive(false);
    // Added once its parts exist. Unlike the bars above, it is not stored in the lobby.
    auto* buttons = bottom->AddComponent<UIBottomButtons>();
    buttons->btnShopDragon = shop;
    buttons->shopDragonGuideArrow = arrow->gameObject();
    buttons->btnMyDragon = mine;
    buttons->iconmergeable = badge->gameObject();
}
