/*
 * Assembles the start-up screen and connects it to the Loader component. The "Loader" object is
 * created inactive, the canvas with its pictures, gauge, buttons and labels is built next, and the
 * references are then handed over before the object is activated. Artwork is applied through
 * ContentUi::Dress, and where the backdrop has none, coloured panels from a table take its place.
 */
#include "content/LoaderScene.h"

#include "content/ContentUi.h"
#include "data/tables/CloudTableSync.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Loader.h"

namespace {

using engine::Color;

// Soft islands on the sea behind the title.
struct IslandPatch {
    engine::Vector2 size;
    engine::Vector2 position;
    Color color;
};
// Panels are created in this order under one parent, so later entries lie over earlier ones: the
// two small patches come last to stay visible on the large green ones.
constexpr IslandPatch kIslands[] = {
    {{520, 200}, {0, 60}, {0.47f, 0.72f, 0.4f, 1}},    {{380, 140}, {-150, -60}, {0.55f, 0.8f, 0.45f, 1}},
    {{300, 120}, {170, -40}, {0.5f, 0.76f, 0.42f, 1}}, {{120, 120}, {-40, 90}, {1, 0.62f, 0.3f, 1}},
    {{90, 90}, {120, 40}, {0.4f, 0.7f, 1, 1}},
};

}  // namespace

void LoaderScene::Build(engine::Scene&) {
    // The loader starts when its object is activated, after every reference below is set.
    engine::GameObject* root = engine::GameObject::Create("Loader");
    root->SetActive(false);
    auto* loader = root->AddComponent<Loader>();
    auto* cloud = root->AddComponent<CloudTableSync>();

    engine::Canvas* canvas = ContentUi::MakeCanvas("LoaderCanvas", 0);
    // The group sits on the canvas object itself, so it acts on the whole loader screen at once.
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Transform* t = canvas->transform();

    engine::Image* background =
        ContentUi::MakePanel("Background", t, {0.16f, 0.36f, 0.42f, 1}, {720, 1280}, {0, 0});
    background->SetRaycastTarget(false);
    // The result of Dress picks the look: with the backdrop picture the logo is added, without it
    // the island patches are drawn instead.
    if (ContentUi::Dress(background, "TitleBackdrop")) {
        engine::Image* logo = ContentUi::MakePanel("Logo", t, Color::white, {500, 170}, {0, 425});
        logo->SetRaycastTarget(false);
        ContentUi::Dress(logo, "TitleLogo");
    } else {
        for (const IslandPatch& patch : kIslands)
            ContentUi::MakePanel("Island", t, patch.color, patch.size, patch.position)
                ->SetRaycastTarget(false);
    }
    ContentUi::MakeLabel("Title", t, "Tessaline", 96, {700, 140}, {0, 420}, Color::white);
    ContentUi::MakeLabel("Welcome", t, "Welcome to Tessaline", 40, {700, 80}, {0, 320}, {1, 0.95f, 0.8f, 1});

    engine::Image* frame =
        ContentUi::MakePanel("GaugeContainer", t, {0.08f, 0.16f, 0.2f, 0.9f}, {450, 32}, {0, -260});
    frame->SetRaycastTarget(false);
    ContentUi::Dress(frame, "TitleGauge");
    // The fill starts at width 0, so the gauge looks empty until its width is changed through
    // gaugeRect.
    engine::Image* bar = ContentUi::MakePanel("Gauge", frame->transform(), {0.98f, 0.76f, 0.2f, 1},
                                              {0, Loader::GAUGE_HEIGHT}, {10, 0});
    bar->SetRaycastTarget(false);
    ContentUi::Dress(bar, "TitleGaugeFill");
    engine::RectTransform* barRect = bar->rectTransform();
    // Anchor and pivot both sit at the middle of the left edge, so widening the fill moves its
    // right end alone. The left end stays 10 units inside the frame; in the 450 wide frame, a
    // width of 430 leaves the same 10 units on the right.
    barRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    barRect->SetPivot({0, 0.5f});
    // Set again after the anchors and pivot, because the position is measured from them and the 10
    // passed to MakePanel was given before they changed.
    barRect->SetAnchoredPosition({10, 0});

    engine::Button* play =
        ContentUi::MakeButton("Play", t, "Play", {320, 120}, {0, -420}, {0.98f, 0.76f, 0.2f, 1});
    ContentUi::Dress(play, "ButtonYellow");
    engine::Button* sync =
        ContentUi::MakeButton("Sync", t, "Sync", {200, 80}, {-220, -560}, {0.85f, 0.85f, 0.9f, 1});
    engine::Button* reset =
        ContentUi::MakeButton("Reset", t, "Reset", {200, 80}, {220, -560}, {0.9f, 0.55f, 0.5f, 1});
    // Created empty, so nothing shows below the gauge until a text is set.
    engine::Text* percentage =
        ContentUi::MakeLabel("SyncPercentage", t, "", 36, {300, 60}, {0, -340}, Color::white);

    loader->baseCanvas = canvas;
    loader->canvasGroupLoader = group;
    loader->background = background->transform();
    loader->gaugeContainer = frame->gameObject();
    loader->gaugeRect = barRect;
    loader->btnPlay = play;
    loader->btnSync = sync;
    loader->btnReset = reset;
    loader->txtSyncPercentage = percentage;
    loader->cloudTableSync = cloud;
    // Has to stay the last step: a reference assigned after it would come too late for the
    // loader's start.
    root->SetActive(true);
}
