/*
 * Holds macro lists from which row code is generated, so a field added to one list reaches each
 * expansion of it. An outer list calls L with a struct, a key or table name and the name of a
 * field-list macro; L can then run that macro with a callback F, which emits one piece of code per
 * field. X is a spare argument handed on to F, and the two field callbacks at the end ignore it.
 * Several table lists nest a raw list, so editing the raw one changes both rows, while others
 * repeat the fields and need their own edit.
 */
#pragma once

// The fields of every design row, written once. Each list macro calls F(X, type, name) for its fields in
// row order; the row structs, their JSON records and the content validator's field table are made from
// them. Field names are the keys of the files.

// The twenty lists of the design document "rawdata", in document order: L(row struct, list key, fields).
#define TESS_RAW_LISTS(L)                                                                         \
    L(Raw_ChainSpec, listObjChain, TESS_RAW_CHAIN_SPEC)                                           \
    L(Raw_ObjectGeneralSpec, listObjGeneral, TESS_RAW_OBJECT_GENERAL_SPEC)                        \
    L(Raw_ObjectHarvestSpec, listHarvest, TESS_RAW_OBJECT_HARVEST_SPEC)                           \
    L(Raw_ObjectSpawnSpec, listSpawn, TESS_RAW_OBJECT_SPAWN_SPEC)                                 \
    L(Raw_ObjectTapSpec, listCharge, TESS_RAW_OBJECT_TAP_SPEC)                                    \
    L(Raw_ObjectConsumeSpec, listConsume, TESS_RAW_OBJECT_CONSUME_SPEC)                           \
    L(Raw_ChestSpec, listChest, TESS_RAW_CHEST_SPEC)                                              \
    L(Raw_CreatureChainSpec, listCrtChain, TESS_RAW_CREATURE_CHAIN_SPEC)                          \
    L(Raw_CreatureGeneralSpec, listCrtGeneral, TESS_RAW_CREATURE_GENERAL_SPEC)                    \
    L(Raw_NestSpec, listNest, TESS_RAW_NEST_SPEC)                                                 \
    L(Raw_HouseSpec, listHouse, TESS_RAW_HOUSE_SPEC)                                              \
    L(Raw_EggMergeSpec, listEgg, TESS_RAW_EGG_MERGE_SPEC)                                         \
    L(Raw_MissionData, listMission, TESS_RAW_MISSION_DATA)                                        \
    L(Raw_LandData, listLand, TESS_RAW_LAND_DATA)                                                 \
    L(Raw_LandUnlockData, listLandUnlock, TESS_RAW_LAND_UNLOCK_DATA)                              \
    L(Raw_QuestSpec, listQuest, TESS_RAW_QUEST_SPEC)                                              \
    L(Raw_QuestGroupCycleSpec, listQuestGroupCycle, TESS_RAW_QUEST_GROUP_CYCLE_SPEC)              \
    L(Raw_ManaStoneChestCycleSpec, listManaStoneChestCycle, TESS_RAW_MANA_STONE_CHEST_CYCLE_SPEC) \
    L(Raw_ManaStoneSequenceSpec, listManaStoneSequence, TESS_RAW_MANA_STONE_SEQUENCE_SPEC)        \
    L(Raw_StringTable, listStringTable, TESS_RAW_STRING_TABLE)

// Run with TESS_ROW_MEMBER this gives "int chainID{}; int totalChainCount{};" and so on; with
// TESS_ROW_COMMA_NAME it gives ", chainID, totalChainCount" and so on. The table list repeats
// these fields, so a change here does not reach it.
#define TESS_RAW_CHAIN_SPEC(F, X) \
    F(X, int, chainID)            \
    F(X, int, totalChainCount)    \
    F(X, bool, showChainList)     \
    F(X, int, strIdChainName)     \
    F(X, std::string, skinName)   \
    F(X, int, consumeType)

// The table row shares the first seventeen fields but not chestId, which is why its list is
// written out rather than nested. bonusRate and bonusResult are carried as plain text, and their
// users have to parse them.
#define TESS_RAW_OBJECT_GENERAL_SPEC(F, X) \
    F(X, int, objID)                       \
    F(X, int, strIdObjName)                \
    F(X, int, strIdObjectLvName)           \
    F(X, int, strIdDesc)                   \
    F(X, int, rarity)                      \
    F(X, int, sizeType)                    \
    F(X, int, mergeResult)                 \
    F(X, std::string, bonusRate)           \
    F(X, std::string, bonusResult)         \
    F(X, int, extraReward)                 \
    F(X, int, sellPrice)                   \
    F(X, bool, sellConfirm)                \
    F(X, int, dimensionPrice)              \
    F(X, bool, dimensionable)              \
    F(X, bool, harvestable)                \
    F(X, bool, farmable)                   \
    F(X, bool, spawnable)                  \
    F(X, std::string, chestId)

// TESS_TABLE_OBJECT_HARVEST_SPEC puts an id in front of these fields, so a field called id added
// here would be declared twice in the table row. cooltime is a whole number while harvestTime
// keeps fractions.
#define TESS_RAW_OBJECT_HARVEST_SPEC(F, X) \
    F(X, int, objID)                       \
    F(X, int, concurrentHarvestCnt)        \
    F(X, int, cooltime)                    \
    F(X, float, harvestTime)               \
    F(X, std::string, result)              \
    F(X, int, harvestLimit)

// minTime and maxTime are independent fields; nothing in the row keeps the first at or below the
// second.
#define TESS_RAW_OBJECT_SPAWN_SPEC(F, X) \
    F(X, int, objID)                     \
    F(X, int, minTime)                   \
    F(X, int, maxTime)                   \
    F(X, std::string, result)            \
    F(X, int, spawnLimit)

// The document stores these rows under listCharge, not under a key built from the struct name.
// They match the spawn rows except for the added maxChargeCount and for tapLimit in place of
// spawnLimit, so the two structs are not interchangeable.
#define TESS_RAW_OBJECT_TAP_SPEC(F, X) \
    F(X, int, objID)                   \
    F(X, int, maxChargeCount)          \
    F(X, int, minTime)                 \
    F(X, int, maxTime)                 \
    F(X, std::string, result)          \
    F(X, int, tapLimit)

// The table row has objName between objID and amount, so it cannot nest this list.
#define TESS_RAW_OBJECT_CONSUME_SPEC(F, X) \
    F(X, int, objID)                       \
    F(X, int, amount)                      \
    F(X, int, orbSplitCount)

// chestID is an int here, while chestId in the object rows is text and spelled differently; code
// that compares the two has to convert first.
#define TESS_RAW_CHEST_SPEC(F, X)  \
    F(X, int, chestID)             \
    F(X, int, category)            \
    F(X, int, unlockCurrencyType)  \
    F(X, int, unlockPrice)         \
    F(X, int, fixedCount)          \
    F(X, std::string, fixedResult) \
    F(X, bool, isRandom)           \
    F(X, int, minCount)            \
    F(X, int, maxCount)            \
    F(X, std::string, result)

// Shares three names with the object chain rows but has no totalChainCount, showChainList or
// consumeType, so code written for one chain row does not fit the other unchanged.
#define TESS_RAW_CREATURE_CHAIN_SPEC(F, X) \
    F(X, int, chainID)                     \
    F(X, int, strIdChainName)              \
    F(X, std::string, skinName)

// The three speeds are floats; stamina and power are whole numbers. dimensionable stands before
// dimensionPrice, the reverse of the object rows, which matters to anything that goes by position.
#define TESS_RAW_CREATURE_GENERAL_SPEC(F, X) \
    F(X, int, creatureID)                    \
    F(X, int, strIdName)                     \
    F(X, int, strIdDesc)                     \
    F(X, int, rarity)                        \
    F(X, int, maxStamina)                    \
    F(X, int, initStamina)                   \
    F(X, int, power)                         \
    F(X, float, moveSpeed)                   \
    F(X, float, harvestSpeed)                \
    F(X, float, recoverySpeed)               \
    F(X, bool, dimensionable)                \
    F(X, int, dimensionPrice)

// Both eggCountRate and result are text, so a malformed entry passes through the row and shows up
// only where it is parsed.
#define TESS_RAW_NEST_SPEC(F, X)    \
    F(X, int, objID)                \
    F(X, std::string, eggCountRate) \
    F(X, std::string, result)

// With TESS_ROW_COMMA_NAME this becomes ", objID, bonusStat", the shortest way to check the record
// macros by hand.
#define TESS_RAW_HOUSE_SPEC(F, X) \
    F(X, int, objID)              \
    F(X, float, bonusStat)

// Stored under listEgg in the document and nested in the ObjectEggMergeSpec table row.
#define TESS_RAW_EGG_MERGE_SPEC(F, X) \
    F(X, int, objID)                  \
    F(X, std::string, result)

// The field x is distinct from the parameter X because macro names are case-sensitive; a field
// spelled X or F would be replaced by the argument.
#define TESS_RAW_MISSION_DATA(F, X)    \
    F(X, int, id)                      \
    F(X, int, missionKeyMissionNumber) \
    F(X, int, x)                       \
    F(X, int, y)                       \
    F(X, int, energy)                  \
    F(X, int, objectID)                \
    F(X, int, isCoveredBy)             \
    F(X, int, fixedQuestID)            \
    F(X, int, fixedChestContentsID)

// Ends with the same four fields as the mission rows but names its position coordX and coordY and
// its cost unlockEnergy, so shared code cannot use one set of member names for both.
#define TESS_RAW_LAND_DATA(F, X) \
    F(X, int, id)                \
    F(X, int, coordX)            \
    F(X, int, coordY)            \
    F(X, int, areaSeq)           \
    F(X, int, unlockEnergy)      \
    F(X, int, objectID)          \
    F(X, int, isCoveredBy)       \
    F(X, int, fixedQuestID)      \
    F(X, int, fixedChestContentsID)

// Already begins with an id, so the table list reuses it without adding one.
#define TESS_RAW_LAND_UNLOCK_DATA(F, X) \
    F(X, int, id)                       \
    F(X, int, areaSeq)                  \
    F(X, int, requiredPower)

// This list and the three after it have no table counterpart, which accounts for twenty raw lists
// against sixteen tables. An absent activated reads false, just like one written as false.
// groupIDs is text, whereas groupID in the next list is a single int.
#define TESS_RAW_QUEST_SPEC(F, X) \
    F(X, int, qid)                \
    F(X, bool, activated)         \
    F(X, int, qType)              \
    F(X, int, targetID)           \
    F(X, int, targetType)         \
    F(X, int, qLv)                \
    F(X, int, goalCount)          \
    F(X, int, imageID)            \
    F(X, int, rewardLv)           \
    F(X, int, rate)               \
    F(X, std::string, groupIDs)   \
    F(X, int, strIdName)          \
    F(X, int, strIdDesc)          \
    F(X, int, reqUnlock)

// The id belongs to the cycle row itself; groupID is a separate value, so the two must not be
// swapped in lookups.
#define TESS_RAW_QUEST_GROUP_CYCLE_SPEC(F, X) \
    F(X, int, id)                             \
    F(X, int, groupID)

// chestType is a plain int without a range check in the row, so an unknown value arrives
// unchanged.
#define TESS_RAW_MANA_STONE_CHEST_CYCLE_SPEC(F, X) \
    F(X, int, id)                                  \
    F(X, int, chestType)

// A missing reqMana reads 0, the same as a written 0.
#define TESS_RAW_MANA_STONE_SEQUENCE_SPEC(F, X) \
    F(X, int, id)                               \
    F(X, int, reqMana)

// Each language is a column whose member name is also its key, capital letter included. Adding one
// here adds it to the stringTable row as well.
#define TESS_RAW_STRING_TABLE(F, X) \
    F(X, int, id)                   \
    F(X, std::string, English)      \
    F(X, std::string, Korean)

// The sixteen design tables of the table bundles: L(row struct, table name, fields). Most are the rows of the
// design document with the table's own id in front.
#define TESS_TABLE_ROWS(L)                                                                    \
    L(Table_ChainSpecRow, ChainSpec, TESS_TABLE_CHAIN_SPEC)                                   \
    L(Table_ChestSpecRow, ChestSpec, TESS_TABLE_CHEST_SPEC)                                   \
    L(Table_CreatureChainSpecRow, CreatureChainSpec, TESS_TABLE_CREATURE_CHAIN_SPEC)          \
    L(Table_CreatureGeneralSpecRow, CreatureGeneralSpec, TESS_TABLE_CREATURE_GENERAL_SPEC)    \
    L(Table_LandDataRow, LandData, TESS_TABLE_LAND_DATA)                                      \
    L(Table_LandUnlockDataRow, LandUnlockData, TESS_TABLE_LAND_UNLOCK_DATA)                   \
    L(Table_MissionDataRow, MissionData, TESS_TABLE_MISSION_DATA)                             \
    L(Table_ObjectConsumableSpecRow, ObjectConsumableSpec, TESS_TABLE_OBJECT_CONSUMABLE_SPEC) \
    L(Table_ObjectEggMergeSpecRow, ObjectEggMergeSpec, TESS_TABLE_OBJECT_EGG_MERGE_SPEC)      \
    L(Table_ObjectGeneralSpecRow, ObjectGeneralSpec, TESS_TABLE_OBJECT_GENERAL_SPEC)          \
    L(Table_ObjectHarvestSpecRow, ObjectHarvestSpec, TESS_TABLE_OBJECT_HARVEST_SPEC)          \
    L(Table_ObjectHouseSpecRow, ObjectHouseSpec, TESS_TABLE_OBJECT_HOUSE_SPEC)                \
    L(Table_ObjectNestSpecRow, ObjectNestSpec, TESS_TABLE_OBJECT_NEST_SPEC)                   \
    L(Table_ObjectSpawnSpecRow, ObjectSpawnSpec, TESS_TABLE_OBJECT_SPAWN_SPEC)                \
    L(Table_ObjectTapSpecRow, ObjectTapSpec, TESS_TABLE_OBJECT_TAP_SPEC)                      \
    L(Table_stringTableRow, stringTable, TESS_TABLE_STRING_TABLE)

// Repeats the raw chain fields because chainType sits between skinName and consumeType, where
// nesting could not put it.
#define TESS_TABLE_CHAIN_SPEC(F, X) \
    F(X, int, id)                   \
    F(X, int, chainID)              \
    F(X, int, totalChainCount)      \
    F(X, bool, showChainList)       \
    F(X, int, strIdChainName)       \
    F(X, std::string, skinName)     \
    F(X, std::string, chainType)    \
    F(X, int, consumeType)

// The nested macro expands when the result is scanned again, giving eleven fields: id, then the
// ten of the raw chest row.
#define TESS_TABLE_CHEST_SPEC(F, X) F(X, int, id) TESS_RAW_CHEST_SPEC(F, X)

// Here chainType comes last, unlike in the object chain table.
#define TESS_TABLE_CREATURE_CHAIN_SPEC(F, X) \
    F(X, int, id)                            \
    F(X, int, chainID)                       \
    F(X, int, strIdChainName)                \
    F(X, std::string, skinName)              \
    F(X, std::string, chainType)

// Thirteen fields: id plus the twelve raw ones. creatureID stays a separate value from id.
#define TESS_TABLE_CREATURE_GENERAL_SPEC(F, X) F(X, int, id) TESS_RAW_CREATURE_GENERAL_SPEC(F, X)

// Leaves out fixedQuestID and fixedChestContentsID, so code filling a raw row from this one has to
// supply them.
#define TESS_TABLE_LAND_DATA(F, X) \
    F(X, int, id)                  \
    F(X, int, coordX)              \
    F(X, int, coordY)              \
    F(X, int, areaSeq)             \
    F(X, int, unlockEnergy)        \
    F(X, int, objectID)            \
    F(X, int, isCoveredBy)

// A plain alias: putting another id in front would declare that member twice.
#define TESS_TABLE_LAND_UNLOCK_DATA(F, X) TESS_RAW_LAND_UNLOCK_DATA(F, X)

// Adds index after id and lacks the two fixed fields of the raw row, so the two lists have to be
// kept in step by hand.
#define TESS_TABLE_MISSION_DATA(F, X)  \
    F(X, int, id)                      \
    F(X, int, index)                   \
    F(X, int, missionKeyMissionNumber) \
    F(X, int, x)                       \
    F(X, int, y)                       \
    F(X, int, energy)                  \
    F(X, int, objectID)                \
    F(X, int, isCoveredBy)

// Includes objName, which the raw consume row has no place for.
#define TESS_TABLE_OBJECT_CONSUMABLE_SPEC(F, X) \
    F(X, int, id)                               \
    F(X, int, objID)                            \
    F(X, std::string, objName)                  \
    F(X, int, amount)                           \
    F(X, int, orbSplitCount)

// Gives id, objID, result; the id in front is the table's own and objID still names the object.
#define TESS_TABLE_OBJECT_EGG_MERGE_SPEC(F, X) F(X, int, id) TESS_RAW_EGG_MERGE_SPEC(F, X)

// Replaces the raw row's chestId with the text chestIndex and the int chestIslandChestType. Any
// other field added to the raw object list has to be repeated here if the table carries it.
#define TESS_TABLE_OBJECT_GENERAL_SPEC(F, X) \
    F(X, int, id)                            \
    F(X, int, objID)                         \
    F(X, int, strIdObjName)                  \
    F(X, int, strIdObjectLvName)             \
    F(X, int, strIdDesc)                     \
    F(X, int, rarity)                        \
    F(X, int, sizeType)                      \
    F(X, int, mergeResult)                   \
    F(X, std::string, bonusRate)             \
    F(X, std::string, bonusResult)           \
    F(X, int, extraReward)                   \
    F(X, int, sellPrice)                     \
    F(X, bool, sellConfirm)                  \
    F(X, int, dimensionPrice)                \
    F(X, bool, dimensionable)                \
    F(X, bool, harvestable)                  \
    F(X, bool, farmable)                     \
    F(X, bool, spawnable)                    \
    F(X, std::string, chestIndex)            \
    F(X, int, chestIslandChestType)

// A change to the raw harvest list changes this row too, so the bundle's table must gain or lose
// the same column.
#define TESS_TABLE_OBJECT_HARVEST_SPEC(F, X) F(X, int, id) TESS_RAW_OBJECT_HARVEST_SPEC(F, X)

#define TESS_TABLE_OBJECT_HOUSE_SPEC(F, X) F(X, int, id) TESS_RAW_HOUSE_SPEC(F, X)

#define TESS_TABLE_OBJECT_NEST_SPEC(F, X) F(X, int, id) TESS_RAW_NEST_SPEC(F, X)

#define TESS_TABLE_OBJECT_SPAWN_SPEC(F, X) F(X, int, id) TESS_RAW_OBJECT_SPAWN_SPEC(F, X)

#define TESS_TABLE_OBJECT_TAP_SPEC(F, X) F(X, int, id) TESS_RAW_OBJECT_TAP_SPEC(F, X)

// The raw row already has its id, so none is put in front.
#define TESS_TABLE_STRING_TABLE(F, X) TESS_RAW_STRING_TABLE(F, X)

// A row member with its zero value: FIELDS(TESS_ROW_MEMBER, ) inside a struct.
#define TESS_ROW_MEMBER(X, type, name) type name{};

// The JSON record of a row struct (TESS_JSON_RECORD of engine/storage/JsonRecord.h) over its field list.
#define TESS_ROW_RECORD(Type, FIELDS) TESS_ROW_APPLY(TESS_JSON_RECORD, (Type FIELDS(TESS_ROW_COMMA_NAME, )))
// The comma leads, so the names can follow a type directly: Raw_HouseSpec becomes "Raw_HouseSpec,
// objID, bonusStat" with no comma left over.
#define TESS_ROW_COMMA_NAME(X, type, name) , name
// args is a whole parenthesised list. It is expanded first and then lands next to the macro name,
// so its commas separate real arguments. Calling the record macro directly would split the
// arguments before the field list had produced its commas.
#define TESS_ROW_APPLY(macro, args) macro args
