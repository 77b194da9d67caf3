/*
 * Keeps the roster of creatures and answers questions over it. Creation runs through
 * implMakeCreature, which asks the factory, adds the result to the roster and recomputes the total
 * power; DeleteDragon undoes this in reverse and hands the creature back to the factory last.
 * Queries go through GetAllDragons, which drops references that no longer resolve, so they work on
 * a snapshot in roster order. House operations reach beyond the roster to the active camp and do
 * nothing there when no camp is active.
 */
#include "creatures/DragonManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "board/Camp.h"
#include "board/CampDisplayManager.h"
#include "board/ICampObject.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "creatures/CreatureFactory.h"
#include "creatures/CreatureHouse.h"
#include "creatures/DragonBase.h"
#include "data/saves/CampDragonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

using STATE = DragonBase::STATE;

// The tiers of a player's harvest order, tried in order; the first with a candidate decides. Only states
// that take the order are listed.
struct OrderTier {
    bool nearest;  // the nearest of the tier, else the first in roster order
    STATE states[4];
    int count;
};
// Idle creatures at distances 5 and 2 give the one at 2. With none idle, the first match in roster
// order wins, however far away it is; the order of the four states carries no priority.
constexpr OrderTier kOrderTiers[] = {
    {true, {STATE::IDLE}, 1},
    {false,
     {STATE::ROAMING, STATE::HARVEST_MOVE_DROP, STATE::A_HARVEST_MOVE_DROP, STATE::A_HARVEST_MOVE_TARGET},
     4},
};

// Reads only the first count entries: the unused slots are zero, which equals UNKNOWN, and would
// otherwise match a creature whose machine has not started.
bool InTier(const OrderTier& tier, STATE state) {
    for (int i = 0; i < tier.count; ++i)
        if (tier.states[i] == state) return true;
    return false;
}

}  // namespace

// Runs on every creation, so the flag keeps a later call from emptying a filled roster.
void DragonManager::Init() {
    if (_bInited) return;
    _listDragons.clear();
    _bInited = true;
}

// The flag from Init stays set. Listeners are dropped without being told that the total is now 0.
void DragonManager::Clear() {
    _listDragons.clear();
    totalpower = 0;
    TOTALDRAGONPOWER_CHANGED.Clear();
}

DragonBase* DragonManager::MakeCreatureByID(int creatureID) {
    return implMakeCreature(creatureID, nullptr);
}

DragonBase* DragonManager::MakeCreature(CampDragonData& data) {
    return implMakeCreature(data.creatureID, &data);
}

// The creature is placed, with z flattened to 0, before its machine starts, so the hatching state
// begins at the right spot. Null when the creature could not be made.
DragonBase* DragonManager::HatchFromEgg(int creatureID, engine::Vector3 position) {
    DragonBase* creature = MakeCreatureByID(creatureID);
    if (!creature) return nullptr;
    creature->SetPosition(engine::Vector3{position.x, position.y, 0.0f});
    creature->ActivateFSM(STATE::INIT_HATCH);
    return creature;
}

// A null record means a new creature rather than a saved one. When the factory is absent or yields
// nothing, roster and power stay as they were.
DragonBase* DragonManager::implMakeCreature(int creatureID, CampDragonData* data) {
    Init();
    CreatureFactory* factory = CreatureFactory::Instance();
    DragonBase* creature = factory ? factory->CreateCreature(creatureID, data) : nullptr;
    if (!creature) return nullptr;
    if (CampDisplayManager::HasInstance())
        if (engine::GameObject* container = CampDisplayManager::Instance()->dragonContainer.Get())
            creature->transform()->SetParent(container->transform(), true);
    AddDragonToList(creature);
    RefreshDragonPower();
    return creature;
}

// Removal comes first, so a second call for the same creature stops here and the new total leaves
// it out. Despawn comes last because ForgetInHouses still reads the creature.
void DragonManager::DeleteDragon(DragonBase* creature) {
    if (!RemoveDragonFromList(creature)) return;
    ForgetInHouses(*creature);
    RefreshDragonPower();
    if (CreatureFactory* factory = CreatureFactory::Instance()) factory->Despawn(creature);
}

void DragonManager::ForgetInHouses(const DragonBase& creature) const {
    // Its own house first, then every house of the board, each once.
    std::vector<CreatureHouse*> houses;
    // Added separately because the active camp's list may not contain it; the cast gives null for
    // no house or another kind of home.
    if (auto* own = dynamic_cast<CreatureHouse*>(creature.sleepHouse)) houses.push_back(own);
    Camp* camp = CampEngine::ActiveCamp();
    std::vector<ICreatureHouse*> onBoard;
    if (camp && camp->TryGetAllCreatureHouse(onBoard))
        for (ICreatureHouse* entry : onBoard)
            if (auto* house = dynamic_cast<CreatureHouse*>(entry);
                house && std::find(houses.begin(), houses.end(), house) == houses.end())
                houses.push_back(house);
    for (CreatureHouse* house : houses)
        house->ForgetCreature(creature);
}

// Sums in a wider type and then clamps: two creatures of 2,000,000,000 give 2,147,483,647 instead
// of overflowing, and a negative sum gives 0. Listeners are called even when the total is
// unchanged.
void DragonManager::RefreshDragonPower() {
    long long sum = 0;
    for (DragonBase* creature : GetAllDragons())
        sum += creature->Power();
    totalpower = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    TOTALDRAGONPOWER_CHANGED();
}

void DragonManager::ActivateAllCreatures() {
    for (DragonBase* creature : GetAllDragons())
        creature->ActivateFSM(STATE::INIT_LOAD);
}

int DragonManager::CountDragon() const {
    return static_cast<int>(GetAllDragons().size());
}

// Returns a copy, so a caller's loop survives roster changes made while it runs. The pointers are
// plain and should not be kept across a despawn.
std::vector<DragonBase*> DragonManager::GetAllDragons() const {
    std::vector<DragonBase*> out;
    out.reserve(_listDragons.size());
    for (const engine::Ref<DragonBase>& ref : _listDragons)
        if (DragonBase* creature = ref.Get()) out.push_back(creature);
    return out;
}

std::vector<DragonBase*> DragonManager::GetDragons(CreatureChainType type) const {
    std::vector<DragonBase*> out;
    for (DragonBase* creature : GetAllDragons())
        if (creature->Type() == type) out.push_back(creature);
    return out;
}

bool DragonManager::TryGetCreature(int uid, DragonBase*& out) const {
    out = nullptr;
    for (DragonBase* creature : GetAllDragons()) {
        if (creature->UID() == uid) {
            out = creature;
            return true;
        }
    }
    return false;
}

bool DragonManager::TryGetActivateCreatureList(std::vector<DragonBase*>& out) const {
    out.clear();
    for (DragonBase* creature : GetAllDragons())
        if (creature->IsFreeState()) out.push_back(creature);
    return !out.empty();
}

bool DragonManager::IsReachMaximumActiveCreatureCount() const {
    std::vector<DragonBase*> free;
    if (!TryGetActivateCreatureList(free)) return false;
    // Strictly more than the maximum: 15 free creatures give false, 16 give true.
    return static_cast<int>(free.size()) > MAXIMUM_ACTIVATE_CREATURE_COUNT;
}

bool DragonManager::TryGetIdleCreature(bool hasStamina, DragonBase*& out) const {
    out = nullptr;
    std::vector<DragonBase*> idle;
    for (DragonBase* creature : GetAllDragons()) {
        if (creature->CurrentStateID() != STATE::IDLE) continue;
        if (hasStamina && creature->GetCurrentStemina() <= 0) continue;
        idle.push_back(creature);
    }
    // Must precede the random pick, which has no valid index in an empty list.
    if (idle.empty()) return false;
    out = idle[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(idle.size())))];
    return true;
}

// Walks the tiers in order and stops at the first that yields a creature with at least 1 stamina.
// out doubles as the found flag, so it is cleared up front.
bool DragonManager::TryGetHarvestOrderTargetCreature(const CampObjectBase* harvestObject,
                                                     DragonBase*& out) const {
    out = nullptr;
    if (!harvestObject) return false;
    const engine::Vector3 at = harvestObject->GetPosition();
    const std::vector<DragonBase*> creatures = GetAllDragons();
    for (const OrderTier& tier : kOrderTiers) {
        float best = std::numeric_limits<float>::max();
        for (DragonBase* creature : creatures) {
            if (creature->GetCurrentStemina() < 1 || !InTier(tier, creature->CurrentStateID())) continue;
            if (!tier.nearest) {
                out = creature;
                return true;
            }
            const engine::Vector3 p = creature->Position();
            const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
            // The squared distance is enough for comparing: offsets of 3 and 4 give 25. On a tie
            // the strict test below keeps the earlier creature in the roster.
            const float distance = dx * dx + dy * dy + dz * dz;
            if (distance < best) {
                best = distance;
                out = creature;
            }
        }
        if (out) return true;
    }
    return false;
}

void DragonManager::WakeAllDragonUp() const {
    Camp* camp = CampEngine::ActiveCamp();
    std::vector<ICreatureHouse*> houses;
    if (!camp || !camp->TryGetAllCreatureHouse(houses)) return;
    // A house covering several cells is listed once per cell.
    std::vector<CreatureHouse*> woken;
    for (ICreatureHouse* entry : houses) {
        auto* house = dynamic_cast<CreatureHouse*>(entry);
        if (!house || std::find(woken.begin(), woken.end(), house) != woken.end()) continue;
        woken.push_back(house);
        house->AwakeAllCreaturesByMissonClear();
    }
}

void DragonManager::CheckAndShowAllSleep() const {
    // The count is checked too, because an empty roster passes IsAllDragonSleeping.
    if (!IsAllDragonSleeping() || CountDragon() == 0) return;
    if (CampEngine* board = CampEngine::Active()) board->PlayDragonAsleep();
}

bool DragonManager::IsAllDragonSleeping() const {
    // A creature not started yet is awake as far as this asks.
    for (DragonBase* creature : GetAllDragons())
        if (creature->CurrentStateID() != STATE::SLEEP_ING) return false;
    return true;
}

void DragonManager::AddDragonToList(DragonBase* creature) {
    _listDragons.emplace_back(creature);
}

bool DragonManager::RemoveDragonFromList(DragonBase* creature) {
    // Without this check null would match a roster entry whose reference has gone empty.
    if (!creature) return false;
    auto it = std::find_if(_listDragons.begin(), _listDragons.end(),
                           [creature](const engine::Ref<DragonBase>& ref) { return ref.Get() == creature; });
    if (it == _listDragons.end()) return false;
    // Erasing keeps the others in order, which the harvest order's second tier depends on.
    _listDragons.erase(it);
    return true;
}
