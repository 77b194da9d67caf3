#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/DataEnums.h"
#include "data/tables/RowSchema.h"

// Fixed facts of the game that the content must agree with.
namespace datacheck {

enum class FieldKind { Int, Bool, Number, Text, List, Record };

struct FieldDef {
    std::string_view list;
    std::string_view field;
    FieldKind kind;
};

template <class T>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return FieldKind::Int;
    else if constexpr (std::is_floating_point_v<T>)
        return FieldKind::Number;
    else
        return FieldKind::Text;
}

// Every row field of the design document, list by list: the game's own row schema.
#define DATACHECK_RAW_FIELD(list, type, name) FieldDef{#list, #name, KindOf<type>()},
#define DATACHECK_RAW_LIST_FIELDS(Type, list, FIELDS) FIELDS(DATACHECK_RAW_FIELD, list)
inline constexpr std::array kRawFields = {TESS_RAW_LISTS(DATACHECK_RAW_LIST_FIELDS)};
#undef DATACHECK_RAW_LIST_FIELDS
#undef DATACHECK_RAW_FIELD

// Fields of the starting saves in their written order, by file and record.
inline constexpr std::array kSaveFields = {
    FieldDef{"userdata", "isNewUser", FieldKind::Bool},
    FieldDef{"userdata", "level", FieldKind::Int},
    FieldDef{"userdata", "_missionlevel", FieldKind::Int},
    FieldDef{"userdata", "_coin", FieldKind::Int},
    FieldDef{"userdata", "_pearl", FieldKind::Int},
    FieldDef{"userdata", "_diamond", FieldKind::Int},
    FieldDef{"userdata", "newmembertime", FieldKind::Int},
    FieldDef{"userdata", "playingTime", FieldKind::Int},
    FieldDef{"userdata", "bgmOn", FieldKind::Bool},
    FieldDef{"userdata", "sfxOn", FieldKind::Bool},
    FieldDef{"campdata", "listCells", FieldKind::List},
    FieldDef{"campdata", "_listMissionData", FieldKind::List},
    FieldDef{"campdata", "_listUserUnlockAreas", FieldKind::List},
    FieldDef{"campdata.listCells", "areaid", FieldKind::Int},
    FieldDef{"campdata.listCells", "x", FieldKind::Int},
    FieldDef{"campdata.listCells", "y", FieldKind::Int},
    FieldDef{"campdata.listCells", "isdisabled", FieldKind::Bool},
    FieldDef{"campdata.listCells", "isdummy", FieldKind::Bool},
    FieldDef{"campdata.listCells", "isRequiredHeal", FieldKind::Bool},
    FieldDef{"campdata.listCells", "intRequiredHeal", FieldKind::Int},
    FieldDef{"campdata.listCells", "intCurrentHeal", FieldKind::Int},
    FieldDef{"campdata.listCells", "isMissionCell", FieldKind::Bool},
    FieldDef{"campdata._listMissionData", "uid", FieldKind::Int},
    FieldDef{"campdata._listMissionData", "type", FieldKind::Int},
    FieldDef{"campdata._listMissionData", "goalType", FieldKind::Int},
    FieldDef{"campdata._listMissionData", "goalLevel", FieldKind::Int},
    FieldDef{"campdata._listUserUnlockAreas", "areaid", FieldKind::Int},
    FieldDef{"campobj", "listObjects", FieldKind::List},
    FieldDef{"campobj.listObjects", "uid", FieldKind::Int},
    FieldDef{"campobj.listObjects", "objectID", FieldKind::Int},
    FieldDef{"campobj.listObjects", "x", FieldKind::Int},
    FieldDef{"campobj.listObjects", "y", FieldKind::Int},
    FieldDef{"campobj.listObjects", "locked", FieldKind::Bool},
    FieldDef{"campobj.listObjects", "harvestData", FieldKind::Record},
    FieldDef{"campobj.listObjects", "chargeData", FieldKind::Record},
    FieldDef{"campobj.listObjects", "spawnData", FieldKind::Record},
    FieldDef{"campobj.listObjects", "consumeData", FieldKind::Record},
    FieldDef{"campobj.listObjects", "questData", FieldKind::Record},
    FieldDef{"campobj.listObjects.harvestData", "remainHarvestCount", FieldKind::Int},
    FieldDef{"campobj.listObjects.chargeData", "chargedItems", FieldKind::List},
    FieldDef{"campobj.listObjects.chargeData", "remainChargeableCount", FieldKind::Int},
    FieldDef{"campobj.listObjects.chargeData", "chargeStarTime", FieldKind::Int},
    FieldDef{"campobj.listObjects.spawnData", "remainSpawnCount", FieldKind::Int},
    FieldDef{"campobj.listObjects.consumeData", "remainConsumeCount", FieldKind::Int},
    FieldDef{"campobj.listObjects.questData", "qid", FieldKind::Int},
    FieldDef{"campobj.listObjects.questData", "progress", FieldKind::Int},
    FieldDef{"campcreature", "listCreatures", FieldKind::List},
    FieldDef{"campcreature.listCreatures", "uid", FieldKind::Int},
    FieldDef{"campcreature.listCreatures", "creatureID", FieldKind::Int},
    FieldDef{"campcreature.listCreatures", "_stamina", FieldKind::Int},
    FieldDef{"campcreature.listCreatures", "awakeTimeInTicks", FieldKind::Text},
    FieldDef{"campcreature.listCreatures", "houseUID", FieldKind::Int},
    FieldDef{"campcreature.listCreatures", "sleepDistrubed", FieldKind::Int},
    FieldDef{"discover", "listDiscovered", FieldKind::List},
    FieldDef{"userbehaviour", "seqCreature", FieldKind::Int},
    FieldDef{"userbehaviour", "seqHouse", FieldKind::Int},
    FieldDef{"userbehaviour", "heavledLandCount", FieldKind::Int},
    FieldDef{"userbehaviour", "questCycleIndex", FieldKind::Int},
    FieldDef{"userbehaviour", "listQuestTypeProgress", FieldKind::List},
    FieldDef{"userbehaviour", "chestIsland", FieldKind::Record},
    FieldDef{"userbehaviour.chestIsland", "activated", FieldKind::Bool},
    FieldDef{"userbehaviour.chestIsland", "chestCycleIndex", FieldKind::Int},
    FieldDef{"userbehaviour.chestIsland", "currentManaReqSequence", FieldKind::Int},
    FieldDef{"userbehaviour.chestIsland", "currentChestID", FieldKind::Int},
    FieldDef{"userbehaviour.chestIsland", "reqMana", FieldKind::Int},
    FieldDef{"userbehaviour.chestIsland", "earnedMana", FieldKind::Int},
    FieldDef{"userbehaviour.chestIsland", "dtLastEarnedTime", FieldKind::Int},
    FieldDef{"keyvaluepair", "listKeyValues", FieldKind::List},
    FieldDef{"keyvaluepair.listKeyValues", "key", FieldKind::Text},
    FieldDef{"keyvaluepair.listKeyValues", "value", FieldKind::Text},
};

// The twenty lists of the design document, in document order.
#define DATACHECK_RAW_LIST(Type, list, FIELDS) std::string_view{#list},
inline constexpr std::array kRawLists = {TESS_RAW_LISTS(DATACHECK_RAW_LIST)};
#undef DATACHECK_RAW_LIST
static_assert(kRawLists.size() == 20);

struct KeyDef {
    std::string_view list;
    std::string_view key;
};

// Lists whose rows are looked up by a key: the key must be unique.
inline constexpr std::array kUniqueKeys = {
    KeyDef{"listObjChain", "chainID"},      KeyDef{"listObjGeneral", "objID"},
    KeyDef{"listHarvest", "objID"},         KeyDef{"listSpawn", "objID"},
    KeyDef{"listCharge", "objID"},          KeyDef{"listConsume", "objID"},
    KeyDef{"listChest", "chestID"},         KeyDef{"listCrtChain", "chainID"},
    KeyDef{"listCrtGeneral", "creatureID"}, KeyDef{"listNest", "objID"},
    KeyDef{"listHouse", "objID"},           KeyDef{"listEgg", "objID"},
    KeyDef{"listLandUnlock", "areaSeq"},    KeyDef{"listQuest", "qid"},
    KeyDef{"listQuestGroupCycle", "id"},    KeyDef{"listManaStoneChestCycle", "id"},
    KeyDef{"listManaStoneSequence", "id"},  KeyDef{"listStringTable", "id"},
};

// The sixteen design tables of the table bundles.
#define DATACHECK_TABLE(Type, name, FIELDS) std::string_view{#name},
inline constexpr std::array kDesignTables = {TESS_TABLE_ROWS(DATACHECK_TABLE)};
#undef DATACHECK_TABLE
static_assert(kDesignTables.size() == 16);

// Texts the framework reads from the string table: OK, CANCEL, RETRY, NETWORK_ERROR.
inline constexpr std::array kFrameworkStringIds = {1, 2, 3, 130000};
// Text of the idle description bar.
inline constexpr int kDescriptionIdleStringId = 510020;

inline constexpr int kObjectIdPrefix = 1000000;
inline constexpr int kCreatureIdPrefix = 2000000;

// The consume types of the game, as the content's numbers.
constexpr int Consume(ConsumeType type) {
    return static_cast<int>(type);
}

inline constexpr int kCreatureHouseChain = 1000;
inline constexpr int kTreeOfLifeChain = 1001;
inline constexpr int kJewelMushroomChain = 1104;
inline constexpr int kForgottenStatueChain = 1020;
inline constexpr int kAncientStatueChain = 1021;
inline constexpr int kManaStoneChain = 2011;
inline constexpr int kQuestStatueLevel = 3;

struct SpecialObject {
    int objectId;
    std::string_view what;
};

// Objects the game makes or names by id.
inline constexpr std::array kSpecialObjects = {
    SpecialObject{1900401, "the chest island"},
    SpecialObject{1200101, "the level-1 life essence orb"},
    SpecialObject{1102003, "the quest statue"},
    SpecialObject{1102101, "the first ancient statue"},
};

struct EggChainName {
    int chain;
    std::string_view name;
};

// The egg chains sold in the egg shop with the names of their chain values.
inline constexpr std::array kShopEggs = {
    EggChainName{5001, "Egg1"}, EggChainName{5002, "Egg2"}, EggChainName{5003, "Egg3"},
    EggChainName{5004, "Egg4"}, EggChainName{5005, "Egg5"}, EggChainName{5006, "Egg6"},
    EggChainName{5007, "Egg7"},
};
inline constexpr int kEggBasePrice = 30;
inline constexpr std::string_view kEggCountKeyPrefix = "eggboughtcount";

// Chains whose chests start locked and must carry a price.
inline constexpr int kLockedChestFirst = 3051;
inline constexpr int kLockedChestLast = 3070;
inline constexpr std::array kPaidChestChains = {3501, 3502};

// Land areas with a meaning of their own.
inline constexpr int kChestIslandArea = 0;
inline constexpr int kMissionArea = 9000;
inline constexpr int kDisabledArea = 9999;
inline constexpr int kPremiumAreaFirst = 10001;
inline constexpr int kPremiumAreaLast = 10003;
inline constexpr int kTreasureArea = 11111;
inline constexpr int kMissionIslandWidth = 10;
inline constexpr int kMissionIslandLength = 10;
// Land coordinates stay small: the board is sized from them.
inline constexpr int kMaxBoardSide = 64;
// Active creatures the game keeps awake; an area must unlock with that many of the strongest.
inline constexpr int kActiveCreatureCount = 15;

inline constexpr int kEnergyNoCell = -999;
inline constexpr int kEnergyCompleteDead = -1;

struct MergeMission {
    int mission;
    int chain;
    int level;
};

// Missions cleared by making an object; later ones by healing the island.
inline constexpr std::array kMergeMissions = {
    MergeMission{1, kTreeOfLifeChain, 1},
    MergeMission{2, kTreeOfLifeChain, 3},
    MergeMission{3, kJewelMushroomChain, 4},
};
inline constexpr int kFirstHealMission = 4;
inline constexpr int kMinimumMissions = 20;
// The mission-6 tutorial points at level-2 trees of life on the island.
inline constexpr MergeMission kTreeTutorialMission{6, kTreeOfLifeChain, 2};
inline constexpr int kMergeCount = 3;

// Quest types 1..14; each has a quest picture of the same number.
inline constexpr int kQuestTypeFirst = static_cast<int>(QuestType::MERGE);
inline constexpr int kQuestTypeLast = static_cast<int>(QuestType::CLEAR_MISSION);

}  // namespace datacheck
