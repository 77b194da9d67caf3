#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "framework/SingletonForSceneObject.h"

class FirstTimeUserData;
class FtueFunnelAppEvent;
class FtueKeyBehaviorAppEvent;
class FirstSessionTimeAppEvent;
class FirstSessionTimeAppEventTen;
class FirstSessionTimeStrictAppEvent;
class SecondSessionStartedEvent;
class MissionApperedAppEvent;
class MissionClearedAppEvent;
class BehaviorMergeAppEvent;
class LaunchFromPushNotiAppEvent;
class UsedDragonStaminaForAppEvent;
class DeadLandHealedAppEvent;
class AreaUnlockedEvent;
class BehaviorEggPurchasedEvent;
class BehaviorDragonMergedEvent;
class BehaviorDiscoverNewObjectEvent;
class AllCreatureSleep;
class QuestCleared;
class EarnChestIslandChest;
class SeasonChangedAppEvent;

// Steps of the level funnel that is no longer reported.
enum class E_FTUEBEHAVIORS : int {
    LEVELSTART = 0,
    LEVELCLEAR = 1,
    OPENCHEST = 2,
    MERGE = 3,
    NOTHINGTOMERGEEXCEPTBOX = 4,
    NOTHINGTOMERGE = 5,
};

// The single entry for analytics: one operation per kind of event, each a no-op until Init has run.
// Records are made on first use and kept for the process.
class AppEventManager : public SingletonForSceneObject<AppEventManager> {
  public:
    static constexpr const char* SESSION_OVER_KEY = "sessionoverkey";
    static constexpr const char* SESSION_OVER_PUBLISHED = "sessionoverpublished";
    // Seconds between two first-session ticks, of unscaled time.
    static constexpr float TICK_SECONDS = 5;
    // The day-0 play time counts while the player joined at most this long ago.
    static constexpr int DAY_ZERO_SECONDS = 86400;

    AppEventManager();
    ~AppEventManager() override;

    bool hasInit = false;

    // Once per process, when the social SDK's initialisation has completed (whether or not it succeeded).
    void Init();
    // A reset of all save data: a fresh first session.
    void ResetToNewUser();
    ::FirstTimeUserData* FirstTimeUserData() const { return _firstTimeUserData.get(); }

    // First-session time funnels, sent by the ticks.
    void FirstSessionTime();
    void FirstSessionTimeTen();
    void FirstSessionTimeStrict();

    // First-session funnel and key behaviours: only while the manager is started, the player is a
    // first-play player and the app has not been paused yet.
    void FtueFunnel(std::string_view step);
    void FTueFunnelMissionCleared(int missionLevel);
    void FTueFunnelMissionAppeared(int missionLevel);
    void FtueKeyBehavior(std::string_view behaviour);
    void FtueFunnelIslandGroupOpened(int id) {}
    void FTueFunnelSeasonChanged(int count) {}
    void FtueFunnelLevelStart(int id) {}
    void FtueFunnelLevelClear(int id) {}
    void FtueHarvest(int id) {}
    void FTUEBehavior(E_FTUEBEHAVIORS step) {}

    // Gameplay events.
    void MissionAppered(int mission);
    void MissionCleared(int mission);
    void BehaviorMerge(int objectID);
    void LaunchFromPushNoti(std::string_view source, std::string_view message);
    void UsedDragonStaminaFor(int objectID, bool isResultOrb);
    void DeadLandHealed(bool isMissionIsland, bool healedByMerge);
    void AreaUnlock(int area);
    void EggPurchased(int objectID, int price);
    void DragonMerged(int creatureID);
    void DiscoverNewObject(int objectID);
    void AllCreatureSleep();
    void QuestCleared(int questID);
    void EarnChestIslandChest(int cycle);
    void SeasonChanged(int count, bool isSummer);

    // Hooks of first-session reports that are no longer sent.
    void ETCUnopenedBoxLeft(int level) {}
    void FirstSessionUnlockLevel(std::string_view level) {}
    void FirstSessionClearLevel(std::string_view level) {}
    void FirstSessionGrabIsland(int group, int size) {}
    void FirstSessionRemoveCloud(int area, int level) {}
    void FirstSessionTimeSpentInArea(int group) {}
    void FirstSessionUserPotion(int level, int power) {}
    void TestEvent() {}

    // The record of the funnel, none before its first use.
    const FtueFunnelAppEvent* FunnelRecord() const { return _ftueFunnelEvent.get(); }
    bool SuspendedMoreThanFiveMinutes() const { return _bSuspendedMoreThanFiveMinutes; }
    bool SuspendedMoreThanTenMinutes() const { return _bSuspendedMoreThanTenMinutes; }

  protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    bool PassesFtueGate() const;
    // CheckNewMember: the first-session ticks for a first-play player, the day-0 tick for everyone.
    void CheckNewMember();
    void CheckSecondSession();
    void OnResume();
    void WriteSessionOver();

    // One tick of each kind; each arms the next unless its chain has ended.
    enum class Tick { FiveMinutes, TenMinutes, Strict, DayZero };
    void ArmTick(Tick tick);
    void OnTick(Tick tick);
    // False when the day-0 chain ends.
    bool CountDayZeroPlayTime();

    std::unique_ptr<::FirstTimeUserData> _firstTimeUserData;
    int64_t _suspendTicks = 0;  // universal ticks of the engine clock at the last pause; 0: none yet
    bool _bSuspendedMoreThanFiveMinutes = false;
    bool _bSuspendedMoreThanTenMinutes = false;

    std::unique_ptr<FtueFunnelAppEvent> _ftueFunnelEvent;
    std::unique_ptr<FtueKeyBehaviorAppEvent> _ftueKeyBehaviorEvent;
    std::unique_ptr<FirstSessionTimeAppEvent> _fstEvent;
    std::unique_ptr<FirstSessionTimeAppEventTen> _fstEventTen;
    std::unique_ptr<FirstSessionTimeStrictAppEvent> _fstsEvent;
    std::unique_ptr<SecondSessionStartedEvent> _secondSessionEvent;
    std::unique_ptr<MissionApperedAppEvent> _missionApperedEvent;
    std::unique_ptr<MissionClearedAppEvent> _missionClearedEvent;
    std::unique_ptr<BehaviorMergeAppEvent> _behaviorMergeEvent;
    std::unique_ptr<LaunchFromPushNotiAppEvent> _launchFromPushNotiEvent;
    std::unique_ptr<UsedDragonStaminaForAppEvent> _usedDragonStaminaForEvent;
    std::unique_ptr<DeadLandHealedAppEvent> _deadLandHealedEvent;
    std::unique_ptr<AreaUnlockedEvent> _areaUnlockEvent;
    std::unique_ptr<BehaviorEggPurchasedEvent> _eggPurchasedEvent;
    std::unique_ptr<BehaviorDragonMergedEvent> _dragonMergedEvent;
    std::unique_ptr<BehaviorDiscoverNewObjectEvent> _discoverNewObjectEvent;
    std::unique_ptr<::AllCreatureSleep> _allCreatureSleep;
    std::unique_ptr<::QuestCleared> _questCleared;
    std::unique_ptr<::EarnChestIslandChest> _earnChestIslandChest;
    std::unique_ptr<SeasonChangedAppEvent> _seasonchangedEvent;
};
