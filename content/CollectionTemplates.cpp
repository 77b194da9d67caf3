/*
 * Builds the dragon collection popup and the two kinds of slot that fill its scrolling strips. The
 * popup is given the template names of the slots and the content object of each strip, so it can
 * create slots itself and place them there. Slot builders only lay out the parts and store them in
 * the slot component; names and numbers start as placeholders. The three templates are registered
 * together because the popup relies on both slot names being known.
 */
#include "content/CollectionTemplates.h"

#include "content/ContentUi.h"
#include "content/UiPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "ui/DragonTypeSlot.h"
#include "ui/MyDragonSlot.h"
#include "ui/PopupMyDragons.h"

namespace {

using namespace UiPalette;
using engine::Color;
using engine::Vector2;

const Color kPanel{0.96f, 0.9f, 0.8f, 1};
const Color kOrange{1.0f, 0.62f, 0.18f, 1};
const Color kDark{0.11f, 0.23f, 0.28f, 1};

const Vector2 kWindowSize{700, 1000};
const Vector2 kTabSize{230, 140};
const Vector2 kSlotSize{280, 420};
// Three whole list slots across the list's strip.
constexpr float kListScale = 0.75f;

// A clipped horizontal strip that the player drags; answers its content, which the popup fills and slides.
engine::GameObject* ScrollStrip(const char* name, engine::Transform* parent, Vector2 size, Vector2 position) {
    engine::GameObject* viewport = ContentUi::MakeRect(name, parent, size, position);
    viewport->AddComponent<engine::RectMask2D>();
    // A clear backing so that a drag anywhere on the strip reaches the scroll.
    ContentUi::MakePanel("Backing", viewport->transform(), {1, 1, 1, 0}, size, {0, 0});
    // Starts with no width, as the number of slots is not known yet; the height already matches
    // the strip.
    engine::GameObject* content = ContentUi::MakeRect("Content", viewport->transform(), {0, size.y}, {0, 0});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    // The content, not the viewport: slots added to the viewport would be clipped but would not
    // scroll.
    return content;
}

void BuildPopup(engine::GameObject& root) {
    engine::Image* window =
        ContentUi::MakePopupWindow(root, kWindow, kWindowSize, {0, 20}, "PanelCollection");
    engine::Transform* w = window->transform();
    ContentUi::MakeLabel("Title", w, "My Dragons", 44, {500, 70}, {0, 452}, kInk);
    engine::Button* close = ContentUi::MakeButton("ButtonX", w, "X", {72, 72}, {300, 452}, kRed);
    ContentUi::Dress(close, "ButtonClose");
    // A button may have no caption, so the result is tested before the "X" is cleared.
    if (engine::Text* caption = ContentUi::CaptionOf(close)) caption->SetText("");

    auto* popup = root.AddComponent<PopupMyDragons>();
    popup->btnClose = close;
    // Measured from the window's centre, the tabs span y 210 to 380 and the list -380 to 80, which
    // leaves the title at 452 and the hint at -430 free.
    popup->typeScrollItemContainer = ScrollStrip("TypeScroll", w, {652, 170}, {0, 295});
    popup->mydragonScrollItemContainer = ScrollStrip("MyDragonScroll", w, {680, 460}, {0, -150});
    // Scales the content and not the viewport, so the slots shrink while the visible strip keeps
    // its full width.
    popup->mydragonScrollItemContainer->transform()->SetLocalScale({kListScale, kListScale, 1});
    // These must be the names used in Register, or the popup would ask for templates that do not
    // exist.
    popup->typeSlotTemplate = CollectionTemplates::TYPE_SLOT;
    popup->myDragonSlotTemplate = CollectionTemplates::MYDRAGON_SLOT;
    ContentUi::MakeLabel("Hint", w, "Three alike merge into one, five into two.", 24, {640, 40}, {0, -430},
                         kInk);
}

void BuildTypeSlot(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    // The rect transform is added and sized before the children, which are laid out relative to
    // it.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(kTabSize);
    // The button spans the whole tab, so a tap anywhere on it selects; the icon, name and marker
    // are its children.
    engine::Button* select =
        ContentUi::MakeButton("ButtonTab", root.transform(), "", kTabSize, {0, 0}, kPanel);
    ContentUi::Dress(select, "PanelTab");
    engine::Transform* t = select->transform();
    auto* slot = root.AddComponent<DragonTypeSlot>();
    slot->btnSelect = select;
    slot->iconContainer = ContentUi::MakeRect("IconContainer", t, {90, 90}, {0, -30});
    slot->txtName = ContentUi::MakeLabel("Name", t, "", 22, {214, 34}, {0, -46}, kInk);
    engine::Image* marker = ContentUi::MakePanel("MergeIcon", t, kRed, {32, 32}, {96, 56});
    ContentUi::Dress(marker, "IconBadge");
    // The badge starts hidden, and the slot receives its object so that it can switch it on.
    marker->gameObject()->SetActive(false);
    slot->mergeicon = marker->gameObject();
}

// The merge button and the power box occupy the same place at y -150. Both are handed to the slot
// as separate containers, so that it can show one in place of the other; this builder hides
// neither.
void BuildMyDragonSlot(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(kSlotSize);
    engine::Image* panel = ContentUi::MakePanel("Panel", root.transform(), kPanel, kSlotSize, {0, 0});
    ContentUi::Dress(panel, "PanelDragonSlot");
    engine::Transform* p = panel->transform();
    auto* slot = root.AddComponent<MyDragonSlot>();
    slot->iconContainer = ContentUi::MakeRect("IconContainer", p, {200, 200}, {0, -30});
    slot->txtName = ContentUi::MakeLabel("Name", p, "", 26, {250, 44}, {0, -65}, kInk);

    engine::GameObject* buttons = ContentUi::MakeRect("MergeBox", p, {240, 90}, {0, -150});
    engine::Button* merge =
        ContentUi::MakeButton("ButtonMerge", buttons->transform(), "", {220, 80}, {0, 0}, kOrange);
    ContentUi::Dress(merge, "ButtonMerge");
    slot->btnContainer = buttons;
    slot->btnMerge = merge;
    slot->btnText = ContentUi::CaptionOf(merge);

    engine::Image* power = ContentUi::MakePanel("PowerBox", p, kDark, {220, 80}, {0, -150});
    ContentUi::Dress(power, "BoxPower");
    slot->powerContainer = power->gameObject();
    // Shifted 24 to the right, the label spans x -51 to 99 in a box that runs from -110 to 110,
    // which keeps the left end clear of the number.
    slot->powerText =
        ContentUi::MakeLabel("Power", power->transform(), "0", 34, {150, 60}, {24, 0}, engine::Color::white);
}

}  // namespace

void CollectionTemplates::Register() {
    engine::Templates::Register(POPUP, BuildPopup);
    engine::Templates::Register(TYPE_SLOT, BuildTypeSlot);
    engine::Templates::Register(MYDRAGON_SLOT, BuildMyDragonSlot);
}
