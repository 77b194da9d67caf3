/*
 * Binds the raw row structs and the container of their lists to JSON by naming their fields, and
 * turns a whole container into text and back. The names given here are also the keys in the text.
 * Reading overwrites a container that the caller owns; RawDataManager hands in a newly built one,
 * so a key absent from the text leaves the defaults of RawRows.h. Both FromJsonText forms take
 * this path and differ only in the report.
 */
#include "data/RawDataContainer.h"

#include "data/GameConst.h"
#include "engine/storage/JsonRecord.h"

// A field added to a row struct has to be named here too, or the conversion knows nothing of it.
// RawDataContainer stands after the rows, since its lists are made of them.
TESS_JSON_RECORD(Raw_ChainSpec, chainID, totalChainCount, showChainList, strIdChainName, skinName,
                 consumeType)
TESS_JSON_RECORD(Raw_ObjectGeneralSpec, objID, strIdObjName, strIdObjectLvName, strIdDesc, rarity, sizeType,
                 mergeResult, bonusRate, bonusResult, extraReward, sellPrice, sellConfirm, dimensionPrice,
                 dimensionable, harvestable, farmable, spawnable, chestId)
TESS_JSON_RECORD(Raw_ObjectHarvestSpec, objID, concurrentHarvestCnt, cooltime, harvestTime, result,
                 harvestLimit)
TESS_JSON_RECORD(Raw_ObjectTapSpec, objID, maxChargeCount, minTime, maxTime, result, tapLimit)
TESS_JSON_RECORD(Raw_ObjectSpawnSpec, objID, minTime, maxTime, result, spawnLimit)
TESS_JSON_RECORD(Raw_ObjectConsumeSpec, objID, amount, orbSplitCount)
TESS_JSON_RECORD(Raw_HouseSpec, objID, bonusStat)
TESS_JSON_RECORD(Raw_NestSpec, objID, eggCountRate, result)
TESS_JSON_RECORD(Raw_EggMergeSpec, objID, result)
TESS_JSON_RECORD(Raw_ChestSpec, chestID, category, unlockCurrencyType, unlockPrice, fixedCount, fixedResult,
                 isRandom, minCount, maxCount, result)
TESS_JSON_RECORD(Raw_CreatureChainSpec, chainID, strIdChainName, skinName)
TESS_JSON_RECORD(Raw_CreatureGeneralSpec, creatureID, strIdName, strIdDesc, rarity, maxStamina, initStamina,
                 power, moveSpeed, harvestSpeed, recoverySpeed, dimensionable, dimensionPrice)
TESS_JSON_RECORD(Raw_MissionData, id, missionKeyMissionNumber, x, y, energy, objectID, isCoveredBy,
                 fixedQuestID, fixedChestContentsID)
TESS_JSON_RECORD(Raw_LandData, id, coordX, coordY, areaSeq, unlockEnergy, objectID, isCoveredBy, fixedQuestID,
                 fixedChestContentsID)
TESS_JSON_RECORD(Raw_LandUnlockData, id, areaSeq, requiredPower)
TESS_JSON_RECORD(Raw_QuestSpec, qid, activated, qType, targetID, targetType, qLv, goalCount, imageID,
                 rewardLv, rate, groupIDs, strIdName, strIdDesc, reqUnlock)
TESS_JSON_RECORD(Raw_QuestGroupCycleSpec, id, groupID)
TESS_JSON_RECORD(Raw_ManaStoneChestCycleSpec, id, chestType)
TESS_JSON_RECORD(Raw_ManaStoneSequenceSpec, id, reqMana)
TESS_JSON_RECORD(Raw_StringTable, id, English, Korean)
TESS_JSON_RECORD(RawDataContainer, listObjChain, listObjGeneral, listHarvest, listSpawn, listCharge,
                 listConsume, listChest, listCrtChain, listCrtGeneral, listNest, listHouse, listEgg,
                 listMission, listLand, listLandUnlock, listQuest, listQuestGroupCycle,
                 listManaStoneChestCycle, listManaStoneSequence, listStringTable)

RawDataContainer::RawDataContainer() : BaseDataContainer(std::string(GameConst::FILENAME_RAW_DATA)) {}

// Inside this override the object has its full type, so the lists named in the record above go
// into the text.
std::string RawDataContainer::ToJsonText() const {
    return engine::ToJsonText(*this);
}

// The result has to be tested before out is used, as RawDataManager does.
bool RawDataContainer::FromJsonText(const std::string& text, RawDataContainer& out) {
    return engine::OverwriteFromJsonText(text, out);
}

// Passes the caller's report on to the reader together with the text.
bool RawDataContainer::FromJsonText(const std::string& text, RawDataContainer& out,
                                    engine::JsonReadReport& report) {
    return engine::OverwriteFromJsonText(text, out, report);
}
