#pragma once

#include <string>

#include "data/DataEnums.h"
#include "data/Dice.h"
#include "data/specs/BehaviourSpecSchema.h"

TESS_BEHAVIOUR_SPECS(TESS_SPEC_ROW_DECLARATION)

// Behaviour and object-kind records, keyed by object id; their fields stand in
// data/specs/BehaviourSpecSchema.h. A bad dice text is logged and the faces that parsed are kept; every row
// gives a record. A limit of -1 is unlimited.

struct SpawnBehaviourSpec {
    TESS_SPAWN_BEHAVIOUR_SPEC(TESS_SPEC_MEMBER, TESS_SPEC_DICE_MEMBER)
    // Why the row cannot run (empty when it can): a wait of 0 seconds or less, or a dice that can never
    // roll an object id. Such a row is refused when the design data is read.
    std::string Refusal() const;
    static SpawnBehaviourSpec Parse(const Raw_ObjectSpawnSpec& rawData);
};

struct HarvestBehaviourSpec {
    TESS_HARVEST_BEHAVIOUR_SPEC(TESS_SPEC_MEMBER, TESS_SPEC_DICE_MEMBER)
    // Why the row cannot run (empty when it can): a harvest time of 0 seconds or less, or a dice that can
    // never roll an object id. Such a row is refused when the design data is read.
    std::string Refusal() const;
    static HarvestBehaviourSpec Parse(const Raw_ObjectHarvestSpec& rawData);
};

struct ChargeBehaviourSpec {
    TESS_CHARGE_BEHAVIOUR_SPEC(TESS_SPEC_MEMBER, TESS_SPEC_DICE_MEMBER)
    // Why the row cannot run (empty when it can): a wait of 0 seconds or less, or a dice that can never
    // roll an object id. Such a row is refused when the design data is read.
    std::string Refusal() const;
    static ChargeBehaviourSpec Parse(const Raw_ObjectTapSpec& rawData);
};

struct ConsumeSpec {
    TESS_CONSUME_SPEC(TESS_SPEC_MEMBER, TESS_SPEC_DICE_MEMBER)
    static ConsumeSpec Parse(const Raw_ObjectConsumeSpec& rawData);
};

struct HouseSpec {
    TESS_HOUSE_SPEC(TESS_SPEC_MEMBER, TESS_SPEC_DICE_MEMBER)
    static HouseSpec Parse(const Raw_HouseSpec& rawData);
};

struct NestSpec {
    TESS_NEST_SPEC(TESS_SPEC_MEMBER, TESS_SPEC_DICE_MEMBER)
    static NestSpec Parse(const Raw_NestSpec& rawData);
};

struct EggMergeSpec {
    TESS_EGG_MERGE_SPEC(TESS_SPEC_MEMBER, TESS_SPEC_DICE_MEMBER)
    static EggMergeSpec Parse(const Raw_EggMergeSpec& rawData);
};

struct ChestSpec {
    TESS_CHEST_SPEC(TESS_SPEC_MEMBER, TESS_SPEC_DICE_MEMBER)
    static ChestSpec Parse(const Raw_ChestSpec& rawData);
};
