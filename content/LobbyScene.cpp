#include "content/LobbyScene.h"

#include <algorithm>

#include "board/CampGeometry.h"
#include "content/ContentUi.h"
#include "data/Lobby.h"
#include "data/LobbyCameraSyncronizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TouchCamera.h"
#include "engine/ui/Canvas.h"
#include "framework/GameConfig.h"

engine::Rect LobbyScene::BoardCameraBounds(int width, int height) {
    int lastX = std::max(0, width - 1), lastY = std::max(0, height - 1);
    const engine::Vector3 corners[] = {CampGeometry::CellPositionToWorldPosition(0, 0),
                                       CampGeometry::CellPositionToWorldPosition(lastX, 0),
                                       CampGeometry::CellPositionToWorldPosition(0, lastY),
                                       CampGeometry::CellPositionToWorldPosition(lastX, lastY)};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const engine::Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0 - kBoardCameraMargin, y0 - kBoardCameraMargin, x1 - x0 + 2 * kBoardCameraMargin,
            y1 - y0 + 2 * kBoardCameraMargin};
}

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
    auto* touch = boardCameraObject->AddComponent<engine::TouchCamera>();
    touch->SetZoomLimits(kBoardCameraMinSize, kBoardCameraMaxSize);
    touch->SetPanBounds(BoardCameraBounds(kShippedBoardWidth, kShippedBoardHeight));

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
