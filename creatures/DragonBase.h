#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "board/behaviours/ICampHarvester.h"
#include "board/objects/CampObjectBase.h"
#include "data/DataEnums.h"
#include "data/specs/CreatureSpec.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "framework/EnumNames.h"
#include "framework/StateMachine.h"

class Camp;
class CampCell;
class CreatureSkin;
class ICreatureHome;
struct CampDragonData;
namespace engine {
class Transform;
}

// A dragon on the board: its record, its view and its own state machine. The roster makes it from the
// template "CreatureBase" (children "pivot" and "pivotUI").
class DragonBase : public engine::Component, public ICampHarvester {
  public:
    enum class STATE : int {
        UNKNOWN = 0,
        INIT_LOAD = 1,
        INIT_HATCH = 2,
        INIT_MERGE = 3,
        IDLE = 4,
        SELECTED = 5,
        DRAGGING = 6,
        DRAG_HARVEST = 7,
        WAIT_MOVE_HOME = 8,
        WAIT_ING = 9,
        HARVEST_MOVE_TARGET = 10,
        HARVEST_ING = 11,
        HARVEST_MOVE_DROP = 12,
        HARVEST_WAIT_DROP = 13,
        A_HARVEST_MOVE_TARGET = 14,
        A_HARVEST_ING = 15,
        A_HARVEST_MOVE_DROP = 16,
        ROAMING = 17,
        SLEEP_MOVE_HOME = 18,
        SLEEP_ING = 19,
        DESPAWN = 20,
    };
    enum class TRANSITION : int {
        UNKNOWN = 0,
        INIT_FINISH = 1,
        SELECT = 2,
        UNSELECTED = 3,
        DRAG_BEGINS = 4,
        DRAG_ENDS = 5,
        RELEASE_ON_OBJECT = 6,
        NO_STAMINA = 7,
        CONTINUE_SLEEP = 8,
        ORDER_HARVEST = 9,
        ROAMING = 10,
        AUTO_HARVEST = 11,
        HOME_WAIT = 12,
        HARVESTABLE = 13,
        ARRIVED = 14,
        WAIT_FINISH = 15,
        HOME_DESTROY = 16,
        HARVEST_FINISH = 17,
        TARGET_GONE = 18,
        DROP_SUCCESS = 19,
        DROP_FAIL = 20,
        DROP_ZONE_FOUND = 21,
        SLEEP_FINISH = 22,
        ON_DESPAWN = 23,
        NO_CANT_DO = 24,
        ERROR_OCCURRED = 25,
    };
    enum class LookDir : int { LEFT = 0, RIGHT = 1 };

    class CreatureFSM : public StateMachine<STATE, TRANSITION> {};

    static constexpr float ROAMING_RADIUS_MIN = 2.0f;
    static constexpr float ROAMING_RADIUS_MAX = 4.0f;
    // Tries for a roaming point whose walk stays on active cells.
    static constexpr int ROAMING_TRIES = 8;

    CreatureSpec creatureSpec;
    bool hasSpec = false;
    CampDragonData* _data = nullptr;
    engine::Transform* pivot = nullptr;
    CreatureSkin* skin = nullptr;
    CreatureFSM* fsm = nullptr;
    engine::RoutineHandle movementRoutine;
    float idleDuration = 0.0f;
    bool waitingOrdered = false;
    CampCell* dropTargetCell = nullptr;
    int prevHarvestObjectID = INT_MIN;
    engine::Ref<CampObjectBase> _harvestTarget;
    engine::Ref<CampObjectBase> _harvestResult;
    ICreatureHome* sleepHouse = nullptr;
    // The target left the board since it was assigned: a pooled object handed out again is another target.
    bool harvestTargetGone = false;

    // Set-up and life cycle
    void Initialize(const CreatureSpec* spec);
    void InitSkin();
    void InitFSM();
    void ActivateFSM(STATE state);
    void OnSpawn();
    void OnDespawn();
    void SetCreatureData(CampDragonData* data);
    void SetPosition(engine::Vector3 position);
    engine::Vector3 Position() const;
    void SetLookDir(LookDir dir);
    void ShowSkin(bool show);

    // Which life of this scene object: it changes whenever the creature goes into its pool or comes out.
    unsigned Life() const { return life_; }

    // Queries
    const CreatureSpec& Spec() const { return creatureSpec; }
    engine::Transform* Pivot() const { return pivot; }
    CreatureSkin* Skin() const { return skin; }
    int UID() const;
    CreatureChainType Type() const { return creatureSpec.chainType; }
    int Level() const { return creatureSpec.level; }
    int Power() const { return creatureSpec.power; }
    int MaxStemina() const { return creatureSpec.maxStamina; }
    std::string Name() const { return std::to_string(creatureSpec.strIdName); }
    float RecoverySpeed() const { return creatureSpec.recoverySpeed; }
    // UNKNOWN before the machine has started.
    STATE CurrentStateID() const;
    bool IsStarted() const;
    CampObjectBase* HarvestResultItem() const { return _harvestResult.Get(); }
    bool IsSleepingState() const { return CurrentStateID() == STATE::SLEEP_ING; }
    bool IsFreeState() const;
    // The free test over a state and a stamina.
    static bool IsFreeState(STATE state, int stamina);
    // The pause an idle creature takes, by the state it came from.
    static float IdlePauseAfter(STATE previous);

    // Stamina
    virtual void SetStamina(int value);
    virtual int GetCurrentStemina() const;
    virtual int GetMaxStemina() const { return creatureSpec.maxStamina; }
    virtual void DecreaseStamina();
    void SetCurrentStamina(int value) { SetStamina(value); }
    void RestoreStamina() { SetStamina(creatureSpec.maxStamina); }
    bool IsNeedToSleep() const { return GetCurrentStemina() <= 0; }
    bool NeedToSleep() const { return IsNeedToSleep(); }

    // Player input (the board engine's input states)
    void OnSelect();
    void OnDeselect();
    void OnDragBegin();
    void OnDragEnd();
    void OnDragEndOverHarvestObject(CampObjectBase* obj);
    // False when the creature's state does not take the order; nothing of the creature changes then.
    bool OnOrderHarvest(CampObjectBase* obj);
    void OnHarvestTargetAssigned(CampObjectBase* obj);
    void OnHarvestCanceled();
    void OnHarvestSuccess();
    void SetHarvestTarget(CampObjectBase* obj);
    // The assigned target while it is still the same object on the board; none otherwise.
    CampObjectBase* LiveHarvestTarget() const;
    void ResetHarvestResultItem() { _harvestResult.Reset(); }
    float CalcHarvestTime(float objectHarvestTime, float totalBoostRate) const;
    bool TryDropItem(CampCell* cell);
    bool TryEmergencyDrop();
    // False when no bubble can take the item; it stays carried then.
    bool WrapAndReleaseObject(CampObjectBase* item, engine::Vector3 worldPos, float radius);
    [[nodiscard]] bool TryGetAutoHarvestTarget(CampObjectBase*& out) const;
    void InteractionCancelByObject(CampObjectBase& host) override;

    // Scheduler
    void OrderWaiting() { waitingOrdered = true; }
    bool OrderAutoHarvest();

    // Houses
    void OnWakeUp();
    void OnSleepDisturbed(float remainSleepSec);
    void OnGoOut();
    void OnHomeDestroyed();
    void SetSleepingHouseUID(int uid);
    void SetAwakeTick(int seconds);
    int GetSleepDistrubedRemainSec() const;
    void SetSleepDistrubedRemainSec(int seconds);
    void ClearSleepDistrubedRemainSec() { SetSleepDistrubedRemainSec(-1); }

    // Ticks of the local clock `seconds` from now, as decimal text.
    static std::string GetTargetTickInStr(int seconds);
    // Whole seconds from now to the tick text; 0 for none ("", "0") and for text that is not a tick count.
    static int GetRemainedSecondForProvidedTick(std::string_view ticks);
    // False for none and for unreadable text.
    [[nodiscard]] static bool TryGetRemainedSecond(std::string_view ticks, int& out);

    // The straight walk to a point at moveSpeed x factor; it ends at the point with z 0.
    engine::Routine moveTo(engine::Vector2 targetPos, float factor);
    // Follows the object to the point HARVEST_Y_OFFSET above it; a step never passes the point.
    engine::Routine chaseTo(engine::Ref<CampObjectBase> targetObj, float factor);

  protected:
    void Awake() override;

  private:
    void Fire(TRANSITION transition);
    bool TryChooseHome(ICreatureHome*& out) const;
    bool IsHomeStanding(const ICreatureHome* home) const;
    bool IsOnActiveCell(engine::Vector3 position) const;
    bool IsWalkOnActiveCells(engine::Vector3 from, engine::Vector3 to) const;
    // The centre of the open cell nearest to a position; false when the board has none.
    bool TryGetNearestActiveCellPosition(engine::Vector3 from, engine::Vector2& out) const;
    void StopMovement();
    void ContinueSleep(int remain);

    // The handlers of one state; none where the state has none.
    struct StateHandlerRow {
        STATE state;
        void (DragonBase::*enter)();
        engine::Routine (DragonBase::*update)();
        void (DragonBase::*exit)(TRANSITION);
    };
    // In registration order.
    static const StateHandlerRow kStateHandlers[20];

    void OnEnterInitLoad();
    void OnEnterInitHatch();
    void OnEnterIdle();
    void OnExitIdle();
    void OnExitIdleT(TRANSITION);
    void OnEnterSelected();
    void OnExitSelected(TRANSITION);
    void OnEnterWaitIng();
    void OnExitWaitIng();
    void OnExitWaitIngT(TRANSITION);
    void OnEnterHarvestIng();
    void OnExitHarvestIng(TRANSITION);
    void OnEnterSleeping();
    void OnExitSleeping();
    void OnExitSleepingT(TRANSITION);
    void OnExitMovement(TRANSITION);
    void OnEnterHarvestMoveTarget();
    void OnExitHarvestMoveTarget(TRANSITION);
    void OnExitHarvestMoveDrop(TRANSITION);
    void OnExitHarvestWaitDrop(TRANSITION);
    void OnHarvestTargetEvt(EVT_OBJECT evt);
    void SubscribeHarvestObjectEvt();
    void UnsubscribeHarvestObjectEvt();
    void OnHarvestMoveTargetArrived();
    // Puts a carried item down (or into a bubble) and forgets it.
    void ReleaseCarriedItem();
    // The carried item's record points at a free cell, so a save taken mid-carry reloads it on the board.
    void NoteCarriedItemCell(const CampCell* cell);
    CampCell* FindDropZone(CampObjectBase* item) const;

    engine::Routine OnUpdateInitFinish();
    engine::Routine OnUpdateIdle();
    engine::Routine OnUpdateRoaming();
    engine::Routine OnUpdateWaitMoveHome();
    engine::Routine OnUpdateSleepMoveHome();
    engine::Routine WalkHome(bool toSleep);
    engine::Routine OnUpdateDragHarvest();
    engine::Routine OnUpdateHarvestMoveTarget();
    engine::Routine OnUpdateAutoHarvestMoveTarget();
    engine::Routine OnUpdateHarvestIng();
    engine::Routine OnUpdateHarvestMoveDrop();
    engine::Routine OnUpdateHarvestWaitDrop();

    unsigned life_ = 0;
    int harvestListenerToken_ = 0;
    engine::Ref<CampObjectBase> listenedTarget_;
    int targetWatchToken_ = 0;
    engine::Ref<CampObjectBase> watchedTarget_;
    void UnwatchHarvestTarget();
    bool started_ = false;
};

template <>
struct Vornalis::EnumNames<DragonBase::STATE> {
    using S = DragonBase::STATE;
    static constexpr std::pair<std::string_view, S> entries[] = {
        {"UNKNOWN", S::UNKNOWN},
        {"INIT_LOAD", S::INIT_LOAD},
        {"INIT_HATCH", S::INIT_HATCH},
        {"INIT_MERGE", S::INIT_MERGE},
        {"IDLE", S::IDLE},
        {"SELECTED", S::SELECTED},
        {"DRAGING", S::DRAGGING},
        {"DRAG_HARVEST", S::DRAG_HARVEST},
        {"WAIT_MOVE_HOME", S::WAIT_MOVE_HOME},
        {"WAIT_ING", S::WAIT_ING},
        {"HARVEST_MOVE_TARGET", S::HARVEST_MOVE_TARGET},
        {"HARVEST_ING", S::HARVEST_ING},
        {"HARVEST_MOVE_DROP", S::HARVEST_MOVE_DROP},
        {"HARVEST_WAIT_DROP", S::HARVEST_WAIT_DROP},
        {"A_HARVEST_MOVE_TARGET", S::A_HARVEST_MOVE_TARGET},
        {"A_HARVEST_ING", S::A_HARVEST_ING},
        {"A_HARVEST_MOVE_DROP", S::A_HARVEST_MOVE_DROP},
        {"ROAMING", S::ROAMING},
        {"SLEEP_MOVE_HOME", S::SLEEP_MOVE_HOME},
        {"SLEEP_ING", S::SLEEP_ING},
        {"DESPAWN", S::DESPAWN},
    };
};

template <>
struct Vornalis::EnumNames<DragonBase::TRANSITION> {
    using T = DragonBase::TRANSITION;
    static constexpr std::pair<std::string_view, T> entries[] = {
        {"UNKNOWN", T::UNKNOWN},
        {"INIT_FINISH", T::INIT_FINISH},
        {"SELECT", T::SELECT},
        {"UNSELECTED", T::UNSELECTED},
        {"DRAG_BEGINS", T::DRAG_BEGINS},
        {"DRAG_ENDS", T::DRAG_ENDS},
        {"RELEASE_ON_OBJECT", T::RELEASE_ON_OBJECT},
        {"NO_STAMINA", T::NO_STAMINA},
        {"CONTINUE_SLEEP", T::CONTINUE_SLEEP},
        {"ORDER_HARVEST", T::ORDER_HARVEST},
        {"ROAMING", T::ROAMING},
        {"AUTO_HARVEST", T::AUTO_HARVEST},
        {"HOME_WAIT", T::HOME_WAIT},
        {"HARVESTABLE", T::HARVESTABLE},
        {"ARRIVED", T::ARRIVED},
        {"WAIT_FINISH", T::WAIT_FINISH},
        {"HOME_DESTROY", T::HOME_DESTROY},
        {"HARVEST_FINISH", T::HARVEST_FINISH},
        {"TARGET_GONE", T::TARGET_GONE},
        {"DROP_SUCCESS", T::DROP_SUCCESS},
        {"DROP_FAIL", T::DROP_FAIL},
        {"DROP_ZONE_FOUND", T::DROP_ZONE_FOUND},
        {"SLEEP_FINISH", T::SLEEP_FINISH},
        {"ON_DESPAWN", T::ON_DESPAWN},
        {"NO_CANT_DO", T::NO_CANT_DO},
        {"ERROR_OCCURED", T::ERROR_OCCURRED},
    };
};
