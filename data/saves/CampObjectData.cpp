/*
 * Builds the record of a new object by looking up a catalogue row for each behaviour its design
 * record claims and copying that row's limit into the matching counter. The constructor also
 * writes to the spec it is given: a claim with no row is withdrawn there. Creature houses finally
 * draw a uid from the saved sequence.
 */
#include "data/saves/CampObjectData.h"

#include <fmt/format.h>

#include "data/saves/DataManager.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Log.h"

CampObjectData::CampObjectData(ObjectSpec& spec) {
    SpecManager* specs = SpecManager::Instance();
    uid = 0;
    objectID = spec.objectID;
    // Without the catalogue no claim can be checked, so the counters stay at 0 and the spec's
    // flags are left alone.
    if (!specs) {
        engine::Log::Error(
            fmt::format("[Error] no design catalogue for the object record {}", spec.objectID));
        return;
    }
    if (spec.isHarvestable) {
        HarvestBehaviourSpec* harvest = nullptr;
        if (specs->TryGetHarvestBehaviourSpec(spec.objectID, harvest)) {
            harvestData.remainHarvestCount = harvest->limit;
        } else {
            engine::Log::Error(fmt::format("[Error] TryGetHarvestBehaviourSpec{}", spec.objectID));
            // Cleared on the caller's spec, so the next object made from it does not repeat the
            // failed lookup.
            spec.isHarvestable = false;
        }
    }
    if (spec.isChargable) {
        ChargeBehaviourSpec* charge = nullptr;
        if (specs->TryGetChargeBehaviourSpec(spec.objectID, charge)) {
            // The single entry -1 is a marker and not an item, so a list of real items must never
            // be exactly {-1}.
            chargeData.chargedItems = {CHARGE_FILL_ON_SPAWN};
            chargeData.remainChargeableCount = charge->limit;
            chargeData.chargeStarTime = 0;
        } else {
            engine::Log::Error(fmt::format("[ERROR] TryGetChargeBehaviourSpec{}", spec.objectID));
            spec.isChargable = false;
        }
    }
    if (spec.isSpawnable) {
        SpawnBehaviourSpec* spawn = nullptr;
        if (specs->TryGetSpawnBehaviourSpec(spec.objectID, spawn)) {
            spawnData.remainSpawnCount = spawn->limit;
        } else {
            engine::Log::Error(fmt::format("[Error] TryGetSpawnBehaviourSpec{}", spec.objectID));
            spec.isSpawnable = false;
        }
    }
    // Other objects keep uid 0, which RenumberDuplicateUids takes as no uid and lets many records
    // share.
    if (spec.chainType == ObjectChainType::CreatureHouse) {
        if (UserBehaviourDataContainer* behaviour = DataManager::UserBehaviourData()) {
            uid = behaviour->GetHouseSeq();
        } else {
            engine::Log::Error(
                fmt::format("[Error] no \"userbehaviour\" to number the house {}", spec.objectID));
        }
    }
}
