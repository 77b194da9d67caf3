/*
 * Takes the lobby scene through standby, start and end, which can be reached by message name.
 * StandbyScene keeps the parameter that StartScene later reads, so it has to come first; EndScene
 * switches off the cameras that standby switched on.
 */
#include "data/Lobby.h"

#include "board/engine/CampEngineSeams.h"
#include "data/SceneParameterBase.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"

namespace {

// The static's initialiser runs once, at the first Lobby, so later ones do not register the names
// again.
void RegisterLobbyMessages() {
    static const bool registered = [] {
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
    param = std::move(param_);
    SetCamerasEnabled(true);
    InitUIs();
    // Called once the cameras are on but before Show; both a missing parameter and an empty
    // callback are allowed.
    if (param && !param->SCENE_READY.empty()) param->SCENE_READY();
    Show();
}

void Lobby::Show() {
    SceneBase<Lobby>::Show();
    InitCampEngine();
    // Show can also be called without StandbyScene, so the cameras are switched on here too.
    SetCamerasEnabled(true);
    CancelDescriptionBar();
}

void Lobby::StartScene() {
    // The cast gives null for a missing parameter or one of another type. The flag sits in the
    // shared parameter, so other holders see it cleared.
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
    engine::Log::Info("[Lobby] InitUIs: no HUD counters or description bar in the scene yet");
}

void Lobby::ClearUIs() {
    engine::Log::Info("[Lobby] ClearUIs: no HUD counters or description bar in the scene yet");
}

void Lobby::InitCampEngine() {
    engine::Log::Info("[Lobby] CampEngine::Init: no board engine in the scene yet");
}

void Lobby::CancelDescriptionBar() {}

void Lobby::CheckFTUEBehaviorsNothingToMerge() {
    engine::Log::Info("[Lobby] nothing-to-merge check: no board engine in the scene yet");
}

void Lobby::ActivateAllCreatures() {
    // Looked up on each call, so a hook set later is used at the next StartScene.
    if (auto& activate = CampEngineSeams::Instance().creatures.activateAllCreatures) {
        activate();
        return;
    }
    engine::Log::Info("[Lobby] ActivateAllCreatures: no creature roster yet");
}

void Lobby::ReportUnopenedBoxes() {
    engine::Log::Info("[Lobby] unopened-box count: no board engine in the scene yet");
}
