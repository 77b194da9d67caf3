/*
 * Builds UI objects in layers: MakeRect makes an object with a rectangle on the UI layer,
 * MakePanel puts an Image on it, and MakeButton adds a Button to a panel and a caption below it.
 * Dress runs on an image that already exists and swaps its plain colour for atlas art only if the
 * sprite is found, so a layout works with or without the art. Nothing is kept between calls;
 * callers wire the returned pointers into their own components.
 */
#include "content/ContentUi.h"

#include <memory>

#include "content/ArtSkins.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "framework/InterfaceTexts.h"
#include "framework/LocalizationText.h"

namespace {
int UiLayer() {
    return engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI);
}

template <class T>
void Place(T* graphicOrRect, engine::Vector2 size, engine::Vector2 position) {
    // The object must already have a RectTransform, which MakeRect gives it.
    engine::RectTransform* rt = graphicOrRect->gameObject()->template GetComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}
}  // namespace

engine::Canvas* ContentUi::MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(UiLayer());
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // The design area between the letterbox's bars holds the whole layout.
    canvas->SetFitReference(true);
    return canvas;
}

engine::Canvas* ContentUi::MakeWorldCanvas(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 size, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // Just the canvas object takes the parent's layer. Panels and labels put under it later go
    // through MakeRect and so carry the UI layer.
    if (parent) go->SetLayer(parent->gameObject()->layer());
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetSortingOrder(sortingOrder);
    // One canvas unit becomes 0.01 world units: a canvas of {120, 34} under an unscaled parent
    // measures 1.2 by 0.34 in the world.
    float scale = 1 / kWorldCanvasUnitsPerWorldUnit;
    go->transform()->SetLocalScale({scale, scale, scale});
    // The canvas starts at the parent's origin, so a caller that wants it higher has to move it
    // after this call.
    go->transform()->SetLocalPosition({0, 0, 0});
    canvas->rectTransform()->SetSizeDelta(size);
    return canvas;
}

engine::GameObject* ContentUi::MakeRect(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(UiLayer());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

engine::GameObject* ContentUi::MakeStretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = MakeRect(name, parent, {0, 0}, {0, 0});
    // With the anchors on the parent's opposite corners the size counts as an addition to the
    // parent's size, so the zero size given above means an exact fit that follows the parent.
    go->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    return go;
}

engine::Image* ContentUi::MakePanel(const std::string& name, engine::Transform* parent, engine::Color color,
                                    engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* go = MakeRect(name, parent, size, position);
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Image* ContentUi::MakePopupWindow(engine::GameObject& root, engine::Color color, engine::Vector2 size,
                                          engine::Vector2 position, const std::string& sprite) {
    // Comes before any component is added. Callers add their popup component once this returns and
    // fill in its fields while root is still inactive.
    root.SetActive(false);
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // Made before the window, so the window lies over the half-transparent black. Its zero size is
    // turned into full cover by the anchors set next.
    engine::Image* backdrop = MakePanel("Backdrop", root.transform(), {0, 0, 0, 0.5f}, {0, 0}, {0, 0});
    backdrop->rectTransform()->SetAnchors({0, 0}, {1, 1});
    engine::Image* window = MakePanel("Window", root.transform(), color, size, position);
    // The result is ignored on purpose of the fallback: without the sprite the window keeps the
    // colour passed in.
    Dress(window, sprite);
    return window;
}

engine::Text* ContentUi::MakeLabel(const std::string& name, engine::Transform* parent,
                                   const std::string& text, int fontSize, engine::Vector2 size,
                                   engine::Vector2 position, engine::Color color) {
    engine::GameObject* go = MakeRect(name, parent, size, position);
    auto* label = go->AddComponent<engine::Text>();
    // The text is looked up through InterfaceTexts once, here. Labels that a component fills later
    // are made with an empty string.
    label->SetText(InterfaceTexts::Get(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // A label must not take presses, or a caption as large as its button would keep them from the
    // button below.
    label->SetRaycastTarget(false);
    Place(label, size, position);
    return label;
}

LocalizationText* ContentUi::MakeLocalizedLabel(const std::string& name, engine::Transform* parent,
                                                int fontSize, engine::Vector2 size, engine::Vector2 position,
                                                engine::Color color) {
    engine::GameObject* go = MakeRect(name, parent, size, position);
    // No text is set here, unlike in MakeLabel; the caller gives the returned label its content.
    auto* label = go->AddComponent<LocalizationText>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* ContentUi::MakeButton(const std::string& name, engine::Transform* parent,
                                      const std::string& caption, engine::Vector2 size,
                                      engine::Vector2 position, engine::Color color) {
    engine::Image* image = MakePanel(name, parent, color, size, position);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    // The caption's font is 40% of the button's height, cut to a whole number: 90 gives 36 and 64
    // gives 25. The caption's rectangle is as large as the button, which centres the text on it.
    MakeLabel("Label", image->transform(), caption, static_cast<int>(size.y * 0.4f), size, {0, 0},
              {0.2f, 0.12f, 0.05f, 1});
    return button;
}

engine::Text* ContentUi::CaptionOf(engine::Button* button) {
    // Depends on the child name that MakeButton uses. A null button, or one without such a child,
    // gives null.
    engine::GameObject* label = button ? button->gameObject()->FindChild("Label") : nullptr;
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

bool ContentUi::Dress(engine::Image* image, const std::string& sprite) {
    std::shared_ptr<engine::Sprite> s;
    if (!image || !engine::SpriteLibrary::TryGetSprite(std::string(ArtSkins::UI_ATLAS), sprite, s))
        return false;
    image->SetSprite(s);
    // White replaces the placeholder colour along with its alpha, so a panel made half-transparent
    // loses that once it is dressed.
    image->SetColor(engine::Color::white);
    return true;
}

bool ContentUi::Dress(engine::Button* button, const std::string& sprite) {
    // The button's image is on the same object, where MakeButton put it; a null button gives
    // false.
    return button && Dress(button->gameObject()->GetComponent<engine::Image>(), sprite);
}
