/*
 * Takes the lobby through its life by three messages. StandbyScene turns the cameras on, sets up
 * the bars, announces that the scene is ready and shows the board; StartScene then sets the
 * creatures going; EndScene notes the unopened boxes, turns the cameras off and clears the bars.
 * In between, the info methods pass the player's selection on to the description bar. Cameras,
 * bars and board are optional scene references, and work on one that is not set is skipped.
 */
#include "scenes/Lobby.h"

#include "analytics/UnsentRecordFacts.h"
#include "board/BoardServices.h"
#include "board/CreatureService.h"
#include "board/engine/CampEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "scenes/SceneParameterBase.h"
#include "ui/ILobbyDescriptionBar.h"
#include "ui/UICurrencyBar.h"

namespace {

void RegisterLobbyMessages() {
    // The static runs its initialiser once per process, so building another Lobby does not
    // register the messages again.
    static const bool registered = [] {
        // Handlers are found by these strings, so renaming a method does not rename its message.
        engine::RegisterMessage<Lobby>("StandbyScene", &Lobby::StandbyScene);
        engine::RegisterMessage<Lobby>("StartScene", &Lobby::StartScene);
        engine::RegisterMessage<Lobby>("EndScene", &Lobby::EndScene);
        return true;
    }();
    (void)registered;
}

}  // namespace

Lobby::Lobby() {
    RegisterLobbyMessages();
}

Lobby::~Lobby() = default;

void Lobby::StandbyScene(std::shared_ptr<SceneParameterBase> param_) {
    // Kept as a member because StartScene reads it later.
    param = std::move(param_);
    SetCamerasEnabled(true);
    InitUIs();
    // Raised when the bars are set up but before Show initialises the board, so a listener cannot
    // count on this call having prepared the board.
    if (param && !param->SCENE_READY.empty()) param->SCENE_READY();
    Show();
}

void Lobby::Show() {
    SceneBase<Lobby>::Show();
    InitCampEngine();
    // StandbyScene has already done this; it is repeated for a caller that comes straight to Show.
    SetCamerasEnabled(true);
    CancelDescriptionBar();
}

void Lobby::StartScene() {
    // The cast gives null for a missing parameter or one of another scene, and both are passed
    // over. The flag is cleared so that it counts for one start only.
    if (auto* lobbyParam = dynamic_cast<LobbySceneParam*>(param.get()))
        if (lobbyParam->GameCleared) lobbyParam->GameCleared = false;
    CheckFTUEBehaviorsNothingToMerge();
    ActivateAllCreatures();
}

void Lobby::EndScene() {
    ReportUnopenedBoxes();
    SetCamerasEnabled(false);
    ClearUIs();
}

void Lobby::SetCamerasEnabled(bool enabled) {
    if (engine::Camera* cam = mainCamera.Get()) cam->SetEnabled(enabled);
    if (engine::Camera* cam = canvasCamera.Get()) cam->SetEnabled(enabled);
}

void Lobby::InitUIs() {
    for (UICurrencyBar* bar : {uiCoinBar.Get(), uiPearlBar.Get(), uiDiamondBar.Get()})
        if (bar) bar->Init();
    if (uiDescriptionBar) uiDescriptionBar->Init();
}

void Lobby::ClearUIs() {
    for (UICurrencyBar* bar : {uiCoinBar.Get(), uiPearlBar.Get(), uiDiamondBar.Get()})
        if (bar) bar->Clear();
    if (uiDescriptionBar) uiDescriptionBar->Clear();
}

// A scene without a board is only logged, and the rest of Show still runs.
void Lobby::InitCampEngine() {
    if (CampEngine* board = engine.Get())
        board->Init();
    else
        engine::Log::Warning("[Lobby] no board engine in the scene");
}

// Show calls this so that the lobby opens with nothing selected.
void Lobby::CancelDescriptionBar() {
    if (uiDescriptionBar) uiDescriptionBar->CancelSelect();
}

void Lobby::CheckFTUEBehaviorsNothingToMerge() {
    if (CampEngine* board = engine.Get()) board->CheckFTUEBehaviorsNothingToMerge();
}

void Lobby::ActivateAllCreatures() {
    BoardServices::Current().Creatures().ActivateAllCreatures();
}

// Leaves the count in a static field of the event type and sends nothing itself. Without a board
// the earlier value stays.
void Lobby::ReportUnopenedBoxes() {
    if (CampEngine* board = engine.Get())
        ETCUnopenedBoxLeftAppEvent::CURRENT_UNOPENED_BOX = board->GetCurrentCampChestCount();
}

void Lobby::ShowDragonInfo(engine::Component& creature) {
    if (uiDescriptionBar) uiDescriptionBar->ShowDragonInfo(creature);
}

void Lobby::ShowObjectInfo(CampObjectBase& object) {
    if (uiDescriptionBar) uiDescriptionBar->ShowCampObjectInfo(object);
}

void Lobby::ShowQuestInfo(CampObjectBase& object) {
    if (uiDescriptionBar) uiDescriptionBar->ShowQuestInfo(object);
}

void Lobby::CancelInfo() {
    if (uiDescriptionBar) uiDescriptionBar->CancelSelect();
}

void Lobby::ShowBubbleInfo() {
    if (uiDescriptionBar) uiDescriptionBar->ShowBubbleInfo();
}
