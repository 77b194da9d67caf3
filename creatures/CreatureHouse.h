#pragma once

#include <cstdint>
#include <vector>

#include "board/ICampObject.h"
#include "board/objects/CampObjectBase.h"
#include "creatures/ICreatureHome.h"
#include "data/specs/BehaviourSpecs.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

class DragonBase;
namespace engine {
class Text;
}

// A board house that tired creatures sleep in and that holds the creatures sent home to wait. It counts its
// sleepers down every frame and shows the shortest sleep left above itself.
class CreatureHouse : public CampObjectBase, public ICreatureHouse, public ICreatureHome {
  public:
    // When a sleep began and when it is due to end, in local clock ticks.
    struct TimePair {
        int64_t from = 0;
        int64_t to = 0;
        bool IsCorrupted() const;
    };
    struct SleepInfo {
        int creatureUID = 0;
        int houseGUID = 0;
        float remainSec = 0.0f;
        TimePair time;
    };

    HouseSpec houseSpec;
    bool hasHouseSpec = false;
    std::vector<SleepInfo> listSleepingInfos;
    engine::Ref<engine::Text> uiRemainTimer;
    engine::RoutineHandle sleepingRoutine;
    int64_t pauseStart = 0;  // universal ticks of the engine clock
    bool hasPauseStart = false;
    std::vector<engine::Ref<DragonBase>> listWaitingCreatures;

    void InitHouse() override;
    void OnSpawn() override;
    void OnDespawn() override;
    ICreatureHouse* AsCreatureHouse() override { return this; }

    void ShowSleepingTimer(bool show);
    void UpdateSleepingTimer(float seconds);

    // Seconds of sleep: 3000 / (recoverySpeed x (bonusStat + 1)) in single precision, truncated.
    static int CalcSleepingTime(float recoverySpeed, float bonusStat);
    int CalcSleepingTime(const DragonBase& creature) const;
    void StartCreatureSleep(DragonBase& creature, int duration);
    void OnSleepFinished(const SleepInfo& info);
    void AwakeAllCreaturesByMissonClear();
    void ForceWakeUpAllCreatures();
    void ForceKickOutAllCreatures();
    void ReCalculateSleepDuration(SleepInfo& info) const;
    void MakeWakeUp(DragonBase& creature);
    [[nodiscard]] bool TryGetWaitingCreatureList(std::vector<engine::Ref<DragonBase>>*& out);
    int InWaitingCount() const { return static_cast<int>(listWaitingCreatures.size()); }
    // A creature leaving the game: its sleep and its place on the waiting list go with it.
    void ForgetCreature(const DragonBase& creature);

    // ICreatureHouse
    int InSleepingCount() const override { return static_cast<int>(listSleepingInfos.size()); }
    int GetHighestWaitingLevel() const override;
    void GoOutHighestLvCreature() override;

    // ICreatureHome
    engine::Vector3 HomePosition() const override;
    void AddSleepingCreature(DragonBase& creature) override;
    void AddContinueSleepingCreature(DragonBase& creature, int duration) override;
    void AddWaitingCreatures(DragonBase& creature) override;

    // Text of the countdown: "{h}h {m}m", "{m}m {s}s" or "{s}s".
    static std::string FormatRemain(float seconds);

    // Time spent paused counts as sleep.
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine doSleeping();
    engine::Text* RemainTimer();
    int HouseUID() const { return GetUID(); }
};
