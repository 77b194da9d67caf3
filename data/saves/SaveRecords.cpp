/*
 * Ties the save structs to their JSON text and file names. Each TESS_JSON_RECORD line names the
 * fields of one record, with inner records listed ahead of the records that hold them. The
 * constructors hand each container's file name to BaseDataContainer, and SAVE_RECORD_TEXT
 * generates the members that write a container as text and fill one from text. A new saved field
 * therefore needs both its declaration in the struct and its name in the list here.
 */
#include "data/saves/SaveRecords.h"

#include "data/GameConst.h"
#include "engine/storage/JsonRecord.h"

TESS_JSON_RECORD(CampCellData, areaid, x, y, isdisabled, isdummy, isRequiredHeal, intRequiredHeal,
                 intCurrentHeal, isMissionCell)
TESS_JSON_RECORD(CampMissionData, uid, type, goalType, goalLevel)
TESS_JSON_RECORD(CampUserUnlockAreaData, areaid)
TESS_JSON_RECORD(CampObjectHarvestData, remainHarvestCount)
TESS_JSON_RECORD(CampObjectChargeData, chargedItems, remainChargeableCount, chargeStarTime)
TESS_JSON_RECORD(CampObjectSpawnData, remainSpawnCount)
TESS_JSON_RECORD(CampObjectConsumeData, remainConsumeCount)
TESS_JSON_RECORD(CampObjectQuestData, qid, progress)
// A position that is not a whole number is no position: the object goes into a bubble at load.
void TessJsonRecordAfterRead(const engine::Json& json, CampObjectData& record) {
    // Looks at the raw JSON again after the fields were read, because the record alone no longer
    // shows that a value was unusable. A missing key is passed over. One bad coordinate discards
    // both: x of 4 with y of 2.5 leaves x and y at NO_POSITION, so the object is never placed by
    // half a position.
    for (const char* key : {"x", "y"}) {
        auto it = json.find(key);
        int value = 0;
        std::string path;
        if (it != json.end() && !engine::json::ReadValue(*it, value, path)) {
            record.x = record.y = CampObjectData::NO_POSITION;
            return;
        }
    }
}

TESS_JSON_RECORD(CampObjectData, uid, objectID, x, y, locked, harvestData, chargeData, spawnData, consumeData,
                 questData)
TESS_JSON_RECORD(CampDragonData, uid, creatureID, _stamina, awakeTimeInTicks, houseUID, sleepDistrubed)
TESS_JSON_RECORD(QuestProgress, targetID, questLevel)
TESS_JSON_RECORD(QuestTypeProgress, questType, listProgress)
TESS_JSON_RECORD(ChestIslandData, activated, chestCycleIndex, currentManaReqSequence, currentChestID, reqMana,
                 earnedMana, dtLastEarnedTime)
TESS_JSON_RECORD(KeyValuePair, key, value)
TESS_JSON_RECORD(BasicUserDataToSave, isNewUser, level, _missionlevel, _coin, _pearl, _diamond, newmembertime,
                 playingTime, bgmOn, sfxOn)
TESS_JSON_RECORD(DiscoverHistoryDataToSave, listDiscovered)
TESS_JSON_RECORD(UserBehaviourDataToSave, seqCreature, seqHouse, heavledLandCount, questCycleIndex,
                 listQuestTypeProgress, chestIsland)
TESS_JSON_RECORD(KeyValuePairDataToSave, listKeyValues)

TESS_JSON_RECORD(CampUserDataToSave, listCells, _listMissionData, _listUserUnlockAreas)
TESS_JSON_RECORD(CampObjectDataToSave, listObjects)
TESS_JSON_RECORD(CampCreatureDataToSave, listCreatures)

BasicUserDataToSave::BasicUserDataToSave()
    : BaseDataContainer(std::string(GameConst::FILENAME_BASIC_USER_DATA)) {}
CampUserDataToSave::CampUserDataToSave()
    : BaseDataContainer(std::string(GameConst::FILENAME_CAMP_USER_DATA)) {}
CampObjectDataToSave::CampObjectDataToSave()
    : BaseDataContainer(std::string(GameConst::FILENAME_CAMP_OBJECT_DATA)) {}
CampCreatureDataToSave::CampCreatureDataToSave()
    : BaseDataContainer(std::string(GameConst::FILENAME_CAMP_CREATURE_DATA)) {}
DiscoverHistoryDataToSave::DiscoverHistoryDataToSave()
    : BaseDataContainer(std::string(GameConst::FILENAME_DISCOVER_DATA)) {}
UserBehaviourDataToSave::UserBehaviourDataToSave()
    : BaseDataContainer(std::string(GameConst::FILENAME_USER_BEHAVIOUR_DATA)) {}
KeyValuePairDataToSave::KeyValuePairDataToSave()
    : BaseDataContainer(std::string(GameConst::FILENAME_KEYVALUE_PAIR_DATA)) {}

// Generates the three text members of one container. Writing goes by the static type, so for a
// derived class such as KeyValuePairDataContainer only the fields of its ToSave base are written.
// Both readers fill the caller's existing object and pass on the engine's result; the longer one
// also hands over the report. The body is joined by trailing backslashes, so a line comment inside
// it would swallow everything after it.
#define SAVE_RECORD_TEXT(Type)                                                                    \
    void Type::WriteJsonText(engine::JsonWriter& out) const {                                     \
        engine::AppendJsonText(static_cast<const Type&>(*this), out);                             \
    }                                                                                             \
    bool Type::FromJsonText(const std::string& text, Type& out) {                                 \
        return engine::OverwriteFromJsonText(text, out);                                          \
    }                                                                                             \
    bool Type::FromJsonText(const std::string& text, Type& out, engine::JsonReadReport& report) { \
        return engine::OverwriteFromJsonText(text, out, report);                                  \
    }

// Each container needs its line here: the header declares these members, and without a definition
// the program does not link.
SAVE_RECORD_TEXT(BasicUserDataToSave)
SAVE_RECORD_TEXT(CampUserDataToSave)
SAVE_RECORD_TEXT(CampObjectDataToSave)
SAVE_RECORD_TEXT(CampCreatureDataToSave)
SAVE_RECORD_TEXT(DiscoverHistoryDataToSave)
SAVE_RECORD_TEXT(UserBehaviourDataToSave)
SAVE_RECORD_TEXT(KeyValuePairDataToSave)
