#include "analytics/AppEventUtil.h"

#include <optional>
#include <utility>

#include "analytics/AppEventManager.h"
#include "analytics/FirstTimeUserData.h"
#include "data/BasicUserDataContainer.h"
#include "data/CampSpecData.h"
#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "engine/core/Clock.h"
#include "framework/Utility.h"

namespace {

struct CreatureFacts {
    std::function<int()> totalPower;
    std::function<int()> count;
};

CreatureFacts& Facts() {
    static CreatureFacts facts;
    return facts;
}

std::optional<std::string>& CachedDeviceId() {
    static std::optional<std::string> id;
    return id;
}

const BasicUserDataContainer* UserRecord() {
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    if (!manager || !manager->IsReady()) return nullptr;
    return DataManager::UserData();
}

}  // namespace

void AppEventUtil::recordSessionTime() {
    if (_hasInitialized) return;
    _hasInitialized = true;
    userSessionStartTime = engine::Clock::NowTicks();
}

int AppEventUtil::GetElapsedSinceLaunchInSecond() {
    return static_cast<int>((engine::Clock::NowTicks() - userSessionStartTime) /
                            engine::Clock::TicksPerSecond);
}

double AppEventUtil::GetElapseSinceSpecificDateInSecondWithPoint(int64_t ticks) {
    return static_cast<double>(engine::Clock::NowTicks() - ticks) / engine::Clock::TicksPerSecond;
}

int AppEventUtil::GetDaysSinceInstall() {
    const BasicUserDataContainer* user = UserRecord();
    if (!user || user->newmembertime == 0) return 0;
    return static_cast<int>((engine::Clock::NowTicks() - user->newmembertime) / engine::Clock::TicksPerDay);
}

std::string AppEventUtil::GetStrIsFirstSession() {
    if (!DataManager::IsFirstPlayUser || !AppEventManager::HasInstance()) return "NO";
    const FirstTimeUserData* first = AppEventManager::Instance()->FirstTimeUserData();
    return first && !first->haspaused ? "YES" : "NO";
}

int AppEventUtil::GetIntUnlockableAreaMaxNumber() {
    int power = GetIntCurrentDragonPower();
    int best = -1;
    const CampSpecData* camp = GameDataManager::Instance().specData.campdata.get();
    if (!camp) return best;
    for (const auto& area : camp->listArea)
        if (area && area->unlockrequirment <= power && area->id > best) best = area->id;
    return best;
}

int AppEventUtil::GetIntCurrentMissionLevel() {
    const BasicUserDataContainer* user = UserRecord();
    return user ? user->missionlevel() : 0;
}

int AppEventUtil::GetIntCurrentDragonPower() {
    return Facts().totalPower ? Facts().totalPower() : 0;
}

int AppEventUtil::GetIntCurrentDragonCount() {
    return Facts().count ? Facts().count() : 0;
}

int AppEventUtil::GetHighestPlayableLevel() {
    const BasicUserDataContainer* user = UserRecord();
    return user ? user->level : 0;
}

int AppEventUtil::GetHighestPlayableLevel50Range() {
    int level = GetHighestPlayableLevel();
    return level - level % 50 + 50;
}

const std::string& AppEventUtil::deviceID() {
    if (!CachedDeviceId()) CachedDeviceId() = Vornalis::Utility::GetDeviceID();
    return *CachedDeviceId();
}

void AppEventUtil::SetCreatureFacts(std::function<int()> totalPower, std::function<int()> count) {
    Facts().totalPower = std::move(totalPower);
    Facts().count = std::move(count);
}

void AppEventUtil::ResetProcessState() {
    _hasInitialized = false;
    userSessionStartTime = 0;
    CachedDeviceId().reset();
}
