/*
 * Builds the record of a new creature from its design row: starting stamina, a number from the
 * saved sequence, and no house or broken sleep.
 */
#include "data/saves/CampDragonData.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "data/saves/DataManager.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/specs/CreatureSpec.h"
#include "engine/core/Log.h"

CampDragonData::CampDragonData(const CreatureSpec& spec) {
    creatureID = spec.creatureID;
    // Summed in 64 bits, as two large ints could overflow, then clamped to the int range. A
    // maxStamina of 100 and an initStamina of -20 give 80.
    long long total = static_cast<long long>(spec.maxStamina) + spec.initStamina;
    _stamina = static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Without the sequence the creature is still made, with uid left at 0.
    if (UserBehaviourDataContainer* behaviour = DataManager::UserBehaviourData()) {
        uid = behaviour->GetCreatureSeq();
    } else {
        engine::Log::Error(
            fmt::format("[Error] no \"userbehaviour\" to number the creature {}", spec.creatureID));
    }
    houseUID = 0;
    sleepDistrubed = -1;
    awakeTimeInTicks.clear();
}
