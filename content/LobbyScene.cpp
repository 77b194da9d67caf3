/*
 * Builds the whole play scene under one root that stays hidden meanwhile. The two cameras come
 * first, then the canvas, the board's display containers, pools and engine, the highlight markers,
 * and finally the interface pieces. The order follows the references: the engine needs the board
 * camera, touch camera and grid container, and BuildHud needs the canvas, lobby and engine. The
 * lobby receives both cameras and the engine at the end.
 */
#include "content/LobbyScene.h"

#include <algorithm>

#include "board/CampDisplayManager.h"
#include "board/CampLandView.h"
#include "board/engine/CampEngine.h"
#include "board/engine/GridHighlight.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/CampPoolManager.h"
#include "content/ArtSkins.h"
#include "content/BoardLandTemplates.h"
#include "content/BoardWiring.h"
#include "content/ContentUi.h"
#include "content/CreatureTemplates.h"
#include "content/HudTemplates.h"
#include "content/MissionSceneTemplates.h"
#include "content/ShopTemplates.h"
#include "creatures/CreatureHighlight.h"
#include "data/CampGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TouchCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "scenes/Lobby.h"
#include "scenes/LobbyCameraSynchronizer.h"
#include "scenes/SetupResolution.h"

// Static and free of scene state, so the same margin can be applied to a board of another size
// than the shipped one.
engine::Rect LobbyScene::BoardCameraBounds(int width, int height) {
    return CampGeometry::WorldBounds(width, height, kBoardCameraMargin);
}

void LobbyScene::Build(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("Lobby");
    // Hides its object at once; the rest is built under the hidden root.
    auto* lobby = root->AddComponent<Lobby>();
    engine::Transform* t = root->transform();
    // The two cameras split the layers with this mask: the board camera draws everything outside
    // it, the canvas camera what is inside. Nothing is drawn twice.
    int uiMask = engine::LayerMask::GetMask(GameConfig::CAMERA_UI);

    engine::GameObject* boardCameraObject = engine::GameObject::Create("Main Camera", t);
    boardCameraObject->SetTag("MainCamera");
    boardCameraObject->transform()->SetPosition({0, 0, -10});
    auto* boardCamera = boardCameraObject->AddComponent<engine::Camera>();
    // The starting size has to lie within the zoom limits set below, here 6 between 1.5 and 8.
    boardCamera->SetOrthographicSize(6);
    boardCamera->SetCullingMask(~uiMask);
    boardCamera->SetBackgroundColor({0.2f, 0.45f, 0.55f, 1});
    // The land tiles, under everything else on the board.
    boardCamera->SetStillBelowOrder(BoardLandTemplates::TILE_ORDER + 1);
    // Both cameras start disabled, and Build does not enable them; they reach the lobby through
    // mainCamera and canvasCamera.
    boardCamera->SetEnabled(false);
    auto* touch = boardCameraObject->AddComponent<engine::TouchCamera>();
    touch->SetZoomLimits(kBoardCameraMinSize, kBoardCameraMaxSize);
    // Provisional bounds for 35 x 42 cells. A board of other dimensions needs new ones from
    // BoardCameraBounds.
    touch->SetPanBounds(BoardCameraBounds(kShippedBoardWidth, kShippedBoardHeight));

    engine::GameObject* uiCameraObject = engine::GameObject::Create("Canvas Camera", t);
    uiCameraObject->transform()->SetPosition({0, 0, -10});
    auto* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    uiCamera->SetCullingMask(uiMask);
    // The higher depth draws this camera after the board camera, so the interface lies over the
    // board.
    uiCamera->SetDepth(1);
    uiCamera->SetEnabled(false);
    auto* sync = uiCameraObject->AddComponent<LobbyCameraSynchronizer>();
    sync->myCamera = uiCamera;
    sync->SyncSize = false;

    engine::Canvas* canvas = ContentUi::MakeCanvas("LobbyCanvas", 0);
    // MakeCanvas takes no parent, so the canvas is moved under the root here and is hidden and
    // shown with the rest of the scene.
    canvas->transform()->SetParent(t);
    // In this mode the canvas is drawn by the camera set on the next line, and so follows that
    // camera's mask and depth.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);

    root->AddComponent<SetupResolution>();

    // The board: display containers, the land view, the engine and its markers.
    engine::GameObject* display = engine::GameObject::Create("CampDisplayManager", t);
    auto* displayManager = display->AddComponent<CampDisplayManager>();
    // Separate containers keep grid, objects, clouds and creatures apart in the hierarchy. The
    // grid container is also handed to the engine further down, so both work on the same object.
    displayManager->gridContainer = engine::GameObject::Create("GridContainer", display->transform());
    displayManager->objectContainer = engine::GameObject::Create("ObjectContainer", display->transform());
    displayManager->cloudContainer = engine::GameObject::Create("CloudContainer", display->transform());
    displayManager->dragonContainer = engine::GameObject::Create("DragonContainer", display->transform());
    // LobbyHudService finds this view by its type when it needs a cell's heal gauge.
    display->AddComponent<CampLandView>();

    engine::GameObject::Create("CampPoolManager", t)->AddComponent<CampPoolManager>();
    engine::GameObject::Create("CampObjectFactory", t)->AddComponent<CampObjectFactory>();

    engine::GameObject* engineObject = engine::GameObject::Create("CampEngine", t);
    auto* campEngine = engineObject->AddComponent<CampEngine>();
    BoardWiring::Wire(*campEngine);
    campEngine->worldCamera = boardCamera;
    campEngine->touchController = touch;
    campEngine->gridcontainer = displayManager->gridContainer;

    engine::GameObject* highlightObject = engine::GameObject::Create("GridHighlight", t);
    auto* highlight = highlightObject->AddComponent<GridHighlight>();
    // The baked cell outline, tinted per state: white, red where the object cannot go, green to harvest.
    const engine::Color guideColours[] = {engine::Color::white, {1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.3f, 1}};
    // Names and colours are paired by index, so both arrays must keep the same order and length;
    // the loop below runs to 3.
    const char* guideNames[] = {"NORMAL", "NON_SWAPPABLE", "CREATURE_HARVEST"};
    auto outline = ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, "GridHighlight", 0x80FFFFFFu, 60);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* guide = engine::GameObject::Create(guideNames[i], highlightObject->transform());
        auto* sr = guide->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(outline);
        sr->SetColor(guideColours[i]);
        // One step above the land tiles, so the outline is not hidden by them. It equals the bound
        // given to SetStillBelowOrder, which leaves the outline out of the still part.
        sr->SetSortingOrder(BoardLandTemplates::TILE_ORDER + 1);
        // The position in this list follows the order of the names: 0 is NORMAL, 1 NON_SWAPPABLE,
        // 2 CREATURE_HARVEST. Reordering the arrays changes which guide an index selects.
        highlight->listGuides.push_back(guide);
    }
    // Hiding the parent hides the three guides together, whatever their own active state.
    highlightObject->SetActive(false);
    campEngine->gridHighlight = highlight;

    // Instantiate can return null, and the engine's creatureHighlight is then left unset.
    if (engine::GameObject* marker = engine::Templates::Instantiate(CreatureTemplates::HIGHLIGHT_TEMPLATE, t))
        campEngine->creatureHighlight = marker->GetComponent<CreatureHighlight>();

    // Starts empty and inactive, and the engine holds the reference through which it can be shown.
    engine::Text* timer = ContentUi::MakeLabel("MissionTimer", canvas->transform(), "", 24, {200, 40}, {0, 0},
                                               engine::Color::white);
    timer->gameObject()->SetActive(false);
    campEngine->textMissionTimer = timer;

    // Has to run before MissionSceneTemplates::Build, since later children of the canvas are drawn
    // over earlier ones and the banners belong on top.
    HudTemplates::BuildHud(canvas->transform(), *lobby, campEngine);
    // Over the HUD: the banners; over the island's area: its cloud.
    MissionSceneTemplates::Build(t, canvas->transform(), *campEngine);
    ShopTemplates::BuildCheatPanel(canvas->transform(), *lobby);

    lobby->mainCamera = boardCamera;
    lobby->canvasCamera = uiCamera;
    lobby->engine = campEngine;
}
