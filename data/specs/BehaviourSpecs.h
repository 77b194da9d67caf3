#pragma once

#include <string>

#include "data/DataEnums.h"
#include "data/Dice.h"

struct Raw_ObjectSpawnSpec;
struct Raw_ObjectHarvestSpec;
struct Raw_ObjectTapSpec;
struct Raw_ObjectConsumeSpec;
struct Raw_HouseSpec;
struct Raw_NestSpec;
struct Raw_EggMergeSpec;
struct Raw_ChestSpec;

// Behaviour and object-kind records, keyed by object id. A bad dice text is logged and the faces that
// parsed are kept; every row gives a record. A limit of -1 is unlimited.

struct SpawnBehaviourSpec {
    int objectID = 0;
    int minTime = 0;
    int maxTime = 0;
    int limit = 0;
    Dice diceResult;
    // Why the row cannot run (empty when it can): a wait of 0 seconds or less, or a dice that can never
    // roll an object id. Such a row is refused when the design data is read.
    std::string Refusal() const;
    static SpawnBehaviourSpec Parse(const Raw_ObjectSpawnSpec& rawData);
};

struct HarvestBehaviourSpec {
    int objectID = 0;
    int concurrentHarvestCount = 0;
    int cooltime = 0;
    float harvestTime = 0.0f;
    Dice diceResult;
    int limit = 0;
    // Why the row cannot run (empty when it can): a harvest time of 0 seconds or less, or a dice that can
    // never roll an object id. Such a row is refused when the design data is read.
    std::string Refusal() const;
    static HarvestBehaviourSpec Parse(const Raw_ObjectHarvestSpec& rawData);
};

struct ChargeBehaviourSpec {
    int objectID = 0;
    int maxChargeCount = 0;
    int minTime = 0;
    int maxTime = 0;
    Dice diceResult;
    int limit = 0;
    // Why the row cannot run (empty when it can): a wait of 0 seconds or less, or a dice that can never
    // roll an object id. Such a row is refused when the design data is read.
    std::string Refusal() const;
    static ChargeBehaviourSpec Parse(const Raw_ObjectTapSpec& rawData);
};

struct ConsumeSpec {
    int objectID = 0;
    int amount = 0;
    int splitCount = 0;
    static ConsumeSpec Parse(const Raw_ObjectConsumeSpec& rawData);
};

struct HouseSpec {
    int objectID = 0;
    float bonusStat = 0.0f;
    static HouseSpec Parse(const Raw_HouseSpec& rawData);
};

struct NestSpec {
    int objectID = 0;
    Dice diceEggCount;
    Dice diceEggResult;
    static NestSpec Parse(const Raw_NestSpec& rawData);
};

struct EggMergeSpec {
    int objectID = 0;
    Dice diceResult;
    static EggMergeSpec Parse(const Raw_EggMergeSpec& rawData);
};

struct ChestSpec {
    int objectID = 0;
    ChestType chestType = ChestType::NORMAL;
    CurrencyType unlockCurrencyType = CurrencyType::UNKNOWN;
    int unlockPrice = 0;
    int fixedCount = 0;
    Dice diceFixed;
    bool isRandomChest = false;
    int minCount = 0;
    int maxCount = 0;
    Dice diceResult;
    static ChestSpec Parse(const Raw_ChestSpec& rawData);
};
