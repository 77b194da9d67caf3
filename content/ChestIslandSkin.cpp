/*
 * Builds the chest island's visible parts under a given root and connects them to the view
 * component that later shows and hides them. The dome hangs from the chest pivot, while the
 * progress bar and texts sit on a world-space canvas below it. The view's fields are filled as the
 * parts are made, and the calls that hide the parts come last because they work on those fields.
 */
#include "content/ChestIslandSkin.h"

#include <string>

#include "board/chestisland/ChestIsland.h"
#include "content/BoardLandTemplates.h"
#include "content/ContentUi.h"
#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// An alpha of 0x66, about 40%, lets the chest show through the dome.
constexpr uint32_t kDomeArgb = 0x669EF0FFu;
constexpr int kDomeSide = 110;
constexpr engine::Vector3 kPivotChest{0, 0.25f, -0.01f};
constexpr engine::Vector3 kCanvasAt{0, -0.55f, -0.05f};
constexpr engine::Vector2 kCanvasSize{140, 60};
constexpr engine::Vector2 kSliderSize{120, 18};
// The gauge layer, 30600, lies above the clouds at 30500, so a cloud does not hide the progress.
constexpr int kCanvasOrder = BoardLandTemplates::GAUGE_ORDER;

}  // namespace

void ChestIslandSkin::Add(engine::GameObject& root) {
    root.SetTag(std::string(GameConst::TAG_CHESTISLAND));
    auto* view = root.AddComponent<ChestIsland>();

    engine::GameObject* pivot = engine::GameObject::Create("pivotChest", root.transform());
    pivot->transform()->SetLocalPosition(kPivotChest);
    view->pivotChest = pivot->transform();

    // A child of the pivot rather than of the root, so the dome follows when the pivot moves or
    // scales.
    engine::GameObject* dome = engine::GameObject::Create("goDome", pivot->transform());
    dome->transform()->SetLocalPosition({0, 0, -0.02f});
    auto* domeView = dome->AddComponent<engine::SpriteRenderer>();
    domeView->SetSprite(engine::Sprite::Whole(
        "ChestIslandDome", engine::Texture::Solid(kDomeSide, kDomeSide, kDomeArgb, "ChestIslandDome")));
    domeView->SetSortingOrder(5);
    view->goDome = dome;

    engine::Canvas* canvas =
        ContentUi::MakeWorldCanvas("canvasChestIsland", root.transform(), kCanvasSize, kCanvasOrder);
    canvas->transform()->SetLocalPosition(kCanvasAt);
    engine::Transform* at = canvas->transform();

    engine::Image* back = ContentUi::MakePanel("sliderProgress", at, engine::Color(0.15f, 0.1f, 0.25f, 0.9f),
                                               kSliderSize, {0, 10});
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    // The bar only displays progress; the player cannot drag it.
    slider->SetInteractable(false);
    engine::Image* fill = ContentUi::MakePanel("Fill", back->transform(), engine::Color(0.62f, 0.94f, 1.0f),
                                               kSliderSize, {0, 0});
    auto* fillRect = fill->gameObject()->GetComponent<engine::RectTransform>();
    // Anchored to all four corners with no extra size, the fill takes its parent's rectangle.
    // Without the zero size delta, the 120 by 18 given above would be added to that rectangle.
    fillRect->SetAnchors({0, 0}, {1, 1});
    fillRect->SetSizeDelta({0, 0});
    slider->SetFillRect(fillRect);
    slider->SetValueWithoutNotify(0);
    view->sliderProgress = slider;

    // Placed over the bar at the same position but parented to the canvas, so the text and the bar
    // can be shown independently.
    view->txtProgress =
        ContentUi::MakeLabel("txtProgress", at, "0/0", 16, {120, 24}, {0, 10}, engine::Color::white);
    engine::Text* collect =
        ContentUi::MakeLabel("goCollectText", at, "Collect!", 20, {140, 28}, {0, -14}, engine::Color::yellow);
    view->goCollectText = collect->gameObject();

    // The skin starts with these four parts hidden, until the view is told to show them.
    view->ShowSlider(false);
    view->ShowProgress(false);
    view->ShowCollect(false);
    view->ShowDome(false);
}
