/*
 * Runs a dragon's life as a state machine: InitFSM joins kStateTable, which says where transitions
 * lead, with kStateHandlers, which says what runs in a state. Outside calls such as OnSelect and
 * the update coroutines both steer it through Fire. A harvest passes from target to carried item
 * to drop cell through _harvestTarget, _harvestResult and dropTargetCell, and exit handlers give
 * back what a broken-off step still holds. Stamina and sleep times live in the save record and
 * read as empty without one. ActivateFSM needs Initialize before it, and the INIT_LOAD state reads
 * the record.
 */
#include "creatures/DragonBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "analytics/AppEventManager.h"
#include "analytics/AppEventStatic.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/ICampObject.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/ObjectService.h"
#include "board/tutorial/CampTutorialManager.h"
#include "creatures/CreatureSkin.h"
#include "creatures/DragonManager.h"
#include "creatures/ICreatureHome.h"
#include "data/CampGeometry.h"
#include "data/GameConst.h"
#include "data/registries/AssetManager.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampDragonData.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/TUtils.h"

namespace {

using STATE = DragonBase::STATE;
using TRANSITION = DragonBase::TRANSITION;

// The state table: every accepted transition of every state, in registration order. Every state but
// DESPAWN also takes ON_DESPAWN to DESPAWN.
struct Edge {
    STATE from;
    TRANSITION transition;
    STATE to;
};
// A transition that a state does not list here is not accepted in it. SLEEP_ING and WAIT_ING list
// no SELECT, for instance, so a dragon inside a house cannot be picked up.
constexpr Edge kStateTable[] = {
    {STATE::INIT_LOAD, TRANSITION::INIT_FINISH, STATE::IDLE},
    {STATE::INIT_LOAD, TRANSITION::CONTINUE_SLEEP, STATE::SLEEP_ING},
    {STATE::INIT_HATCH, TRANSITION::INIT_FINISH, STATE::IDLE},
    {STATE::INIT_MERGE, TRANSITION::INIT_FINISH, STATE::IDLE},
    {STATE::IDLE, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::IDLE, TRANSITION::NO_STAMINA, STATE::SLEEP_MOVE_HOME},
    {STATE::IDLE, TRANSITION::ROAMING, STATE::ROAMING},
    {STATE::IDLE, TRANSITION::AUTO_HARVEST, STATE::A_HARVEST_MOVE_TARGET},
    {STATE::IDLE, TRANSITION::HOME_WAIT, STATE::WAIT_MOVE_HOME},
    {STATE::IDLE, TRANSITION::ORDER_HARVEST, STATE::HARVEST_MOVE_TARGET},
    {STATE::SELECTED, TRANSITION::UNSELECTED, STATE::IDLE},
    {STATE::SELECTED, TRANSITION::DRAG_BEGINS, STATE::DRAGGING},
    {STATE::DRAGGING, TRANSITION::RELEASE_ON_OBJECT, STATE::DRAG_HARVEST},
    {STATE::DRAGGING, TRANSITION::DRAG_ENDS, STATE::IDLE},
    {STATE::DRAG_HARVEST, TRANSITION::HARVESTABLE, STATE::HARVEST_ING},
    {STATE::DRAG_HARVEST, TRANSITION::NO_STAMINA, STATE::IDLE},
    {STATE::WAIT_MOVE_HOME, TRANSITION::ARRIVED, STATE::WAIT_ING},
    {STATE::WAIT_ING, TRANSITION::WAIT_FINISH, STATE::IDLE},
    {STATE::WAIT_ING, TRANSITION::HOME_DESTROY, STATE::IDLE},
    {STATE::HARVEST_MOVE_TARGET, TRANSITION::ARRIVED, STATE::HARVEST_ING},
    {STATE::HARVEST_MOVE_TARGET, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::HARVEST_MOVE_TARGET, TRANSITION::TARGET_GONE, STATE::IDLE},
    {STATE::HARVEST_MOVE_TARGET, TRANSITION::NO_CANT_DO, STATE::IDLE},
    {STATE::HARVEST_ING, TRANSITION::HARVEST_FINISH, STATE::HARVEST_MOVE_DROP},
    {STATE::HARVEST_ING, TRANSITION::TARGET_GONE, STATE::IDLE},
    {STATE::HARVEST_ING, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::HARVEST_MOVE_DROP, TRANSITION::DROP_SUCCESS, STATE::IDLE},
    {STATE::HARVEST_MOVE_DROP, TRANSITION::DROP_FAIL, STATE::HARVEST_WAIT_DROP},
    {STATE::HARVEST_MOVE_DROP, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::HARVEST_MOVE_DROP, TRANSITION::ORDER_HARVEST, STATE::HARVEST_MOVE_TARGET},
    {STATE::HARVEST_WAIT_DROP, TRANSITION::DROP_ZONE_FOUND, STATE::HARVEST_MOVE_DROP},
    {STATE::HARVEST_WAIT_DROP, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::HARVEST_WAIT_DROP, TRANSITION::ERROR_OCCURRED, STATE::IDLE},
    {STATE::A_HARVEST_MOVE_TARGET, TRANSITION::ARRIVED, STATE::A_HARVEST_ING},
    {STATE::A_HARVEST_MOVE_TARGET, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::A_HARVEST_MOVE_TARGET, TRANSITION::ORDER_HARVEST, STATE::HARVEST_MOVE_TARGET},
    {STATE::A_HARVEST_MOVE_TARGET, TRANSITION::TARGET_GONE, STATE::IDLE},
    {STATE::A_HARVEST_MOVE_TARGET, TRANSITION::NO_CANT_DO, STATE::IDLE},
    {STATE::A_HARVEST_ING, TRANSITION::HARVEST_FINISH, STATE::A_HARVEST_MOVE_DROP},
    {STATE::A_HARVEST_ING, TRANSITION::TARGET_GONE, STATE::IDLE},
    {STATE::A_HARVEST_ING, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::A_HARVEST_MOVE_DROP, TRANSITION::DROP_SUCCESS, STATE::IDLE},
    {STATE::A_HARVEST_MOVE_DROP, TRANSITION::DROP_FAIL, STATE::HARVEST_WAIT_DROP},
    {STATE::A_HARVEST_MOVE_DROP, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::A_HARVEST_MOVE_DROP, TRANSITION::ORDER_HARVEST, STATE::HARVEST_MOVE_TARGET},
    {STATE::ROAMING, TRANSITION::ARRIVED, STATE::IDLE},
    {STATE::ROAMING, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::ROAMING, TRANSITION::ORDER_HARVEST, STATE::HARVEST_MOVE_TARGET},
    {STATE::SLEEP_MOVE_HOME, TRANSITION::ARRIVED, STATE::SLEEP_ING},
    {STATE::SLEEP_MOVE_HOME, TRANSITION::SELECT, STATE::SELECTED},
    {STATE::SLEEP_ING, TRANSITION::SLEEP_FINISH, STATE::IDLE},
    {STATE::SLEEP_ING, TRANSITION::HOME_DESTROY, STATE::IDLE},
};

// States that are not free whatever the stamina.
constexpr STATE kBusyStates[] = {STATE::SELECTED,
                                 STATE::DRAGGING,
                                 STATE::DRAG_HARVEST,
                                 STATE::WAIT_ING,
                                 STATE::HARVEST_MOVE_TARGET,
                                 STATE::HARVEST_ING,
                                 STATE::HARVEST_MOVE_DROP,
                                 STATE::SLEEP_ING};

struct IdlePause {
    STATE previous;
    float seconds;
};
// Seconds a dragon stays idle, by the state it came from. A state without a row gets
// kIdlePauseOther, so a dragon pauses 5 seconds after ROAMING but 2 after HARVEST_MOVE_DROP.
constexpr IdlePause kIdlePauses[] = {
    {STATE::INIT_LOAD, 5.0f}, {STATE::INIT_HATCH, 5.0f}, {STATE::INIT_MERGE, 5.0f}, {STATE::ROAMING, 5.0f},
    {STATE::DRAGGING, 3.0f},  {STATE::WAIT_ING, 3.0f},   {STATE::SLEEP_ING, 3.0f},
};
constexpr float kIdlePauseOther = 2.0f;

// Spacing of the points checked along a roaming walk.
constexpr float kWalkCheckStep = 0.05f;
// The mission level at which the first harvested orb shows its tutorial.
constexpr int FIRST_ORB_MISSION_LEVEL = 5;

}  // namespace

void DragonBase::Awake() {
    if (!pivot) pivot = transform()->Find("pivot");
}

// Copies the spec, so the caller's pointer is not needed afterwards. The pivot is looked up here
// as well as in Awake, because InitSkin hangs the skin on it and must not depend on Awake having
// run.
void DragonBase::Initialize(const CreatureSpec* spec) {
    if (!spec) {
        engine::Log::Error("[DragonBase] 크리처 스펙 정보가 null입니다.");
        return;
    }
    creatureSpec = *spec;
    hasSpec = true;
    if (!pivot) pivot = transform()->Find("pivot");
    InitSkin();
    InitFSM();
}

void DragonBase::InitSkin() {
    engine::GameObject* skinObject = nullptr;
    if (AssetManager* assets = AssetManager::Instance())
        skinObject = assets->GetCreatureSkin(creatureSpec.skinName, creatureSpec.level);
    if (!skinObject) return;
    skin = skinObject->GetComponent<CreatureSkin>();
    if (!skin) skin = skinObject->AddComponent<CreatureSkin>();
    skin->Initialize(this);
}

void DragonBase::InitFSM() {
    engine::Log::Info("InitFSM");
    // A second call keeps the machine already built, with its states and callbacks.
    if (fsm) return;
    fsm = gameObject()->AddComponent<CreatureFSM>();
    for (const StateHandlerRow& handlers : kStateHandlers) {
        // The callbacks outlive the loop, so they capture a copy of the row.
        const StateHandlerRow row = handlers;
        auto* state = fsm->AddNewState(row.state);
        if (!state) continue;
        for (const Edge& edge : kStateTable)
            if (edge.from == row.state) state->AddTransition(edge.transition, edge.to);
        // DESPAWN is the end state: no handlers, and no way out until ActivateFSM starts the
        // machine again. For the other states the despawn edge is added here instead of being
        // listed in the table.
        if (row.state == STATE::DESPAWN) continue;
        state->AddTransition(TRANSITION::ON_DESPAWN, STATE::DESPAWN);
        if (row.enter) state->OnStateEnter = [this, row] { (this->*row.enter)(); };
        if (row.update) state->OnStateUpdate = [this, row] { return (this->*row.update)(); };
        if (row.exit) state->OnStateExit = [this, row](TRANSITION t) { (this->*row.exit)(t); };
    }
}

void DragonBase::ActivateFSM(STATE state) {
    if (!fsm) {
        engine::Log::Error(fmt::format("[DragonBase] {}: no state machine to start", gameObject()->name()));
        return;
    }
    // Set before StartFSM, because CurrentStateID answers UNKNOWN while it is false, and the entry
    // handler of the first state may already lead to that question.
    started_ = true;
    fsm->StartFSM(state);
}

// The life count goes up here and in OnDespawn, so a holder that stored it, like
// CreatureHighlight, can tell a reused object from the creature it knew.
void DragonBase::OnSpawn() {
    ++life_;
    gameObject()->SetActive(true);
    // A new life starts in view, whatever the last one ended in.
    ShowSkin(true);
}

// Removes the save record, then leaves the current state through ON_DESPAWN, so its exit handler
// can put down a carried item or free a harvest place. With _data already null, UID and stamina
// read 0 in those handlers. The cleanup after that covers a machine that was not started and a
// target still held in a state whose exit does not release it.
void DragonBase::OnDespawn() {
    if (_data) {
        if (CampCreatureDataContainer* container = DataManager::CreatureData()) container->Remove(*_data);
        _data = nullptr;
    }
    if (started_) Fire(TRANSITION::ON_DESPAWN);
    started_ = false;
    StopMovement();
    sleepHouse = nullptr;
    waitingOrdered = false;
    UnsubscribeHarvestObjectEvt();
    if (CampObjectBase* target = _harvestTarget.Get()) target->ReleaseHarvestCreature(this);
    UnwatchHarvestTarget();
    _harvestTarget.Reset();
    harvestTargetGone = false;
    ++life_;
    gameObject()->SetActive(false);
}

void DragonBase::SetCreatureData(CampDragonData* data) {
    _data = data;
}

void DragonBase::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

engine::Vector3 DragonBase::Position() const {
    return transform()->position();
}

// Facing right is a negative x scale. Taking the magnitude first keeps repeated calls from
// flipping back: 0.8 becomes -0.8 for RIGHT, stays -0.8 on a second RIGHT, and returns to 0.8 for
// LEFT.
void DragonBase::SetLookDir(LookDir dir) {
    if (!pivot) return;
    engine::Vector3 scale = pivot->localScale();
    const float magnitude = std::fabs(scale.x);
    scale.x = dir == LookDir::RIGHT ? -magnitude : magnitude;
    pivot->SetLocalScale(scale);
}

void DragonBase::ShowSkin(bool show) {
    if (skin) skin->Show(show);
}

int DragonBase::UID() const {
    return _data ? _data->uid : 0;
}

DragonBase::STATE DragonBase::CurrentStateID() const {
    if (!started_ || !fsm || !fsm->HasCurrentState()) return STATE::UNKNOWN;
    return fsm->CurrentStateID();
}

bool DragonBase::IsStarted() const {
    return started_ && fsm && fsm->HasCurrentState();
}

bool DragonBase::IsFreeState() const {
    return IsFreeState(CurrentStateID(), GetCurrentStemina());
}

// IDLE with stamina 1 is free and with 0 is not; HARVEST_ING is not free at any stamina. The
// A_HARVEST states are absent from kBusyStates, so a dragon harvesting of its own accord counts as
// free while it has stamina.
bool DragonBase::IsFreeState(STATE state, int stamina) {
    for (STATE busy : kBusyStates)
        if (busy == state) return false;
    return stamina > 0;
}

float DragonBase::IdlePauseAfter(STATE previous) {
    for (const IdlePause& row : kIdlePauses)
        if (row.previous == previous) return row.seconds;
    return kIdlePauseOther;
}

void DragonBase::SetStamina(int value) {
    if (_data) _data->SetStamina(value);
}

int DragonBase::GetCurrentStemina() const {
    return _data ? _data->stamina() : 0;
}

void DragonBase::DecreaseStamina() {
    SetStamina(GetCurrentStemina() - 1);
}

void DragonBase::OnSelect() {
    engine::Log::Info("[Creature] OnSelect - " + gameObject()->name());
    Fire(TRANSITION::SELECT);
}

void DragonBase::OnDeselect() {
    engine::Log::Info("[Creature] OnDeselect - " + gameObject()->name());
    Fire(TRANSITION::UNSELECTED);
}

void DragonBase::OnDragBegin() {
    engine::Log::Info("[Creature] OnDragBegin - " + gameObject()->name());
    Fire(TRANSITION::DRAG_BEGINS);
}

void DragonBase::OnDragEnd() {
    engine::Log::Info("[Creature] OnDragEnd - " + gameObject()->name());
    Fire(TRANSITION::DRAG_ENDS);
}

// The target changes just when the state takes the release, which in kStateTable is DRAGGING
// alone. It is set before firing, because OnUpdateDragHarvest reads it to decide whether the
// harvest begins.
void DragonBase::OnDragEndOverHarvestObject(CampObjectBase* obj) {
    if (!fsm || !fsm->Accepts(TRANSITION::RELEASE_ON_OBJECT)) {
        Fire(TRANSITION::RELEASE_ON_OBJECT);
        return;
    }
    OnHarvestTargetAssigned(obj);
    Fire(TRANSITION::RELEASE_ON_OBJECT);
}

// Returns false on refusal, which makes CreatureInput show its effect. IDLE, ROAMING,
// A_HARVEST_MOVE_TARGET and both MOVE_DROP states accept; a dragon carrying an item puts it down
// on the way out of MOVE_DROP. The new target is in place before the transition, since the chase
// starts from _harvestTarget.
bool DragonBase::OnOrderHarvest(CampObjectBase* obj) {
    // A state that refuses the order keeps its target and its harvest.
    if (!fsm || !fsm->Accepts(TRANSITION::ORDER_HARVEST)) {
        Fire(TRANSITION::ORDER_HARVEST);
        return false;
    }
    OnHarvestTargetAssigned(obj);
    Fire(TRANSITION::ORDER_HARVEST);
    return true;
}

// The old object gets its harvest place back before the reference is overwritten, or this dragon
// could no longer release it. The object id is kept for the next automatic choice.
void DragonBase::OnHarvestTargetAssigned(CampObjectBase* obj) {
    if (CampObjectBase* old = _harvestTarget.Get()) old->ReleaseHarvestCreature(this);
    SetHarvestTarget(obj);
    if (obj) prevHarvestObjectID = obj->ObjectID();
}

// Sets the target and a watch for its termination that lasts until the next target or the despawn.
// Once the watch has set harvestTargetGone, LiveHarvestTarget returns nothing until a new target
// is set, even if the same object stops reporting itself terminated.
void DragonBase::SetHarvestTarget(CampObjectBase* obj) {
    UnwatchHarvestTarget();
    _harvestTarget = engine::Ref<CampObjectBase>(obj);
    harvestTargetGone = false;
    if (!obj) return;
    watchedTarget_ = engine::Ref<CampObjectBase>(obj);
    targetWatchToken_ = obj->NotificationObjectEvt.Add([this](EVT_OBJECT evt) {
        if (evt != EVT_OBJECT::TERMINATED) return;
        harvestTargetGone = true;
        UnwatchHarvestTarget();
    });
}

// Token 0 stands for no listener. The watched object has its own reference, so the listener is
// taken off the right object whatever _harvestTarget holds by then.
void DragonBase::UnwatchHarvestTarget() {
    if (CampObjectBase* target = watchedTarget_.Get())
        if (targetWatchToken_ != 0) target->NotificationObjectEvt.Remove(targetWatchToken_);
    targetWatchToken_ = 0;
    watchedTarget_.Reset();
}

CampObjectBase* DragonBase::LiveHarvestTarget() const {
    CampObjectBase* target = _harvestTarget.Get();
    if (!target || target->IsTerminated() || harvestTargetGone) return nullptr;
    return target;
}

void DragonBase::OnHarvestCanceled() {
    if (CampObjectBase* target = _harvestTarget.Get()) target->ReleaseHarvestCreature(this);
}

// Releases the place even on a terminated target, while OnHarvestFinish is kept for a live one.
void DragonBase::OnHarvestSuccess() {
    CampObjectBase* target = _harvestTarget.Get();
    if (!target) return;
    target->ReleaseHarvestCreature(this);
    if (LiveHarvestTarget()) target->OnHarvestFinish();
}

void DragonBase::InteractionCancelByObject(CampObjectBase&) {}

// An object time of 10 seconds, a boost of 0.25 and a harvestSpeed of 2 give rate 2.5 and so 4
// seconds. Written as !(rate > 0), the test also catches NaN; the unscaled object time is then
// used.
float DragonBase::CalcHarvestTime(float objectHarvestTime, float totalBoostRate) const {
    const float rate = (totalBoostRate + 1.0f) * creatureSpec.harvestSpeed;
    if (!(rate > 0.0f) || !std::isfinite(rate)) {
        engine::Log::Error(fmt::format("[DragonBase] {} has no harvest speed", gameObject()->name()));
        return objectHarvestTime;
    }
    return objectHarvestTime / rate;
}

bool DragonBase::OrderAutoHarvest() {
    if (CurrentStateID() != STATE::IDLE) return false;
    CampObjectBase* target = nullptr;
    if (!TryGetAutoHarvestTarget(target) || !target) return false;
    OnHarvestTargetAssigned(target);
    Fire(TRANSITION::AUTO_HARVEST);
    return true;
}

bool DragonBase::TryGetAutoHarvestTarget(CampObjectBase*& out) const {
    out = nullptr;
    Camp* camp = CampEngine::ActiveCamp();
    std::vector<CampCell*> cells;
    if (!camp || !camp->TryGetAllHarvestableObject(cells) || cells.empty()) return false;
    const std::vector<CampCell*> shuffled = TUtils<CampCell*>::CreateShuffleList(cells);
    auto objectOf = [](const CampCell* cell) { return dynamic_cast<CampObjectBase*>(cell->campobject); };
    if (prevHarvestObjectID != INT_MIN) {
        // About four times in five the dragon looks for the object id it harvested last, otherwise
        // for a different one. With id 7 remembered, a roll of 35 takes the first shuffled object
        // with id 7, and a roll of 12 the first with another id. If no object fits, the front of
        // the shuffled list is used.
        const bool same = engine::Random::Range(0, 100) >= 20;
        for (const CampCell* cell : shuffled) {
            CampObjectBase* obj = objectOf(cell);
            if (obj && (obj->ObjectID() == prevHarvestObjectID) == same) {
                out = obj;
                return true;
            }
        }
    }
    out = objectOf(shuffled.front());
    return out != nullptr;
}

void DragonBase::OnWakeUp() {
    // Stamina comes back before SLEEP_FINISH, because IDLE sends a dragon without stamina home to
    // sleep again.
    RestoreStamina();
    // The sleep is over: a later restart must not find a wake-up time still to come or already passed.
    if (_data) _data->awakeTimeInTicks.clear();
    Fire(TRANSITION::SLEEP_FINISH);
}

// Wakes the dragon without restoring stamina: it goes to IDLE, from there home through NO_STAMINA,
// and the next house takes up the owed seconds in AddSleepingCreature. If 1800.7 seconds remain,
// 1800 are stored.
void DragonBase::OnSleepDisturbed(float remainSleepSec) {
    // Owed seconds are never negative, so they never read as "none".
    float owed = std::isfinite(remainSleepSec) ? std::max(0.0f, remainSleepSec) : 0.0f;
    // The largest int rounds up to 2147483648 as a float, which no int holds; half of it can be
    // cast.
    owed = std::min(owed, static_cast<float>(std::numeric_limits<int>::max() / 2));
    SetSleepDistrubedRemainSec(static_cast<int>(owed));
    if (_data) _data->awakeTimeInTicks.clear();
    Fire(TRANSITION::SLEEP_FINISH);
}

void DragonBase::OnGoOut() {
    Fire(TRANSITION::WAIT_FINISH);
}

void DragonBase::OnHomeDestroyed() {
    Fire(TRANSITION::HOME_DESTROY);
}

void DragonBase::SetSleepingHouseUID(int uid) {
    if (_data) _data->houseUID = uid;
}

void DragonBase::SetAwakeTick(int seconds) {
    if (_data) _data->awakeTimeInTicks = GetTargetTickInStr(seconds);
}

// Without a record the -1 reads as no time owed, since the house tests for zero or more.
int DragonBase::GetSleepDistrubedRemainSec() const {
    return _data ? _data->sleepDistrubed : -1;
}

void DragonBase::SetSleepDistrubedRemainSec(int seconds) {
    if (_data) _data->sleepDistrubed = seconds;
}

std::string DragonBase::GetTargetTickInStr(int seconds) {
    return std::to_string(engine::Clock::NowTicks() +
                          static_cast<int64_t>(seconds) * engine::Clock::TicksPerSecond);
}

int DragonBase::GetRemainedSecondForProvidedTick(std::string_view ticks) {
    int remain = 0;
    return TryGetRemainedSecond(ticks, remain) ? remain : 0;
}

// False means there is no usable wake-up time; a time already past is a true result with a
// negative or zero count. The division cuts towards zero, so less than a second left gives 0 and
// OnEnterInitLoad treats the sleep as over.
bool DragonBase::TryGetRemainedSecond(std::string_view ticks, int& out) {
    out = 0;
    if (ticks.empty() || ticks == "0") return false;
    int64_t target = 0;
    const char* end = ticks.data() + ticks.size();
    auto [ptr, ec] = std::from_chars(ticks.data(), end, target);
    // The whole text must be a number: "12x" parses as 12 but leaves ptr short of end and is
    // turned down.
    if (ec != std::errc() || ptr != end) {
        engine::Log::Error(fmt::format("[DragonBase] wake-up time \"{}\" is not a tick count", ticks));
        return false;
    }
    const int64_t remain = (target - engine::Clock::NowTicks()) / engine::Clock::TicksPerSecond;
    out = static_cast<int>(
        std::clamp<int64_t>(remain, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

void DragonBase::Fire(TRANSITION transition) {
    if (fsm) fsm->Transition(transition);
}

bool DragonBase::TryChooseHome(ICreatureHome*& out) const {
    out = nullptr;
    Camp* camp = CampEngine::ActiveCamp();
    if (!camp) return false;
    // The house with the fewest sleepers among those that can take a creature in.
    std::vector<ICreatureHouse*> houses;
    if (!camp->TryGetAllCreatureHouse(houses)) return false;
    int fewest = std::numeric_limits<int>::max();
    for (ICreatureHouse* house : houses) {
        auto* home = dynamic_cast<ICreatureHome*>(house);
        if (!home) continue;
        // Strictly fewer, so the first of equal houses wins: sleepers 2, 0, 0 choose the second
        // house. Waiting creatures are not counted.
        if (house->InSleepingCount() < fewest) {
            fewest = house->InSleepingCount();
            out = home;
        }
    }
    return out != nullptr;
}

// Compares addresses with the houses now on the board and does not look inside home, which may
// have been destroyed during the walk.
bool DragonBase::IsHomeStanding(const ICreatureHome* home) const {
    Camp* camp = CampEngine::ActiveCamp();
    if (!camp || !home) return false;
    std::vector<ICreatureHouse*> houses;
    if (!camp->TryGetAllCreatureHouse(houses)) return false;
    for (ICreatureHouse* house : houses)
        if (dynamic_cast<const ICreatureHome*>(house) == home) return true;
    return false;
}

// Without an active camp nothing limits the dragon, so the answer is true; with one, a position
// that has no cell is refused.
bool DragonBase::IsOnActiveCell(engine::Vector3 position) const {
    Camp* camp = CampEngine::ActiveCamp();
    if (!camp) return true;
    const CampCell* cell = camp->GetCell(CampGeometry::WorldPositionToCellPosition(position));
    return cell && !cell->IsInactive();
}

// Tests points at most 0.05 apart: a walk of 0.12 gives ceil(2.4) = 3 steps, at 0.04, 0.08 and
// 0.12. The loop starts at 1, so the end is tested and the start is not; a walk of zero length
// still tests its one point.
bool DragonBase::IsWalkOnActiveCells(engine::Vector3 from, engine::Vector3 to) const {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kWalkCheckStep)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!IsOnActiveCell(engine::Vector3{from.x + dx * t, from.y + dy * t, 0.0f})) return false;
    }
    return true;
}

// Compares squared distances, which rank the same as real ones without a root. out is left alone
// when nothing is found, and OnUpdateRoaming counts on that: its target then remains the dragon's
// own position.
bool DragonBase::TryGetNearestActiveCellPosition(engine::Vector3 from, engine::Vector2& out) const {
    Camp* camp = CampEngine::ActiveCamp();
    if (!camp) return false;
    float best = 0.0f;
    bool found = false;
    for (const auto& cell : camp->Cells()) {
        if (cell->IsInactive()) continue;
        const float dx = cell->displayPos.x - from.x;
        const float dy = cell->displayPos.y - from.y;
        const float d = dx * dx + dy * dy;
        if (!found || d < best) {
            best = d;
            out = engine::Vector2{cell->displayPos.x, cell->displayPos.y};
            found = true;
        }
    }
    return found;
}

void DragonBase::StopMovement() {
    if (movementRoutine) StopCoroutine(movementRoutine);
    movementRoutine = {};
}

// Puts a loaded sleeper back in the house saved in its record, or in the one with the fewest
// sleepers if that house cannot be found. Without a house the dragon goes on from INIT_LOAD to
// IDLE and, having no stamina, heads home from there.
void DragonBase::ContinueSleep(int remain) {
    Camp* camp = CampEngine::ActiveCamp();
    ICreatureHome* home = nullptr;
    if (camp && _data && _data->houseUID != 0) {
        ICreatureHouse* house = nullptr;
        if (camp->TryGetHouseByUID(_data->houseUID, house)) home = dynamic_cast<ICreatureHome*>(house);
    }
    if (!home) TryChooseHome(home);
    if (!home) {
        engine::Log::Error("[수면] 집찾기 실패!");
        return;
    }
    sleepHouse = home;
    home->AddContinueSleepingCreature(*this, remain);
    Fire(TRANSITION::CONTINUE_SLEEP);
}

// Walks in a straight line for a time fixed at the start: 3 units at speed 1.5 take 2 seconds. The
// final SetPosition removes what the last frame overshot. With no distance or no usable speed it
// finishes without waiting a frame, and the dragon is placed on the target at once.
engine::Routine DragonBase::moveTo(engine::Vector2 targetPos, float factor) {
    const engine::Vector3 start = Position();
    const float dx = targetPos.x - start.x;
    const float dy = targetPos.y - start.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float speed = creatureSpec.moveSpeed * factor;
    // Nowhere to go, or no speed to get there: the walk ends where it is meant to.
    if (distance > 0.0f && speed > 0.0f && std::isfinite(speed)) {
        const engine::Vector2 direction{dx / distance, dy / distance};
        const float duration = distance / speed;
        float elapsed = 0.0f;
        SetLookDir(start.x < targetPos.x ? LookDir::RIGHT : LookDir::LEFT);
        while (elapsed < duration) {
            co_await engine::NextFrame{};
            const float dt = engine::Time::deltaTime();
            elapsed = std::min(elapsed + dt, duration);
            engine::Vector3 p = Position();
            p.x += direction.x * speed * dt;
            p.y += direction.y * speed * dt;
            SetPosition(p);
        }
    } else if (speed <= 0.0f || !std::isfinite(speed)) {
        engine::Log::Error(fmt::format("[DragonBase] {} has no move speed", gameObject()->name()));
    }
    SetPosition(engine::Vector3{targetPos.x, targetPos.y, 0.0f});
}

// Follows an object that may move, so direction and distance are worked out anew in every pass. It
// also ends when the object no longer exists; the end therefore does not prove arrival, and
// OnHarvestMoveTargetArrived checks the target again.
engine::Routine DragonBase::chaseTo(engine::Ref<CampObjectBase> targetObj, float factor) {
    const float speed = creatureSpec.moveSpeed * factor;
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        engine::Log::Error(fmt::format("[DragonBase] {} has no move speed", gameObject()->name()));
        co_return;
    }
    co_await engine::NextFrame{};
    while (CampObjectBase* target = targetObj.Get()) {
        const engine::Vector3 goal = target->GetPosition();
        engine::Vector3 p = Position();
        const float dx = goal.x - p.x;
        const float dy = goal.y + GameConst::HARVEST_Y_OFFSET - p.y;
        const float squared = dx * dx + dy * dy;
        // The threshold is compared with the squared distance, so it is in squared units.
        // Returning here also keeps a zero distance out of the divisions below.
        if (squared <= GameConst::MOVEMENT_STOP_THRESHOLD) co_return;
        SetLookDir(dx > 0.0f ? LookDir::RIGHT : LookDir::LEFT);
        const float distance = std::sqrt(squared);
        // A long frame would step past the point and back for ever.
        const float step = std::min(speed * engine::Time::deltaTime(), distance);
        p.x += dx / distance * step;
        p.y += dy / distance * step;
        SetPosition(p);
        co_await engine::NextFrame{};
    }
}

// A second listener beside the one from SetHarvestTarget: this one is there for the harvest itself
// and breaks it off through TARGET_GONE. Clearing the old one first keeps it from being registered
// twice.
void DragonBase::SubscribeHarvestObjectEvt() {
    UnsubscribeHarvestObjectEvt();
    CampObjectBase* target = _harvestTarget.Get();
    if (!target) return;
    listenedTarget_ = engine::Ref<CampObjectBase>(target);
    harvestListenerToken_ =
        target->NotificationObjectEvt.Add([this](EVT_OBJECT evt) { OnHarvestTargetEvt(evt); });
}

void DragonBase::UnsubscribeHarvestObjectEvt() {
    if (CampObjectBase* target = listenedTarget_.Get())
        if (harvestListenerToken_ != 0) target->NotificationObjectEvt.Remove(harvestListenerToken_);
    harvestListenerToken_ = 0;
    listenedTarget_.Reset();
}

void DragonBase::OnHarvestTargetEvt(EVT_OBJECT evt) {
    switch (evt) {
        case EVT_OBJECT::DRAG_BEGIN:
        case EVT_OBJECT::MERGED:
        case EVT_OBJECT::SOLD:
        case EVT_OBJECT::BUBBLED:
        case EVT_OBJECT::TERMINATED:
            Fire(TRANSITION::TARGET_GONE);
            break;
        default:
            break;
    }
}

// Tries the zone the camp proposes for this item, then the nearest empty area around the dragon.
// Null means no room was found, which leads to HARVEST_WAIT_DROP.
CampCell* DragonBase::FindDropZone(CampObjectBase* item) const {
    Camp* camp = CampEngine::ActiveCamp();
    if (!camp || !item) return nullptr;
    CampCell* cell = camp->FindHarvestObjectDropZone(item);
    if (cell && camp->CheckSizeFit(cell, item->size(), item->ChainType() == ObjectChainType::CreatureHouse))
        return cell;
    // The whole footprint must fit, or the carry would find the same cell again for ever.
    const CampCell* origin = camp->GetNearestCampCellFromWorldPosition(Position());
    return origin ? camp->FindNearestEmptyCellWithSize(origin, item->size(),
                                                       item->ChainType() == ObjectChainType::CreatureHouse)
                  : nullptr;
}

// Writes the destination into the item's data while it is still being carried, so the data names
// the cell it is headed for and not an older one.
void DragonBase::NoteCarriedItemCell(const CampCell* cell) {
    CampObjectBase* item = _harvestResult.Get();
    if (!item || !item->data || !cell) return;
    item->data->x = cell->posX;
    item->data->y = cell->posY;
}

// Checks the cell again because the walk took time and something else may have settled there. On a
// false result the dragon keeps the item and goes to HARVEST_WAIT_DROP with it.
bool DragonBase::TryDropItem(CampCell* cell) {
    CampObjectBase* item = _harvestResult.Get();
    Camp* camp = CampEngine::ActiveCamp();
    if (!item || !cell || !camp) return false;
    // Every cell of the footprint must be on the board, open and empty.
    const bool house = item->ChainType() == ObjectChainType::CreatureHouse;
    if (!camp->CheckSizeFit(cell, item->size(), house)) return false;
    for (CampCell* covered : camp->GetCellsWithSize(Vector2Int{cell->posX, cell->posY}, item->size()))
        if (!covered || !covered->IsEmpty() || covered->IsInactive()) return false;
    if (!item->AttachToCampCell(cell, false)) return false;
    if (engine::Transform* parent = CampObjectFactory::ObjectParent())
        item->transform()->SetParent(parent, true);
    item->SetMoveTo(cell->displayPos);
    if (item->ChainType() == ObjectChainType::BonePile) {
        CampUserDataContainer* user = DataManager::CampData();
        if (user && user->IsAreadAreaUnlocked(1) && !user->IsAreadAreaUnlocked(2)) item->ShowArrowGuid();
    }
    if (item->ChainType() == ObjectChainType::LifeEssence && DataManager::UserData() &&
        DataManager::UserData()->missionlevel() == FIRST_ORB_MISSION_LEVEL)
        CampTutorialManager::Instance().StartFirstOrbHarvested(*camp, *item);
    return true;
}

// Drops at the nearest fitting cell without a walk, and without the guide arrow or the orb
// tutorial of TryDropItem.
bool DragonBase::TryEmergencyDrop() {
    CampObjectBase* item = _harvestResult.Get();
    Camp* camp = CampEngine::ActiveCamp();
    if (!item || !camp) return false;
    const CampCell* origin = camp->GetNearestCampCellFromWorldPosition(Position());
    if (!origin) return false;
    CampCell* cell = camp->FindNearestEmptyCellWithSize(origin, item->size(),
                                                        item->ChainType() == ObjectChainType::CreatureHouse);
    if (!cell || !item->AttachToCampCell(cell, false)) return false;
    if (engine::Transform* parent = CampObjectFactory::ObjectParent())
        item->transform()->SetParent(parent, true);
    item->SetMoveTo(cell->displayPos);
    return true;
}

bool DragonBase::WrapAndReleaseObject(CampObjectBase* item, engine::Vector3 worldPos, float radius) {
    if (!item) return false;
    const engine::Vector2 offset = engine::Random::insideUnitCircle();
    std::vector<CampObjectBase*> items{item};
    return BoardServices::Current().Objects().WrapAllAndSpawn(
        items, engine::Vector3{worldPos.x + offset.x * radius, worldPos.y + offset.y * radius, 0.0f}, 0.0f);
}

// Gets rid of the item at once, for exits that cut the carry short. The nearest free cell comes
// first, a bubble second; _harvestResult is cleared just when one of them took the item.
void DragonBase::ReleaseCarriedItem() {
    CampObjectBase* item = _harvestResult.Get();
    if (!item) return;
    if (TryEmergencyDrop() || WrapAndReleaseObject(item, Position(), 0.5f)) {
        _harvestResult.Reset();
        return;
    }
    // Nowhere to put it: it stays with the creature rather than being lost.
    engine::Log::Error(
        fmt::format("[DragonBase] {} keeps its item: no cell and no bubble", gameObject()->name()));
}

// --- State handlers ---

void DragonBase::OnEnterInitLoad() {
    if (GetCurrentStemina() > 0) return;
    // Tired with no wake-up time (it never lay down, or the time is unreadable): it goes home to sleep
    // as it would have, rather than waking rested.
    int remain = 0;
    if (!_data || !TryGetRemainedSecond(_data->awakeTimeInTicks, remain)) return;
    // Past its wake-up time the dragon counts as having slept on while the game was closed. With
    // time left, say 240 seconds, ContinueSleep lays it down for those 240.
    if (remain <= 0) {
        RestoreStamina();
        _data->awakeTimeInTicks.clear();
        return;
    }
    ContinueSleep(remain);
}

void DragonBase::OnEnterInitHatch() {
    if (skin) skin->SetAnimTrigger("hatch");
}

engine::Routine DragonBase::OnUpdateInitFinish() {
    co_await engine::NextFrame{};
    // SLEEP_ING does not list INIT_FINISH, so a dragon that ContinueSleep has put to bed is not
    // sent to IDLE by this.
    Fire(TRANSITION::INIT_FINISH);
}

void DragonBase::OnEnterIdle() {
    if (skin) skin->SetAnimBool("idle", true);
    idleDuration = IdlePauseAfter(fsm->PrevStateID());
}

void DragonBase::OnExitIdle() {
    if (skin) skin->SetAnimBool("idle", false);
    // A wait order holds for one stay in IDLE.
    waitingOrdered = false;
}

engine::Routine DragonBase::OnUpdateIdle() {
    // Off open land, with open land to go to: no pause before the walk back (but a frame, as always).
    engine::Vector2 open;
    const bool stranded = !IsOnActiveCell(Position()) && TryGetNearestActiveCellPosition(Position(), open);
    if (stranded) idleDuration = 0.0f;
    if (idleDuration > 0.0f || stranded) co_await engine::NextFrame{};
    idleDuration -= engine::Time::deltaTime();
    if (!(idleDuration <= 0.0f)) idleDuration = co_await engine::WaitCountdown{idleDuration};
    // The branches rank the reasons: sleep before anything else, then the way back to open land,
    // then an order to wait at home, and a stroll if nothing else applies. Stamina is read after
    // the pause, so a change during it counts.
    if (GetCurrentStemina() <= 0)
        Fire(TRANSITION::NO_STAMINA);
    else if (stranded)
        Fire(TRANSITION::ROAMING);
    else if (waitingOrdered)
        Fire(TRANSITION::HOME_WAIT);
    else
        Fire(TRANSITION::ROAMING);
}

engine::Routine DragonBase::OnUpdateRoaming() {
    const engine::Vector3 from = Position();
    engine::Vector2 target{from.x, from.y};
    // Off open land (dropped on the clouds, or loaded there) every sampled walk would cross closed
    // cells: the way back to the nearest open cell comes first.
    const bool stranded = !IsOnActiveCell(from) && TryGetNearestActiveCellPosition(from, target);
    // A try draws a point within the random radius. When none can be reached over open cells,
    // target is still the dragon's own position, so moveTo ends at once and the dragon goes back
    // to IDLE.
    for (int i = 0; i < ROAMING_TRIES && !stranded; ++i) {
        const engine::Vector2 unit = engine::Random::insideUnitCircle();
        const float radius = engine::Random::Range(ROAMING_RADIUS_MIN, ROAMING_RADIUS_MAX);
        const engine::Vector2 candidate{from.x + unit.x * radius, from.y + unit.y * radius};
        // The walk keeps to the land the player has opened.
        if (IsWalkOnActiveCells(from, engine::Vector3{candidate.x, candidate.y, 0.0f})) {
            target = candidate;
            break;
        }
    }
    engine::Routine walk = moveTo(target, GameConst::ROAMING_MOVE_SPEED_FACTOR);
    co_await std::move(walk);
    Fire(TRANSITION::ARRIVED);
}

engine::Routine DragonBase::OnUpdateWaitMoveHome() {
    return WalkHome(false);
}

engine::Routine DragonBase::OnUpdateSleepMoveHome() {
    return WalkHome(true);
}

// Walks to a house (waiting until there is one), then waits or lies down in it.
engine::Routine DragonBase::WalkHome(bool toSleep) {
    ICreatureHome* home = nullptr;
    while (true) {
        // Looks again frame by frame, so a dragon without a house waits where it stands until
        // there is one.
        while (!TryChooseHome(home))
            co_await engine::NextFrame{};
        sleepHouse = home;
        const engine::Vector3 at = home->HomePosition();
        engine::Routine walk = moveTo(engine::Vector2{at.x, at.y}, 1.0f);
        co_await std::move(walk);
        // The house may have left the board during the walk: look for another.
        if (IsHomeStanding(home)) break;
        sleepHouse = nullptr;
    }
    // The house takes the dragon in before ARRIVED fires, so its list entry exists by the time
    // SLEEP_ING or WAIT_ING is entered.
    if (toSleep)
        home->AddSleepingCreature(*this);
    else
        home->AddWaitingCreatures(*this);
    Fire(TRANSITION::ARRIVED);
}

void DragonBase::OnEnterWaitIng() {
    ShowSkin(false);
}

void DragonBase::OnExitWaitIng() {
    ShowSkin(true);
}

void DragonBase::OnExitSleeping() {
    // Shown first: the body animator sits on the skin's own object, which the "hide" event may
    // have switched off during the sleep.
    ShowSkin(true);
    if (skin) skin->SetAnimTrigger("wakeup");
}

engine::Routine DragonBase::OnUpdateDragHarvest() {
    co_await engine::NextFrame{};
    CampObjectBase* target = LiveHarvestTarget();
    // NO_STAMINA is the way back to IDLE for both refusals, since DRAG_HARVEST lists no other.
    // Tiredness is tested first, so a tired dragon shows its effect even over a target that is
    // already full.
    if (GetCurrentStemina() <= 0) {
        if (target) {
            if (CampCell* cell = target->GetAnchorCell())
                BoardServices::Current().Objects().AddCampFX("TooTiredEffect", 3.0f, *cell);
        }
        OnHarvestCanceled();
        Fire(TRANSITION::NO_STAMINA);
    } else if (!target || !target->IsHarvestable()) {
        // Gone or full since the release: no harvest, no stamina spent.
        OnHarvestCanceled();
        Fire(TRANSITION::NO_STAMINA);
    } else {
        Fire(TRANSITION::HARVESTABLE);
    }
}

void DragonBase::OnEnterHarvestMoveTarget() {
    // Catches an item that ReleaseCarriedItem could not place earlier; the coming harvest would
    // overwrite _harvestResult and lose it.
    if (_harvestResult) ReleaseCarriedItem();
}

void DragonBase::OnHarvestMoveTargetArrived() {
    CampObjectBase* target = LiveHarvestTarget();
    if (!target) {
        Fire(TRANSITION::TARGET_GONE);
        return;
    }
    // An object the player has selected is left alone; the dragon gives up and goes idle.
    if (CampEngine* board = CampEngine::Active(); board && board->SelectedObject() == target) {
        Fire(TRANSITION::NO_CANT_DO);
        return;
    }
    // Others may have filled its places while this one walked.
    if (!target->IsHarvestable()) {
        Fire(TRANSITION::NO_CANT_DO);
        return;
    }
    Fire(TRANSITION::ARRIVED);
}

engine::Routine DragonBase::OnUpdateHarvestMoveTarget() {
    engine::Routine walk = chaseTo(_harvestTarget, GameConst::ORDER_HARVEST_MOVE_SPEED_FACTOR);
    co_await std::move(walk);
    OnHarvestMoveTargetArrived();
}

engine::Routine DragonBase::OnUpdateAutoHarvestMoveTarget() {
    engine::Routine walk = chaseTo(_harvestTarget, GameConst::AUTO_HARVEST_MOVE_SPEED_FACTOR);
    co_await std::move(walk);
    // Marks the coming harvest as the dragon's own choice; OnExitHarvestIng puts the shared flag
    // back to true.
    AppEvtVars::ORDER_BY_PLAYER = false;
    OnHarvestMoveTargetArrived();
}

void DragonBase::OnExitHarvestMoveTarget(TRANSITION transition) {
    if (transition != TRANSITION::ARRIVED) OnHarvestCanceled();
    StopMovement();
}

engine::Routine DragonBase::OnUpdateHarvestMoveDrop() {
    CampObjectBase* item = _harvestResult.Get();
    if (!item) {
        engine::Log::Error("_harvestResult is null");
        // With no item the way leads through HARVEST_WAIT_DROP, which finds nothing either and
        // fires ERROR_OCCURRED, so the dragon is idle again after one delay. A harvest that
        // yielded nothing takes this path.
        Fire(TRANSITION::DROP_FAIL);
        co_return;
    }
    if (skin && skin->GetItemPivot()) {
        item->transform()->SetParent(skin->GetItemPivot(), false);
        item->transform()->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    }
    // Coming from HARVEST_WAIT_DROP the cell is already chosen; straight from a harvest it is null
    // and looked up here.
    if (!dropTargetCell) dropTargetCell = FindDropZone(item);
    // Just the first carry after a harvest reports success. A return from HARVEST_WAIT_DROP has a
    // different previous state, so OnHarvestFinish is not called a second time for one item.
    if (fsm->PrevStateID() == STATE::HARVEST_ING || fsm->PrevStateID() == STATE::A_HARVEST_ING)
        OnHarvestSuccess();
    if (!dropTargetCell) {
        engine::Log::Error("[ERROR][방어코드] 애초에 채집한 놈을 가져다놓을 공간이 없다 처리하자");
        Fire(TRANSITION::DROP_FAIL);
        co_return;
    }
    NoteCarriedItemCell(dropTargetCell);
    const engine::Vector3 at = dropTargetCell->displayPos;
    engine::Routine walk = moveTo(engine::Vector2{at.x, at.y}, 1.0f);
    co_await std::move(walk);
    if (TryDropItem(dropTargetCell))
        Fire(TRANSITION::DROP_SUCCESS);
    else
        Fire(TRANSITION::DROP_FAIL);
}

// DROP_SUCCESS means the board has the item, so the reference is let go. DROP_FAIL keeps it for
// HARVEST_WAIT_DROP to try again. Other exits, such as SELECT, ORDER_HARVEST or despawn, put it
// down near the dragon.
void DragonBase::OnExitHarvestMoveDrop(TRANSITION transition) {
    dropTargetCell = nullptr;
    if (transition == TRANSITION::DROP_SUCCESS)
        _harvestResult.Reset();
    else if (transition != TRANSITION::DROP_FAIL)
        ReleaseCarriedItem();
    StopMovement();
}

// Polls for room at fixed intervals with the item in hand. The cell found stays in dropTargetCell,
// and OnExitHarvestWaitDrop leaves it there for the next HARVEST_MOVE_DROP.
engine::Routine DragonBase::OnUpdateHarvestWaitDrop() {
    engine::WaitForSeconds delay{GameConst::HARVEST_WAIT_DROP_DELAY};
    while (true) {
        co_await delay;
        CampObjectBase* item = _harvestResult.Get();
        if (!item) {
            Fire(TRANSITION::ERROR_OCCURRED);
            co_return;
        }
        dropTargetCell = FindDropZone(item);
        if (dropTargetCell) {
            Fire(TRANSITION::DROP_ZONE_FOUND);
            co_return;
        }
    }
}

void DragonBase::OnExitHarvestWaitDrop(TRANSITION transition) {
    if (transition != TRANSITION::DROP_ZONE_FOUND) {
        dropTargetCell = nullptr;
        ReleaseCarriedItem();
    }
    StopMovement();
}

void DragonBase::OnEnterSleeping() {
    // The dragon now lying down may have been the last one awake, so the check runs on every
    // entry.
    DragonManager::Instance().CheckAndShowAllSleep();
}

// An adapter: the exit column of kStateHandlers passes the transition, which this handler and the
// two after it do not need.
void DragonBase::OnExitIdleT(TRANSITION) {
    OnExitIdle();
}
void DragonBase::OnExitWaitIngT(TRANSITION) {
    OnExitWaitIng();
}
void DragonBase::OnExitSleepingT(TRANSITION) {
    OnExitSleeping();
}
void DragonBase::OnExitMovement(TRANSITION) {
    StopMovement();
}
void DragonBase::OnEnterSelected() {
    if (skin) skin->SetAnimBool("selecting", true);
}
void DragonBase::OnExitSelected(TRANSITION) {
    if (skin) skin->SetAnimBool("selecting", false);
}
// Takes a place on the target and listens to it; OnExitHarvestIng ends the listening, and gives up
// the place too unless the harvest finished.
void DragonBase::OnEnterHarvestIng() {
    if (skin) skin->SetAnimBool("harvesting", true);
    if (CampObjectBase* target = LiveHarvestTarget()) target->AssignHarvestCreature(this);
    SubscribeHarvestObjectEvt();
}
void DragonBase::OnExitHarvestIng(TRANSITION transition) {
    if (skin) skin->SetAnimBool("harvesting", false);
    AppEvtVars::ORDER_BY_PLAYER = true;
    UnsubscribeHarvestObjectEvt();
    // After HARVEST_FINISH the place is released by OnHarvestSuccess during the carry, or has been
    // released by OnUpdateHarvestIng when there was no item.
    if (transition != TRANSITION::HARVEST_FINISH) OnHarvestCanceled();
}
engine::Routine DragonBase::OnUpdateHarvestIng() {
    CampObjectBase* target = LiveHarvestTarget();
    if (!target) {
        co_await engine::NextFrame{};
        Fire(TRANSITION::TARGET_GONE);
        co_return;
    }
    const float total = CalcHarvestTime(target->HarvestTime(), 0.0f);
    float elapsed = 0.0f;
    while (elapsed < total) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // Handing out the item may change or terminate the target; with the listener still on, that
    // could fire TARGET_GONE and throw away a harvest that succeeded.
    UnsubscribeHarvestObjectEvt();
    target = LiveHarvestTarget();
    if (!target) {
        Fire(TRANSITION::TARGET_GONE);
        co_return;
    }
    // Paid once the time has run out, so a harvest broken off earlier costs nothing. It is paid
    // even if no item comes out.
    DecreaseStamina();
    CampObjectBase* item = nullptr;
    if (target->TryGetHarvestedItem(item) && item) {
        _harvestResult = engine::Ref<CampObjectBase>(item);
        if (AppEventManager::HasInstance())
            AppEventManager::Instance()->UsedDragonStaminaFor(
                target->ObjectID(), item->ChainType() == ObjectChainType::LifeEssence);
    } else {
        _harvestResult.Reset();
        // Nothing to carry: the place on the target is given back now, not at the next order.
        target->ReleaseHarvestCreature(this);
    }
    Fire(TRANSITION::HARVEST_FINISH);
}

// A state needs a row here to exist, because InitFSM adds states from this table; the edges of a
// state without one would not be registered. A null update means the state waits for an outside
// call, as SELECTED does for the player and WAIT_ING for the house. Ordered and automatic harvests
// share their harvest and carry handlers and differ in how they walk to the target.
const DragonBase::StateHandlerRow DragonBase::kStateHandlers[] = {
    {STATE::INIT_LOAD, &DragonBase::OnEnterInitLoad, &DragonBase::OnUpdateInitFinish, nullptr},
    {STATE::INIT_HATCH, &DragonBase::OnEnterInitHatch, &DragonBase::OnUpdateInitFinish, nullptr},
    {STATE::INIT_MERGE, &DragonBase::OnEnterInitHatch, &DragonBase::OnUpdateInitFinish, nullptr},
    {STATE::DESPAWN, nullptr, nullptr, nullptr},
    {STATE::IDLE, &DragonBase::OnEnterIdle, &DragonBase::OnUpdateIdle, &DragonBase::OnExitIdleT},
    {STATE::SELECTED, &DragonBase::OnEnterSelected, nullptr, &DragonBase::OnExitSelected},
    {STATE::DRAGGING, nullptr, nullptr, nullptr},
    {STATE::DRAG_HARVEST, nullptr, &DragonBase::OnUpdateDragHarvest, nullptr},
    {STATE::WAIT_MOVE_HOME, nullptr, &DragonBase::OnUpdateWaitMoveHome, &DragonBase::OnExitMovement},
    {STATE::WAIT_ING, &DragonBase::OnEnterWaitIng, nullptr, &DragonBase::OnExitWaitIngT},
    {STATE::ROAMING, nullptr, &DragonBase::OnUpdateRoaming, &DragonBase::OnExitMovement},
    {STATE::HARVEST_MOVE_TARGET, &DragonBase::OnEnterHarvestMoveTarget,
     &DragonBase::OnUpdateHarvestMoveTarget, &DragonBase::OnExitHarvestMoveTarget},
    {STATE::HARVEST_ING, &DragonBase::OnEnterHarvestIng, &DragonBase::OnUpdateHarvestIng,
     &DragonBase::OnExitHarvestIng},
    {STATE::HARVEST_MOVE_DROP, nullptr, &DragonBase::OnUpdateHarvestMoveDrop,
     &DragonBase::OnExitHarvestMoveDrop},
    {STATE::HARVEST_WAIT_DROP, nullptr, &DragonBase::OnUpdateHarvestWaitDrop,
     &DragonBase::OnExitHarvestWaitDrop},
    {STATE::A_HARVEST_MOVE_TARGET, nullptr, &DragonBase::OnUpdateAutoHarvestMoveTarget,
     &DragonBase::OnExitHarvestMoveTarget},
    {STATE::A_HARVEST_ING, &DragonBase::OnEnterHarvestIng, &DragonBase::OnUpdateHarvestIng,
     &DragonBase::OnExitHarvestIng},
    {STATE::A_HARVEST_MOVE_DROP, nullptr, &DragonBase::OnUpdateHarvestMoveDrop,
     &DragonBase::OnExitHarvestMoveDrop},
    {STATE::SLEEP_MOVE_HOME, nullptr, &DragonBase::OnUpdateSleepMoveHome, &DragonBase::OnExitMovement},
    {STATE::SLEEP_ING, &DragonBase::OnEnterSleeping, nullptr, &DragonBase::OnExitSleepingT},
};
