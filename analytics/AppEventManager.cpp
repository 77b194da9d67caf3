#include "analytics/AppEventManager.h"

#include "analytics/AppEventUtil.h"
#include "analytics/FirstTimeUserData.h"
#include "analytics/FtueFunnelAppEvent.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

AppEventManager::AppEventManager() = default;
AppEventManager::~AppEventManager() = default;

void AppEventManager::Init() {
    if (hasInit) return;
    gameObject()->SetName("AppEventManager");
    engine::GameObject::DontDestroyOnLoad(gameObject());
    DataManager::SetResetToNewUserHook([] {
        if (AppEventManager::HasInstance()) AppEventManager::Instance()->ResetToNewUser();
    });
    ArmSessionTicks();
    if (DataManager::IsFirstPlayUser) _firstTimeUserData = std::make_unique<::FirstTimeUserData>();
    AppEventUtil::recordSessionTime();
    hasInit = true;
    CheckSecondSession();
}

void AppEventManager::ResetToNewUser() {
    _firstTimeUserData = std::make_unique<::FirstTimeUserData>();
}

void AppEventManager::ArmSessionTicks() {
    engine::Log::Info("[AppEventManager] session ticks: not tracked yet");
}

void AppEventManager::CheckSecondSession() {
    engine::Log::Info("[AppEventManager] second-session check: not tracked yet");
}

bool AppEventManager::PassesFtueGate() const {
    return hasInit && DataManager::IsFirstPlayUser && _firstTimeUserData && !_firstTimeUserData->haspaused;
}

void AppEventManager::FtueFunnel(std::string_view step) {
    if (!PassesFtueGate()) return;
    if (!_ftueFunnelEvent) _ftueFunnelEvent = std::make_unique<FtueFunnelAppEvent>();
    _ftueFunnelEvent->MakeOneTimeEvent(step);
}

void AppEventManager::FTueFunnelMissionCleared(int missionLevel) {
    if (!PassesFtueGate()) return;
    if (!_ftueFunnelEvent) _ftueFunnelEvent = std::make_unique<FtueFunnelAppEvent>();
    _ftueFunnelEvent->MakeMissionClearedEvent(missionLevel);
}

void AppEventManager::FTueFunnelMissionAppeared(int missionLevel) {
    if (!PassesFtueGate()) return;
    if (!_ftueFunnelEvent) _ftueFunnelEvent = std::make_unique<FtueFunnelAppEvent>();
    _ftueFunnelEvent->MakeMissionAppearedEvent(missionLevel);
}

void AppEventManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    _fSuspendTime = engine::Time::realtimeSinceStartup();
    if (_firstTimeUserData) _firstTimeUserData->haspaused = true;
}
