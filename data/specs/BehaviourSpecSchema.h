#pragma once

// The fields of the behaviour and object-kind records, each written once with the design row column it is
// read from. Each record macro calls F(type, field, column) for a value taken over from the column and
// D(field, column, error) for a dice read from the column's text; the error is logged when the text does
// not parse, with {0} for the object id and {1} for the text. The first field is the object id. The records'
// members and their Parse are made from these lists.

// L(record, design row, fields), in the order of the document's lists.
#define TESS_BEHAVIOUR_SPECS(L)                                                 \
    L(HarvestBehaviourSpec, Raw_ObjectHarvestSpec, TESS_HARVEST_BEHAVIOUR_SPEC) \
    L(SpawnBehaviourSpec, Raw_ObjectSpawnSpec, TESS_SPAWN_BEHAVIOUR_SPEC)       \
    L(ChargeBehaviourSpec, Raw_ObjectTapSpec, TESS_CHARGE_BEHAVIOUR_SPEC)       \
    L(ConsumeSpec, Raw_ObjectConsumeSpec, TESS_CONSUME_SPEC)                    \
    L(ChestSpec, Raw_ChestSpec, TESS_CHEST_SPEC)                                \
    L(NestSpec, Raw_NestSpec, TESS_NEST_SPEC)                                   \
    L(HouseSpec, Raw_HouseSpec, TESS_HOUSE_SPEC)                                \
    L(EggMergeSpec, Raw_EggMergeSpec, TESS_EGG_MERGE_SPEC)

#define TESS_SPAWN_BEHAVIOUR_SPEC(F, D) \
    F(int, objectID, objID)             \
    F(int, minTime, minTime)            \
    F(int, maxTime, maxTime)            \
    F(int, limit, spawnLimit)           \
    D(diceResult, result, "[Error] SpawnBehaviourSpec 확률주사위 구성 실패 {0} - {1}")

#define TESS_HARVEST_BEHAVIOUR_SPEC(F, D)                                                \
    F(int, objectID, objID)                                                              \
    F(int, concurrentHarvestCount, concurrentHarvestCnt)                                 \
    F(int, cooltime, cooltime)                                                           \
    F(float, harvestTime, harvestTime)                                                   \
    D(diceResult, result, "[Error] HarvestBehaviourSpec 확률주사위 구성 실패 {0} - {1}") \
    F(int, limit, harvestLimit)

#define TESS_CHARGE_BEHAVIOUR_SPEC(F, D)                                                  \
    F(int, objectID, objID)                                                               \
    F(int, maxChargeCount, maxChargeCount)                                                \
    F(int, minTime, minTime)                                                              \
    F(int, maxTime, maxTime)                                                              \
    D(diceResult, result, "[Error] ChargeBehaviourSpec의 확률주사위 구성 실패 {0} - {1}") \
    F(int, limit, tapLimit)

#define TESS_CONSUME_SPEC(F, D) \
    F(int, objectID, objID)     \
    F(int, amount, amount)      \
    F(int, splitCount, orbSplitCount)

#define TESS_HOUSE_SPEC(F, D) \
    F(int, objectID, objID)   \
    F(float, bonusStat, bonusStat)

#define TESS_NEST_SPEC(F, D)                                                                   \
    F(int, objectID, objID)                                                                    \
    D(diceEggCount, eggCountRate, "[Error] NestSpec 알 갯수 확률 주사위 구성 실패  {0} - {1}") \
    D(diceEggResult, result, "[Error] NestSpec 확률주사위 구성 실패 {0} - {1}")

#define TESS_EGG_MERGE_SPEC(F, D) \
    F(int, objectID, objID)       \
    D(diceResult, result, "[Error] EggMergeSpec 확률주사위 구성 실패 {0} - {1}")

#define TESS_CHEST_SPEC(F, D)                                                               \
    F(int, objectID, chestID)                                                               \
    F(ChestType, chestType, category)                                                       \
    F(CurrencyType, unlockCurrencyType, unlockCurrencyType)                                 \
    F(int, unlockPrice, unlockPrice)                                                        \
    F(int, fixedCount, fixedCount)                                                          \
    D(diceFixed, fixedResult, "[Error] ChestSpec 고정 보상 확률주사위 구성 실패 {0} - {1}") \
    F(bool, isRandomChest, isRandom)                                                        \
    F(int, minCount, minCount)                                                              \
    F(int, maxCount, maxCount)                                                              \
    D(diceResult, result, "[Error] ChestSpec 랜듬 보상 확률주사위 구성 실패 {0} - {1}")

// Members of a record: every value starts at zero (an enum at its value 0), every dice empty.
#define TESS_SPEC_MEMBER(type, field, column) type field{};
#define TESS_SPEC_DICE_MEMBER(field, column, error) Dice field;
#define TESS_SPEC_ROW_DECLARATION(record, row, fields) struct row;
