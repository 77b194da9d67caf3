/*
 * Fixes the integer values that the design data and the code share, and declares the helpers
 * between values and names. Each value is written out, so adding an enumerator in the middle does
 * not shift the others. The name tables are included at the end because they need the complete
 * enumerations.
 */
#pragma once

#include <string>
#include <string_view>

// Shared enumerations of the design data. Values are those of the design document.

enum class SizeType : int { ONE_ONE = 1, TWO_ONE = 2, ONE_TWO = 3, TWO_TWO = 4, THREE_THREE = 5 };

// Must stay without gaps from 0 to CHEST, because IsDefinedConsumeType tests only the two ends.
enum class ConsumeType : int {
    NONE = 0,
    ORB = 1,
    MANA_STONE = 2,
    COIN = 3,
    PEARL = 4,
    DIAMOND = 5,
    NEST = 6,
    CHEST = 7,
};

enum class ChestType : int { NORMAL = 0, FIXED = 1, PEARL = 2, GEM_STONE = 3 };

// Not interchangeable with ConsumeType: COIN is 1 here and 3 there, so a plain cast of
// ConsumeType::COIN would give GEM_STONE.
enum class CurrencyType : int { UNKNOWN = 0, COIN = 1, PEARL = 2, GEM_STONE = 3 };

enum class SkinColorType : int { NORMAL = 0, DEAD = 1, COMPLETE_DEAD = 2 };

// The numbers equal those of the eggs in ObjectChainType: CREATURE_1 and Egg1 are both 5001,
// SP_CREATURE_1 and EggSpecial1 both 5021. A bare number does not tell which of the two is meant.
enum class CreatureChainType : int {
    NONE = 0,
    CREATURE_1 = 5001,
    CREATURE_2 = 5002,
    CREATURE_3 = 5003,
    CREATURE_4 = 5004,
    CREATURE_5 = 5005,
    CREATURE_6 = 5006,
    CREATURE_7 = 5007,
    SP_CREATURE_1 = 5021,
    SP_CREATURE_2 = 5022,
    SP_CREATURE_3 = 5023,
    SP_CREATURE_4 = 5024,
    SP_CREATURE_5 = 5025,
};

enum class QuestType : int {
    NONE = 0,
    MERGE = 1,
    MERGE_5 = 2,
    MERGE_EGG = 3,
    MERGE_CREATURE = 4,
    TAP_NEST = 5,
    CONSUME = 6,
    TAP_COLLECT = 7,
    HARVEST = 8,
    HEAL = 9,
    HEAL_BY_MERGE = 10,
    SPEND_COIN = 11,
    SPEND_PEARL = 12,
    TAP_BUBBLE = 13,
    CLEAR_MISSION = 14,
};

// Each numbered egg lies 1000 below its nest: Egg1 5001 and EggNest1 6001, EggRandom1 5501 and
// EggNestRandom1 6501. The Test_ pair, 9902 and 9903, does not follow this.
enum class ObjectChainType : int {
    NONE = 0,
    CreatureHouse = 1000,
    TreeOfLife = 1001,
    GiantLeaf = 1002,
    PearlClam = 1003,
    ForgottenStatue = 1020,
    AncientStatue = 1021,
    StrangeLotus = 1101,
    StrangeFlower = 1102,
    Cactus = 1103,
    JewelMushroom = 1104,
    FloatingStone = 1105,
    Sinkhole = 1106,
    OreDeposit = 1107,
    DeepSeaCoral = 1108,
    LifeEssence = 2001,
    ManaStone = 2011,
    Pearl = 2021,
    Gemstone = 2031,
    Coin = 2101,
    TreasureChest = 3001,
    PearlChest1 = 3051,
    PearlChest2 = 3052,
    ChestIsland1 = 3101,
    ChestIsland2 = 3102,
    SpecificChest1 = 3201,
    SpecificChest2 = 3202,
    PaidChest1 = 3501,
    PaidChest2 = 3502,
    TreeofLifeMinus1 = 4001,
    TreeofLifeMinus2 = 4002,
    TreeofLifeMinus3 = 4003,
    Bone = 4011,
    BonePile = 4012,
    BoneGrave = 4013,
    MagicalSpore = 4021,
    SporeSeed = 4022,
    ForgottenRuin = 4101,
    Egg1 = 5001,
    Egg2 = 5002,
    Egg3 = 5003,
    Egg4 = 5004,
    Egg5 = 5005,
    Egg6 = 5006,
    Egg7 = 5007,
    EggSpecial1 = 5021,
    EggSpecial2 = 5022,
    EggSpecial3 = 5023,
    EggSpecial4 = 5024,
    EggSpecial5 = 5025,
    EggRandom1 = 5501,
    EggRandom2 = 5502,
    EggRandom3 = 5503,
    EggRandom4 = 5504,
    EggRandom5 = 5505,
    EggNest1 = 6001,
    EggNest2 = 6002,
    EggNest3 = 6003,
    EggNest4 = 6004,
    EggNest5 = 6005,
    EggNest6 = 6006,
    EggNest7 = 6007,
    EggNestSpecial1 = 6021,
    EggNestSpecial2 = 6022,
    EggNestSpecial3 = 6023,
    EggNestSpecial4 = 6024,
    EggNestSpecial5 = 6025,
    EggNestRandom1 = 6501,
    EggNestRandom2 = 6502,
    EggNestRandom3 = 6503,
    EggNestRandom4 = 6504,
    EggNestRandom5 = 6505,
    ChestIsland = 9004,
    Test_CreatureHouse = 9901,
    Test_Egg1 = 9902,
    Test_EggNest1 = 9903,
    Test_BigSize = 9904,
};

// Names of the enumeration values as the game writes them (key/value entries, logs).
// An undefined value gives its decimal text.
std::string ObjectChainTypeName(ObjectChainType type);
// Always writes out: the parsed value, or NONE together with a false result.
bool TryParseObjectChainType(std::string_view name, ObjectChainType& out);
std::string CreatureChainTypeName(CreatureChainType type);
std::string QuestTypeName(QuestType type);
// Takes a plain int so that a number can be tested before it is cast to ConsumeType.
bool IsDefinedConsumeType(int value);

#include "data/DataEnumNames.h"  // IWYU pragma: export
