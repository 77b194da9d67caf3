#include "content/LobbyScene.h"

#include "content/ContentUi.h"
#include "data/Lobby.h"
#include "data/LobbyCameraSyncronizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/GameConfig.h"

void LobbyScene::Build(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("Lobby");
    // Hides its object at once; the rest is built under the hidden root.
    auto* lobby = root->AddComponent<Lobby>();
    engine::Transform* t = root->transform();
    int uiMask = engine::LayerMask::GetMask(GameConfig::CAMERA_UI);

    engine::GameObject* boardCameraObject = engine::GameObject::Create("Main Camera", t);
    boardCameraObject->SetTag("MainCamera");
    boardCameraObject->transform()->SetPosition({0, 0, -10});
    auto* boardCamera = boardCameraObject->AddComponent<engine::Camera>();
    boardCamera->SetOrthographicSize(6);
    boardCamera->SetCullingMask(~uiMask);
    boardCamera->SetBackgroundColor({0.2f, 0.45f, 0.55f, 1});
    boardCamera->SetEnabled(false);

    engine::GameObject* uiCameraObject = engine::GameObject::Create("Canvas Camera", t);
    uiCameraObject->transform()->SetPosition({0, 0, -10});
    auto* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    uiCamera->SetCullingMask(uiMask);
    uiCamera->SetDepth(1);
    uiCamera->SetEnabled(false);
    auto* sync = uiCameraObject->AddComponent<LobbyCameraSyncronizer>();
    sync->myCamera = uiCamera;
    sync->SyncSize = false;

    engine::Canvas* canvas = ContentUi::MakeCanvas("LobbyCanvas", 0);
    canvas->transform()->SetParent(t);
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);

    lobby->mainCamera = boardCamera;
    lobby->canvasCamera = uiCamera;
}
