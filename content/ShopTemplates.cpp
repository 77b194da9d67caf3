/*
 * Registers the builders of the egg shop popup, of a single egg card and of the purchase sparkle,
 * and builds the developer panel straight into the lobby. The popup and its cards are separate
 * templates: BuildShop makes only an empty scrolling container and passes it to
 * PopupDragonEggShop, and BuildSlot makes one card around an EggSlot. Builders create the objects
 * and fill the component's fields; texts that depend on the egg start empty.
 */
#include "content/ShopTemplates.h"

#include "content/ArtSkins.h"
#include "content/ContentUi.h"
#include "content/SkillEffectTemplates.h"
#include "content/UiPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "scenes/Lobby.h"
#include "ui/EggSlot.h"
#include "ui/PopupDragonEggShop.h"
#include "ui/UILobbyCheat.h"

namespace {

using namespace UiPalette;
using engine::Color;
using engine::Vector2;

constexpr Vector2 kShopWindow{700, 760};
constexpr Vector2 kViewport{660, 520};
constexpr Vector2 kSlot{225, 500};
// Three cards of 225 units take 675, more than the 660 wide viewport; at 0.93 they take about 628.
// Changing the card or viewport width means checking this value again.
constexpr float kContentScale = 0.93f;

void BuildShop(engine::GameObject& root) {
    engine::Image* window = ContentUi::MakePopupWindow(root, kWindow, kShopWindow, {0, 20}, "PanelShop");
    engine::Transform* w = window->transform();
    ContentUi::MakeLabel("Title", w, "Egg Shop", 44, {500, 60}, {0, 330}, kInk);
    ContentUi::MakeLabel("Subtitle", w, "Hatch a dragon from an egg", 28, {500, 40}, {0, 285}, kInk);

    engine::GameObject* viewport = ContentUi::MakeRect("Viewport", w, kViewport, {0, -40});
    // Clips the cards to the viewport, so those scrolled out don't draw over the window's edge.
    viewport->AddComponent<engine::RectMask2D>();
    // The viewport takes drags between the slots too.
    ContentUi::MakePanel("Catcher", viewport->transform(), {1, 1, 1, 0}, kViewport, {0, 0});
    // Starts as wide as the viewport and one card high, with no cards in it.
    engine::GameObject* content =
        ContentUi::MakeRect("Content", viewport->transform(), {kViewport.x, kSlot.y}, {0, 0});
    // Three whole cards across the viewport.
    content->transform()->SetLocalScale({kContentScale, kContentScale, 1});
    // Scrolls sideways only. The scroll rect sits on the viewport and moves the content inside it,
    // so it needs both rects.
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(content->GetComponent<engine::RectTransform>());

    // The centre lies 48 units in from the top right corner, at (302, 332), which leaves 12 units
    // around a 72 unit button. The caption is empty because the dressed picture serves as the
    // face.
    engine::Button* close = ContentUi::MakeButton("ButtonX", w, "", {72, 72},
                                                  {kShopWindow.x / 2 - 48, kShopWindow.y / 2 - 48}, kRed);
    ContentUi::Dress(close, "ButtonClose");

    auto* popup = root.AddComponent<PopupDragonEggShop>();
    popup->typeScrollItemContainer = content;
    popup->btnClose = close;
}

// Builds one card. The panel and both frames are the same size and lie on top of each other, and
// the texts, icon holder and buy button come after them.
void BuildSlot(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(kSlot);
    engine::Transform* t = root.transform();
    engine::Image* panel = ContentUi::MakePanel("Panel", t, engine::Color::white, kSlot, {0, 0});
    ContentUi::Dress(panel, "PanelEggSlot");
    // The panel and the frames take no presses, so a drag that starts on a card can reach the
    // catcher behind it and scroll the row; the buy button still takes its own.
    panel->SetRaycastTarget(false);
    engine::Image* unlocked = ContentUi::MakePanel("FrameUnlocked", t, engine::Color::white, kSlot, {0, 0});
    ContentUi::Dress(unlocked, "FrameEggSlot");
    unlocked->SetRaycastTarget(false);
    engine::Image* locked = ContentUi::MakePanel("FrameLocked", t, kGrey, kSlot, {0, 0});
    ContentUi::Dress(locked, "FrameEggSlotLocked");
    locked->SetRaycastTarget(false);
    // Never filled: no slot is locked.
    ContentUi::MakeLabel("UnlockCondition", locked->transform(), "", 22, {200, 60}, {0, 0}, kInk);
    // The locked frame stays inactive but is still handed to the slot below, so the field is set.
    locked->gameObject()->SetActive(false);

    auto* slot = root.AddComponent<EggSlot>();
    slot->imgPanel = panel;
    slot->goFrameUnlocked = unlocked->gameObject();
    slot->goFrameLocked = locked->gameObject();
    slot->txtName = ContentUi::MakeLabel("Name", t, "", 24, {200, 60}, {0, 168}, kInk);
    // An empty holder: the egg's picture is not made here.
    slot->iconContainer = ContentUi::MakeRect("IconContainer", t, {150, 150}, {0, 22});
    slot->txtDescription = ContentUi::MakeLabel("Description", t, "", 19, {200, 100}, {0, -65}, kInk);
    engine::Button* buy = ContentUi::MakeButton("ButtonBuy", t, "", {190, 84}, {0, -180}, kGreen);
    ContentUi::Dress(buy, "ButtonGreen");
    engine::Image* coin =
        ContentUi::MakePanel("IconCoin", buy->transform(), engine::Color::white, {48, 48}, {-50, 2});
    ContentUi::Dress(coin, "IconCoin");
    // The coin lies on top of the buy button and must not take the button's presses.
    coin->SetRaycastTarget(false);
    slot->btnBuy = buy;
    // Taking the colour from EggSlot keeps the built label in step with that class's constant.
    slot->txtCost =
        ContentUi::MakeLabel("Cost", buy->transform(), "", 36, {110, 60}, {26, 2}, EggSlot::COST_ENABLED);
}

// Makes a text field whose white back is the pressable area. The text is inset 10 units on each
// side, and input stops at 12 characters.
engine::InputField* MakeInput(const char* name, engine::Transform* parent, Vector2 position) {
    engine::Image* back = ContentUi::MakePanel(name, parent, engine::Color::white, {300, 64}, position);
    engine::Text* text = ContentUi::MakeLabel("Text", back->transform(), "", 30, {280, 56}, {0, 0}, kInk);
    auto* input = back->gameObject()->AddComponent<engine::InputField>();
    input->SetTextComponent(text);
    input->SetCharacterLimit(12);
    return input;
}

}  // namespace

void ShopTemplates::Register() {
    // Only the builder functions are stored under these names; nothing is built at this point.
    engine::Templates::Register("PopupDragonEggShop", BuildShop);
    engine::Templates::Register("EggSlot", BuildSlot);
    // The sparkle over the cell a bought egg drops on.
    engine::Templates::Register("EffectEggPurchase", [](engine::GameObject& root) {
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, "EffectEggPurchase", 0xC0FFF3B0u, 96));
        // Uses the same sorting order as the skill effects, so the sparkle draws at their height
        // above the board.
        sr->SetSortingOrder(SkillEffectTemplates::EFFECT_ORDER);
    });
}

// Unlike the templates above, the panel is built at once, and each call makes a new one.
void ShopTemplates::BuildCheatPanel(engine::Transform* canvas, Lobby& lobby) {
    engine::Image* panel = ContentUi::MakePanel("UILobbyCheat", canvas, kWindow, {620, 360}, {0, 100});
    engine::Transform* t = panel->transform();
    ContentUi::MakeLabel("Title", t, "Developer", 32, {400, 50}, {0, 140}, kInk);
    auto* cheat = panel->gameObject()->AddComponent<UILobbyCheat>();
    // Each input shares a row with its button: object at y 60, dragon at y -30. The inputs end at
    // x 30 and the buttons start at 70.
    cheat->inputObjectID = MakeInput("InputObjectID", t, {-120, 60});
    cheat->inputCreatureID = MakeInput("InputCreatureID", t, {-120, -30});
    cheat->btnSummonObject =
        ContentUi::MakeButton("ButtonSummonObject", t, "Object", {200, 70}, {170, 60}, kGreen);
    cheat->btnSummonCreature =
        ContentUi::MakeButton("ButtonSummonCreature", t, "Dragon", {200, 70}, {170, -30}, kGreen);
    cheat->btnClose = ContentUi::MakeButton("ButtonClose", t, "Close", {200, 70}, {0, -125}, kGrey);
    // The panel starts hidden, so the lobby needs the pointer stored next to be able to open it.
    panel->gameObject()->SetActive(false);
    lobby.uiCheat = cheat;
}
