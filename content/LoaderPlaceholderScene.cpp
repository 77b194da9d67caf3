/*
 * Builds a small title screen in code. A canvas gets a backdrop, a plain island panel and two
 * labels. A separate "Loader" object then carries the LoaderPlaceholder component, which receives
 * the two buttons made here.
 */
#include "content/LoaderPlaceholderScene.h"

#include "content/ContentUi.h"
#include "content/LoaderPlaceholder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void LoaderPlaceholderScene::Build(engine::Scene&) {
    engine::Canvas* canvas = ContentUi::MakeCanvas("LoaderCanvas", 0);
    engine::Transform* t = canvas->transform();
    engine::Image* background =
        ContentUi::MakePanel("Background", t, {0.16f, 0.36f, 0.42f, 1}, {0, 0}, {0, 0});
    // With anchors at opposite corners, the size of {0, 0} given above means no difference from
    // the parent, so the panel fills the canvas at any shape.
    background->rectTransform()->SetAnchors({0, 0}, {1, 1});
    // The backdrop covers the whole canvas and must not take presses itself.
    background->SetRaycastTarget(false);
    ContentUi::MakePanel("Island", t, {0.55f, 0.8f, 0.45f, 1}, {420, 180}, {0, 0});
    ContentUi::MakeLabel("Title", t, "Tessaline", 96, {700, 140}, {0, 420}, engine::Color::white);
    ContentUi::MakeLabel("Welcome", t, "테살린에 오신 것을 환영합니다", 44, {700, 80}, {0, 320},
                         {1, 0.95f, 0.8f, 1});

    engine::GameObject* root = engine::GameObject::Create("Loader");
    auto* loader = root->AddComponent<LoaderPlaceholder>();
    loader->btnPlay =
        ContentUi::MakeButton("Play", t, "Play", {320, 120}, {0, -420}, {0.98f, 0.76f, 0.2f, 1});
    loader->btnMessage =
        ContentUi::MakeButton("Message", t, "Message", {280, 90}, {0, -260}, {0.85f, 0.85f, 0.9f, 1});
}
