/*
 * Defines the design-table rows as plain data, with no validation of what a row holds. Each row
 * struct except Table_configRow is followed by a TESS_JSON_RECORD that names the struct and its
 * fields, so adding, renaming or removing a field means changing both places. The member
 * initialisers give a freshly made row zeros, false and empty strings.
 */
#pragma once

#include <string>

#include "engine/storage/JsonRecord.h"

// The rows of the sixteen design tables; keys are the field names.

struct Table_ChainSpecRow {
    int id = 0;
    int chainID = 0;
    int totalChainCount = 0;
    bool showChainList = false;
    int strIdChainName = 0;
    std::string skinName;
    // Text here, while Utils works with the ObjectChainType enum, so the value has to be converted
    // before IsEgg or IsNest can take it.
    std::string chainType;
    // A plain int can hold a number that ConsumeType does not define; Utils::IntToConsumeType logs
    // such a value and gives NONE.
    int consumeType = 0;
};
TESS_JSON_RECORD(Table_ChainSpecRow, id, chainID, totalChainCount, showChainList, strIdChainName, skinName,
                 chainType, consumeType)

struct Table_ChestSpecRow {
    int id = 0;
    int chestID = 0;
    int category = 0;
    int unlockCurrencyType = 0;
    int unlockPrice = 0;
    int fixedCount = 0;
    // Held as raw text; the row does not check its form.
    std::string fixedResult;
    bool isRandom = false;
    // Nothing here enforces minCount <= maxCount, so a reader cannot take a valid range for
    // granted.
    int minCount = 0;
    int maxCount = 0;
    std::string result;
};
TESS_JSON_RECORD(Table_ChestSpecRow, id, chestID, category, unlockCurrencyType, unlockPrice, fixedCount,
                 fixedResult, isRandom, minCount, maxCount, result)

struct Table_CreatureChainSpecRow {
    int id = 0;
    int chainID = 0;
    int strIdChainName = 0;
    std::string skinName;
    std::string chainType;
};
TESS_JSON_RECORD(Table_CreatureChainSpecRow, id, chainID, strIdChainName, skinName, chainType)

struct Table_CreatureGeneralSpecRow {
    int id = 0;
    int creatureID = 0;
    int strIdName = 0;
    int strIdDesc = 0;
    int rarity = 0;
    int maxStamina = 0;
    int initStamina = 0;
    int power = 0;
    float moveSpeed = 0.0f;
    float harvestSpeed = 0.0f;
    float recoverySpeed = 0.0f;
    bool dimensionable = false;
    // Independent of the flag above: a price of 0 does not mean that dimensionable is false, nor
    // the reverse.
    int dimensionPrice = 0;
};
TESS_JSON_RECORD(Table_CreatureGeneralSpecRow, id, creatureID, strIdName, strIdDesc, rarity, maxStamina,
                 initStamina, power, moveSpeed, harvestSpeed, recoverySpeed, dimensionable, dimensionPrice)

struct Table_LandDataRow {
    int id = 0;
    int coordX = 0;
    int coordY = 0;
    // Table_LandUnlockDataRow has a field of the same name, but neither struct ties the two, so a
    // value here may have no row there.
    int areaSeq = 0;
    int unlockEnergy = 0;
    int objectID = 0;
    // An int in spite of its name; storing it in a bool would merge all nonzero values.
    int isCoveredBy = 0;
};
TESS_JSON_RECORD(Table_LandDataRow, id, coordX, coordY, areaSeq, unlockEnergy, objectID, isCoveredBy)

struct Table_LandUnlockDataRow {
    int id = 0;
    int areaSeq = 0;
    int requiredPower = 0;
};
TESS_JSON_RECORD(Table_LandUnlockDataRow, id, areaSeq, requiredPower)

struct Table_MissionDataRow {
    int id = 0;
    int index = 0;
    int missionKeyMissionNumber = 0;
    int x = 0;
    int y = 0;
    int energy = 0;
    int objectID = 0;
    int isCoveredBy = 0;
};
TESS_JSON_RECORD(Table_MissionDataRow, id, index, missionKeyMissionNumber, x, y, energy, objectID,
                 isCoveredBy)

struct Table_ObjectConsumableSpecRow {
    int id = 0;
    int objID = 0;
    std::string objName;
    int amount = 0;
    int orbSplitCount = 0;
};
TESS_JSON_RECORD(Table_ObjectConsumableSpecRow, id, objID, objName, amount, orbSplitCount)

struct Table_ObjectEggMergeSpecRow {
    int id = 0;
    int objID = 0;
    // Text, whereas Table_ObjectGeneralSpecRow::mergeResult is a number, so code written for one
    // cannot read the other.
    std::string result;
};
TESS_JSON_RECORD(Table_ObjectEggMergeSpecRow, id, objID, result)

struct Table_ObjectGeneralSpecRow {
    int id = 0;
    int objID = 0;
    int strIdObjName = 0;
    int strIdObjectLvName = 0;
    int strIdDesc = 0;
    int rarity = 0;
    // A raw int: cast to SizeType, a value without an entry in the size table ends up as 1 by 1 in
    // Utils::SizeTypeToVector2.
    int sizeType = 0;
    int mergeResult = 0;
    // Text, not a number, so it needs parsing before any arithmetic.
    std::string bonusRate;
    std::string bonusResult;
    int extraReward = 0;
    int sellPrice = 0;
    bool sellConfirm = false;
    int dimensionPrice = 0;
    bool dimensionable = false;
    // The flags stand apart from the harvest and spawn tables; setting one here does not ensure
    // that a matching row exists there.
    bool harvestable = false;
    bool farmable = false;
    bool spawnable = false;
    std::string chestIndex;
    int chestIslandChestType = 0;
};
TESS_JSON_RECORD(Table_ObjectGeneralSpecRow, id, objID, strIdObjName, strIdObjectLvName, strIdDesc, rarity,
                 sizeType, mergeResult, bonusRate, bonusResult, extraReward, sellPrice, sellConfirm,
                 dimensionPrice, dimensionable, harvestable, farmable, spawnable, chestIndex,
                 chestIslandChestType)

struct Table_ObjectHarvestSpecRow {
    int id = 0;
    int objID = 0;
    int concurrentHarvestCnt = 0;
    // Holds whole numbers, while harvestTime can carry a fraction.
    int cooltime = 0;
    float harvestTime = 0.0f;
    std::string result;
    int harvestLimit = 0;
};
TESS_JSON_RECORD(Table_ObjectHarvestSpecRow, id, objID, concurrentHarvestCnt, cooltime, harvestTime, result,
                 harvestLimit)

struct Table_ObjectHouseSpecRow {
    int id = 0;
    int objID = 0;
    float bonusStat = 0.0f;
};
TESS_JSON_RECORD(Table_ObjectHouseSpecRow, id, objID, bonusStat)

struct Table_ObjectNestSpecRow {
    int id = 0;
    int objID = 0;
    std::string eggCountRate;
    std::string result;
};
TESS_JSON_RECORD(Table_ObjectNestSpecRow, id, objID, eggCountRate, result)

struct Table_ObjectSpawnSpecRow {
    int id = 0;
    int objID = 0;
    int minTime = 0;
    int maxTime = 0;
    std::string result;
    int spawnLimit = 0;
};
TESS_JSON_RECORD(Table_ObjectSpawnSpecRow, id, objID, minTime, maxTime, result, spawnLimit)

struct Table_ObjectTapSpecRow {
    int id = 0;
    int objID = 0;
    int maxChargeCount = 0;
    int minTime = 0;
    int maxTime = 0;
    std::string result;
    int tapLimit = 0;
};
TESS_JSON_RECORD(Table_ObjectTapSpecRow, id, objID, maxChargeCount, minTime, maxTime, result, tapLimit)

struct Table_stringTableRow {
    int id = 0;
    std::string English;
    std::string Korean;

    // Static members belong to the type and not to a row, which is why the record list below names
    // just id, English and Korean.
    static constexpr int OK = 1;
    static constexpr int CANCEL = 2;
    static constexpr int RETRY = 3;
    static constexpr int NETWORK_ERROR = 130000;

    // The English text, whatever the display language.
    std::string GetLocalString() const;
};
TESS_JSON_RECORD(Table_stringTableRow, id, English, Korean)

// Holder of two frame constants that nothing reads.
struct Table_configRow {
    static constexpr int TARGET_FRAME = 1;
    static constexpr int LOW_FRAME = 2;
};
