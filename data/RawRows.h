/*
 * Plain value types between the JSON text and the game's parsed specs: the records in
 * RawDataContainer.cpp fill them, and the Parse functions called from SpecManager turn many of
 * them into specs. Nothing is checked at this level. Ids that tie rows together are bare numbers,
 * and SpecManager resolves them while it builds its tables.
 */
#pragma once

#include <string>

// Rows of the design document "rawdata", one struct per list. Field names are the document's keys; an
// absent key reads 0, false or an empty text.

struct Raw_ChainSpec {
    // SpecManager searches for this with the chain number that Utils::ParseObjectID takes out of
    // an object's objID.
    int chainID = 0;
    int totalChainCount = 0;
    bool showChainList = false;
    int strIdChainName = 0;
    std::string skinName;
    int consumeType = 0;
};

struct Raw_ObjectGeneralSpec {
    // Carries chain and level in one number; an object whose chain has no Raw_ChainSpec row is
    // left out of the catalogue.
    int objID = 0;
    int strIdObjName = 0;
    int strIdObjectLvName = 0;
    int strIdDesc = 0;
    int rarity = 0;
    int sizeType = 0;
    int mergeResult = 0;
    // Still text here; if ObjectSpec::Parse cannot read it, the whole row is skipped.
    std::string bonusRate;
    std::string bonusResult;
    int extraReward = 0;
    int sellPrice = 0;
    bool sellConfirm = false;
    int dimensionPrice = 0;
    bool dimensionable = false;
    bool harvestable = false;
    bool farmable = false;
    bool spawnable = false;
    // Text, unlike the int chestID of Raw_ChestSpec, and a bad value also costs the whole row.
    std::string chestId;
};

struct Raw_ObjectHarvestSpec {
    int objID = 0;
    int concurrentHarvestCnt = 0;
    int cooltime = 0;
    float harvestTime = 0.0f;
    std::string result;
    int harvestLimit = 0;
};

struct Raw_ObjectTapSpec {
    int objID = 0;
    int maxChargeCount = 0;
    int minTime = 0;
    int maxTime = 0;
    std::string result;
    int tapLimit = 0;
};

struct Raw_ObjectSpawnSpec {
    int objID = 0;
    int minTime = 0;
    int maxTime = 0;
    std::string result;
    int spawnLimit = 0;
};

struct Raw_ObjectConsumeSpec {
    int objID = 0;
    int amount = 0;
    int orbSplitCount = 0;
};

struct Raw_HouseSpec {
    int objID = 0;
    float bonusStat = 0.0f;
};

struct Raw_NestSpec {
    int objID = 0;
    std::string eggCountRate;
    std::string result;
};

struct Raw_EggMergeSpec {
    int objID = 0;
    std::string result;
};

struct Raw_ChestSpec {
    int chestID = 0;
    int category = 0;
    int unlockCurrencyType = 0;
    int unlockPrice = 0;
    int fixedCount = 0;
    std::string fixedResult;
    bool isRandom = false;
    int minCount = 0;
    int maxCount = 0;
    std::string result;
};

struct Raw_CreatureChainSpec {
    // Searched for with the chain number from Utils::ParseCreatureID; a creature without its chain
    // row ends the creature table.
    int chainID = 0;
    int strIdChainName = 0;
    std::string skinName;
};

struct Raw_CreatureGeneralSpec {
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
    int dimensionPrice = 0;
};

struct Raw_MissionData {
    int id = 0;
    // Groups the rows: neighbours with the same number become the cells of one MissionSpec.
    int missionKeyMissionNumber = 0;
    int x = 0;
    int y = 0;
    int energy = 0;
    int objectID = 0;
    int isCoveredBy = 0;
    int fixedQuestID = 0;
    int fixedChestContentsID = 0;
};

struct Raw_LandData {
    int id = 0;
    int coordX = 0;
    int coordY = 0;
    int areaSeq = 0;
    int unlockEnergy = 0;
    int objectID = 0;
    int isCoveredBy = 0;
    int fixedQuestID = 0;
    int fixedChestContentsID = 0;
};

struct Raw_LandUnlockData {
    int id = 0;
    int areaSeq = 0;
    int requiredPower = 0;
};

struct Raw_QuestSpec {
    int qid = 0;
    // False keeps the quest out of the group lists, though it can still be found by its qid.
    bool activated = false;
    int qType = 0;
    int targetID = 0;
    int targetType = 0;
    int qLv = 0;
    int goalCount = 0;
    int imageID = 0;
    int rewardLv = 0;
    int rate = 0;
    std::string groupIDs;
    int strIdName = 0;
    int strIdDesc = 0;
    int reqUnlock = 0;
};

struct Raw_QuestGroupCycleSpec {
    int id = 0;
    int groupID = 0;
};

struct Raw_ManaStoneChestCycleSpec {
    int id = 0;
    int chestType = 0;
};

struct Raw_ManaStoneSequenceSpec {
    int id = 0;
    int reqMana = 0;
};

struct Raw_StringTable {
    int id = 0;
    // Also serves as the text for each language setting other than Korean.
    std::string English;
    std::string Korean;
};
