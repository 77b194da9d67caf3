/*
 * Tracks the creatures working on a host and pays out its harvests. Creatures are listed while
 * they work; TryGetHarvestObject rolls the result, counts one harvest off the host's record and
 * makes the object. A limit of -1 means unlimited, and the record's count is then neither
 * consulted by IsRemain nor lowered.
 */
#include "board/behaviours/HarvestBehaviour.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/behaviours/ICampHarvester.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "data/saves/CampObjectData.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// The row is copied into spec; without one the behaviour removes itself.
void HarvestBehaviour::Initialize(CampObjectBase* obj) {
    ObjectBehaviour::Initialize(obj);
    HarvestBehaviourSpec* row = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (obj == nullptr || specs == nullptr || !specs->TryGetHarvestBehaviourSpec(obj->ObjectID(), row) ||
        row == nullptr) {
        Remove();
        return;
    }
    spec = *row;
}

// Reads 0 when the host or its record is absent, so a limited harvest then counts as used up.
int HarvestBehaviour::RemainHarvestCount() const {
    CampObjectBase* host = hostObject.Get();
    return (host && host->data) ? host->data->harvestData.remainHarvestCount : 0;
}

void HarvestBehaviour::LogRemain() const {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr) return;
    engine::Log::Warning(fmt::format("{} - remain {}", host->gameObject()->name(), RemainHarvestCount()));
}

void HarvestBehaviour::OnSpawn() {
    if (spec.limit != -1) LogRemain();
    listHarvestCreatures.clear();
}

void HarvestBehaviour::OnDespawn() {
    CampObjectBase* host = hostObject.Get();
    std::vector<ICampHarvester*> harvesters;
    // Emptied by the swap before anyone is told: a creature that answers by calling
    // RemoveHarvestCreature then finds an empty list instead of changing the one being looped
    // over.
    harvesters.swap(listHarvestCreatures);
    if (host == nullptr) return;
    for (ICampHarvester* creature : harvesters)
        if (creature) creature->InteractionCancelByObject(*host);
}

// Does not check concurrentHarvestCount; IsHarvestable answers whether there is room.
bool HarvestBehaviour::AddHarvestCreature(ICampHarvester* creature) {
    if (creature == nullptr) return false;
    // Listed twice, one release would leave a place taken for good.
    if (std::find(listHarvestCreatures.begin(), listHarvestCreatures.end(), creature) !=
        listHarvestCreatures.end())
        return false;
    listHarvestCreatures.push_back(creature);
    return true;
}

void HarvestBehaviour::RemoveHarvestCreature(ICampHarvester* creature) {
    auto it = std::find(listHarvestCreatures.begin(), listHarvestCreatures.end(), creature);
    if (it != listHarvestCreatures.end()) listHarvestCreatures.erase(it);
}

bool HarvestBehaviour::IsRemain() const {
    return spec.limit == -1 || RemainHarvestCount() > 0;
}

// A failed roll costs no harvest. On false, harvested is null.
bool HarvestBehaviour::TryGetHarvestObject(CampObjectBase*& harvested) {
    harvested = nullptr;
    int objectID = 0;
    if (!spec.diceResult.TryRollDice(objectID)) return false;
    DecreaseHarvestCount();
    if (!CampObjectFactory::HasInstance()) return false;
    harvested = CampObjectFactory::Instance()->Make(objectID);
    // Carried by the creature until it places it: no cell yet.
    if (harvested != nullptr) harvested->ReleaseCampCell();
    return harvested != nullptr;
}

void HarvestBehaviour::DecreaseHarvestCount() {
    CampObjectBase* host = hostObject.Get();
    if (spec.limit == -1 || host == nullptr || host->data == nullptr) return;
    // Stops at 0, so the saved count never goes negative here.
    if (host->data->harvestData.remainHarvestCount > 0) host->data->harvestData.remainHarvestCount -= 1;
    LogRemain();
}
