/*
 * Turns game moments into analytics records and measures the first session. Init arms repeating
 * ticks that drive the time funnels and add day-zero play time to the saves. Pause and resume
 * record how long the app was away, which decides which tick chains go on. The time written at a
 * pause or quit lets a later start or resume report the second session. The other operations test
 * a gate and forward to a record made on demand; haspaused in the first-session object is the
 * state that the ticks and the funnel gate share.
 */
#include "analytics/AppEventManager.h"

#include <limits>
#include <string>
#include <utility>

#include "analytics/AnalyticsNewUserListener.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/AppEventUtil.h"
#include "analytics/CreatureFacts.h"
#include "analytics/FirstSessionTimeAppEvent.h"
#include "analytics/FirstTimeUserData.h"
#include "analytics/FtueFunnelAppEvent.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "analytics/GameEventRecords.h"
#include "analytics/SecondSessionStartedEvent.h"
#include "data/DataServices.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TweenTarget.h"
#include "framework/PlayerPrefsManager.h"

namespace {

// The record of a kind, made on first use.
template <typename T>
T& Record(std::unique_ptr<T>& slot) {
    // The slot keeps the record between sends, so whatever state the record holds carries over to
    // the next one.
    if (!slot) slot = std::make_unique<T>();
    return *slot;
}

}  // namespace

// Defined here because destroying the unique_ptr members needs the complete record types, which
// the header only declares.
AppEventManager::AppEventManager() = default;
AppEventManager::~AppEventManager() = default;

void AppEventManager::Init() {
    // A second run would arm a second set of ticks and count the play time twice.
    if (hasInit) return;
    gameObject()->SetName("AppEventManager");
    // Keeps the object, and with it the pause and quit hooks, across scene loads.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    DataServices::SetNewUser(std::make_unique<AnalyticsNewUserListener>());
    // The ticks armed here first fire after TICK_SECONDS, when hasInit is already set.
    CheckNewMember();
    AppEventUtil::recordSessionTime();
    hasInit = true;
    CheckSecondSession();
}

void AppEventManager::ResetToNewUser() {
    // Destroys the previous object, so a pointer taken earlier from FirstTimeUserData() must not
    // be used after this.
    _firstTimeUserData = std::make_unique<::FirstTimeUserData>();
}

void AppEventManager::CheckNewMember() {
    if (DataManager::IsFirstPlayUser) {
        ArmTick(Tick::TenMinutes);
        ArmTick(Tick::FiveMinutes);
        ArmTick(Tick::Strict);
        // For other players the pointer stays null unless the saves are reset, so its users test
        // it first.
        _firstTimeUserData = std::make_unique<::FirstTimeUserData>();
    }
    ArmTick(Tick::DayZero);
}

void AppEventManager::ArmTick(Tick tick) {
    // This is a single delayed call; the repetition comes from OnTick arming the next one. The
    // lambda captures this, and the target marks the call as the manager's, so that it can be
    // killed by target.
    engine::DOVirtual::DelayedCall(
        TICK_SECONDS, [this, tick] { OnTick(tick); }, true)
        .SetTarget(engine::TweenTarget::Of(this));
}

// Only the last line arms the next tick, so a return ends that chain while a break keeps it going.
// The strict chain ends at the first tick after any pause; the five and ten minute chains end only
// after a pause longer than their limit.
void AppEventManager::OnTick(Tick tick) {
    bool paused = _firstTimeUserData && _firstTimeUserData->haspaused;
    switch (tick) {
        case Tick::FiveMinutes:
            if (paused && _bSuspendedMoreThanFiveMinutes) return;
            FirstSessionTime();
            break;
        case Tick::TenMinutes:
            if (paused && _bSuspendedMoreThanTenMinutes) return;
            FirstSessionTimeTen();
            break;
        case Tick::Strict:
            if (paused) return;
            FirstSessionTimeStrict();
            break;
        case Tick::DayZero:
            // True means keep ticking, even when nothing was counted this time.
            if (!CountDayZeroPlayTime()) return;
            break;
    }
    ArmTick(tick);
}

bool AppEventManager::CountDayZeroPlayTime() {
    // Answers true while the manager or the SDK is not ready: the chain must stay alive to start
    // counting later.
    if (!hasInit || !AppEventBase::IsSdkInitialized()) return true;
    // The saves load after analytics starts; until they are ready there is nothing to count into.
    DataManager* data = DataManager::HasInstance() ? DataManager::Instance() : nullptr;
    BasicUserDataContainer* user = data && data->IsReady() ? DataManager::UserData() : nullptr;
    if (!user) return true;
    int64_t since = engine::Clock::NowTicks() - user->newmembertime;
    // Exactly 86400 seconds after joining still counts; one tick more ends the chain. A clock set
    // back before the join time gives a negative span, which counts as well.
    if (since > DAY_ZERO_SECONDS * engine::Clock::TicksPerSecond) return false;
    // Stops adding near the top of the int range instead of overflowing. The 5 is the tick length
    // in seconds, so it has to change together with TICK_SECONDS.
    if (user->playingTime <= std::numeric_limits<int>::max() - 5) user->playingTime += 5;
    return true;
}

void AppEventManager::FirstSessionTime() {
    if (hasInit) Record(_fstEvent).Send();
}

void AppEventManager::FirstSessionTimeTen() {
    if (hasInit) Record(_fstEventTen).Send();
}

void AppEventManager::FirstSessionTimeStrict() {
    if (hasInit) Record(_fstsEvent).Send();
}

void AppEventManager::CheckSecondSession() {
    // Leaves when the report has already gone out, or when no pause or quit has written a time
    // yet.
    if (PlayerPrefsManager::HasKey(SESSION_OVER_PUBLISHED) || !PlayerPrefsManager::HasKey(SESSION_OVER_KEY))
        return;
    std::string text = PlayerPrefsManager::GetString(SESSION_OVER_KEY);
    int64_t previous = 0;
    // Yields universal ticks, the same scale as the UtcNowTicks handed to Send, so a change of
    // time zone between the sessions does not distort the gap.
    if (!AppEventUtil::TryParseInstant(text, previous)) {
        // Left for the next pause to write a readable time.
        engine::Log::Warning("[AppEventManager] \"sessionoverkey\" is not a date and time: \"" + text + "\"");
        return;
    }
    // Marked only once it has gone out: with the SDK down the report waits for a later start or resume.
    if (Record(_secondSessionEvent).Send(previous, engine::Clock::UtcNowTicks()))
        PlayerPrefsManager::SetInt(SESSION_OVER_PUBLISHED, 1);
}

// Overwrites the earlier time, so the key holds the latest pause or quit. The offset is written
// along with it because CheckSecondSession reads the text back as an instant.
void AppEventManager::WriteSessionOver() {
    PlayerPrefsManager::SetString(
        SESSION_OVER_KEY,
        AppEventUtil::FormatLocalTime(engine::Clock::NowTicks(), engine::Clock::LocalOffsetTicks()));
}

void AppEventManager::OnApplicationPause(bool paused) {
    if (!paused) {
        OnResume();
        return;
    }
    WriteSessionOver();
    // Universal ticks, so that a change of the local offset while away does not alter the measured
    // length.
    _suspendTicks = engine::Clock::UtcNowTicks();
    // Stays set until the object is replaced: from here on the funnel gate is closed and
    // IS_FIRST_SESSION reads "NO".
    if (_firstTimeUserData) _firstTimeUserData->haspaused = true;
}

void AppEventManager::OnResume() {
    // Runs before the hasInit test, so the creatures catch up even when analytics has not started.
    AnalyticsServices::Creatures().HandlePauseTime();
    // After a pause the key holds the time of that pause, which then serves as the end of the
    // previous session.
    if (hasInit) CheckSecondSession();
    // A resume with no pause before it has no span to measure.
    if (_suspendTicks == 0) return;
    const double away =
        static_cast<double>(engine::Clock::UtcNowTicks() - _suspendTicks) / engine::Clock::TicksPerSecond;
    // Being away 400 seconds sets only the five-minute flag, 700 seconds sets both, and exactly
    // 300 sets neither. The flags are not cleared here, so a later short pause does not undo them.
    if (away > 600) _bSuspendedMoreThanTenMinutes = true;
    if (away > 300) _bSuspendedMoreThanFiveMinutes = true;
}

void AppEventManager::OnApplicationQuit() {
    // A quit while paused left at the pause, which wrote the time already.
    engine::World* world = engine::World::Current();
    // With no current world the time is still written.
    if (!world || !world->paused()) WriteSessionOver();
}

bool AppEventManager::PassesFtueGate() const {
    // The pointer test has to come before haspaused is read. One pause of any length is enough to
    // close the gate.
    return hasInit && DataManager::IsFirstPlayUser && _firstTimeUserData && !_firstTimeUserData->haspaused;
}

void AppEventManager::FtueFunnel(std::string_view step) {
    // The gate is tested before Record, so FunnelRecord() stays null for a player who never passes
    // it.
    if (PassesFtueGate()) Record(_ftueFunnelEvent).MakeOneTimeEvent(step);
}

void AppEventManager::FTueFunnelMissionCleared(int missionLevel) {
    if (PassesFtueGate()) Record(_ftueFunnelEvent).MakeMissionClearedEvent(missionLevel);
}

void AppEventManager::FTueFunnelMissionAppeared(int missionLevel) {
    if (PassesFtueGate()) Record(_ftueFunnelEvent).MakeMissionAppearedEvent(missionLevel);
}

void AppEventManager::FtueKeyBehavior(std::string_view behaviour) {
    if (PassesFtueGate()) Record(_ftueKeyBehaviorEvent).MakeAndFlushEvent(behaviour);
}

// From here to the end hasInit is the only gate, so these calls reach their records for returning
// players and after a pause too. A call before Init is dropped, not queued.
void AppEventManager::MissionAppered(int mission) {
    if (hasInit) Record(_missionApperedEvent).Send();
}

void AppEventManager::MissionCleared(int mission) {
    if (hasInit) Record(_missionClearedEvent).Send(mission);
}

void AppEventManager::BehaviorMerge(int objectID) {
    if (hasInit) Record(_behaviorMergeEvent).Send(objectID);
}

void AppEventManager::LaunchFromPushNoti(std::string_view source, std::string_view message) {
    if (hasInit) Record(_launchFromPushNotiEvent).Send(source, message);
}

void AppEventManager::UsedDragonStaminaFor(int objectID, bool isResultOrb) {
    if (hasInit) Record(_usedDragonStaminaForEvent).Send(objectID, isResultOrb);
}

// The board reaches this and AreaUnlock through AppEventBoardReports.
void AppEventManager::DeadLandHealed(bool isMissionIsland, bool healedByMerge) {
    if (hasInit) Record(_deadLandHealedEvent).Send(isMissionIsland, healedByMerge);
}

void AppEventManager::AreaUnlock(int area) {
    if (hasInit) Record(_areaUnlockEvent).Send(area);
}

void AppEventManager::EggPurchased(int objectID, int price) {
    if (hasInit) Record(_eggPurchasedEvent).Send(objectID, price);
}

void AppEventManager::DragonMerged(int creatureID) {
    if (hasInit) Record(_dragonMergedEvent).Send(creatureID);
}

void AppEventManager::DiscoverNewObject(int objectID) {
    if (hasInit) Record(_discoverNewObjectEvent).Send(objectID);
}

// This function, like QuestCleared and EarnChestIslandChest, shares its name with its record type,
// so inside the class the type has to be written with a leading "::".
void AppEventManager::AllCreatureSleep() {
    if (hasInit) Record(_allCreatureSleep).Send();
}

void AppEventManager::QuestCleared(int questID) {
    if (hasInit) Record(_questCleared).Send(questID);
}

void AppEventManager::EarnChestIslandChest(int cycle) {
    if (hasInit) Record(_earnChestIslandChest).Send(cycle);
}

void AppEventManager::SeasonChanged(int count, bool isSummer) {
    if (hasInit) Record(_seasonchangedEvent).Send(count, isSummer);
}
