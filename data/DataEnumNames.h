/*
 * Pairs each enumerator of three design enumerations with its text in tables fixed at compile
 * time. Each table specializes EnumNames for one enumeration, and data/DataEnums.cpp uses them,
 * through Vornalis::EnumName for value to name and by walking the entries for name to value. This
 * header does not include the enumerations, so they must be declared before it. The compiler does
 * not compare a table with its enumeration, so a new enumerator needs its row added by hand.
 */
#pragma once

#include <string_view>
#include <utility>

#include "framework/EnumNames.h"

// The names of the design enumerations as the game writes them (key/value entries, logs).
// Included at the end of data/DataEnums.h.
namespace Vornalis {

// Read in both directions: ObjectChainTypeName goes from value to name, TryParseObjectChainType
// from name to value. An enumerator without a row would therefore lose its name and could not be
// parsed either. Parsing compares the exact text, including case, and the spelling is not uniform:
// "TreeOfLife" has a capital O, "TreeofLifeMinus1" does not.
template <>
struct EnumNames<ObjectChainType> {
    // The parser returns the first row whose name matches, so names must not repeat. A changed
    // string no longer matches text written earlier under the old name. The views point at string
    // literals, which live as long as the program.
    static constexpr std::pair<std::string_view, ObjectChainType> entries[] = {
        {"NONE", ObjectChainType::NONE},
        {"CreatureHouse", ObjectChainType::CreatureHouse},
        {"TreeOfLife", ObjectChainType::TreeOfLife},
        {"GiantLeaf", ObjectChainType::GiantLeaf},
        {"PearlClam", ObjectChainType::PearlClam},
        {"ForgottenStatue", ObjectChainType::ForgottenStatue},
        {"AncientStatue", ObjectChainType::AncientStatue},
        {"StrangeLotus", ObjectChainType::StrangeLotus},
        {"StrangeFlower", ObjectChainType::StrangeFlower},
        {"Cactus", ObjectChainType::Cactus},
        {"JewelMushroom", ObjectChainType::JewelMushroom},
        {"FloatingStone", ObjectChainType::FloatingStone},
        {"Sinkhole", ObjectChainType::Sinkhole},
        {"OreDeposit", ObjectChainType::OreDeposit},
        {"DeepSeaCoral", ObjectChainType::DeepSeaCoral},
        {"LifeEssence", ObjectChainType::LifeEssence},
        {"ManaStone", ObjectChainType::ManaStone},
        {"Pearl", ObjectChainType::Pearl},
        {"Gemstone", ObjectChainType::Gemstone},
        {"Coin", ObjectChainType::Coin},
        {"TreasureChest", ObjectChainType::TreasureChest},
        {"PearlChest1", ObjectChainType::PearlChest1},
        {"PearlChest2", ObjectChainType::PearlChest2},
        {"ChestIsland1", ObjectChainType::ChestIsland1},
        {"ChestIsland2", ObjectChainType::ChestIsland2},
        {"SpecificChest1", ObjectChainType::SpecificChest1},
        {"SpecificChest2", ObjectChainType::SpecificChest2},
        {"PaidChest1", ObjectChainType::PaidChest1},
        {"PaidChest2", ObjectChainType::PaidChest2},
        {"TreeofLifeMinus1", ObjectChainType::TreeofLifeMinus1},
        {"TreeofLifeMinus2", ObjectChainType::TreeofLifeMinus2},
        {"TreeofLifeMinus3", ObjectChainType::TreeofLifeMinus3},
        {"Bone", ObjectChainType::Bone},
        {"BonePile", ObjectChainType::BonePile},
        {"BoneGrave", ObjectChainType::BoneGrave},
        {"MagicalSpore", ObjectChainType::MagicalSpore},
        {"SporeSeed", ObjectChainType::SporeSeed},
        {"ForgottenRuin", ObjectChainType::ForgottenRuin},
        {"Egg1", ObjectChainType::Egg1},
        {"Egg2", ObjectChainType::Egg2},
        {"Egg3", ObjectChainType::Egg3},
        {"Egg4", ObjectChainType::Egg4},
        {"Egg5", ObjectChainType::Egg5},
        {"Egg6", ObjectChainType::Egg6},
        {"Egg7", ObjectChainType::Egg7},
        {"EggSpecial1", ObjectChainType::EggSpecial1},
        {"EggSpecial2", ObjectChainType::EggSpecial2},
        {"EggSpecial3", ObjectChainType::EggSpecial3},
        {"EggSpecial4", ObjectChainType::EggSpecial4},
        {"EggSpecial5", ObjectChainType::EggSpecial5},
        {"EggRandom1", ObjectChainType::EggRandom1},
        {"EggRandom2", ObjectChainType::EggRandom2},
        {"EggRandom3", ObjectChainType::EggRandom3},
        {"EggRandom4", ObjectChainType::EggRandom4},
        {"EggRandom5", ObjectChainType::EggRandom5},
        {"EggNest1", ObjectChainType::EggNest1},
        {"EggNest2", ObjectChainType::EggNest2},
        {"EggNest3", ObjectChainType::EggNest3},
        {"EggNest4", ObjectChainType::EggNest4},
        {"EggNest5", ObjectChainType::EggNest5},
        {"EggNest6", ObjectChainType::EggNest6},
        {"EggNest7", ObjectChainType::EggNest7},
        {"EggNestSpecial1", ObjectChainType::EggNestSpecial1},
        {"EggNestSpecial2", ObjectChainType::EggNestSpecial2},
        {"EggNestSpecial3", ObjectChainType::EggNestSpecial3},
        {"EggNestSpecial4", ObjectChainType::EggNestSpecial4},
        {"EggNestSpecial5", ObjectChainType::EggNestSpecial5},
        {"EggNestRandom1", ObjectChainType::EggNestRandom1},
        {"EggNestRandom2", ObjectChainType::EggNestRandom2},
        {"EggNestRandom3", ObjectChainType::EggNestRandom3},
        {"EggNestRandom4", ObjectChainType::EggNestRandom4},
        {"EggNestRandom5", ObjectChainType::EggNestRandom5},
        {"ChestIsland", ObjectChainType::ChestIsland},
        {"Test_CreatureHouse", ObjectChainType::Test_CreatureHouse},
        {"Test_Egg1", ObjectChainType::Test_Egg1},
        {"Test_EggNest1", ObjectChainType::Test_EggNest1},
        {"Test_BigSize", ObjectChainType::Test_BigSize},
    };
};

// These values overlap with those of ObjectChainType: 5001 is "CREATURE_1" here and "Egg1" in the
// table above. The enumeration type selects the table, so a plain number must be cast to the right
// type before its name is asked for.
template <>
struct EnumNames<CreatureChainType> {
    // The values jump from 0 to 5001 and from 5007 to 5021, so each row carries its value instead
    // of relying on its position.
    static constexpr std::pair<std::string_view, CreatureChainType> entries[] = {
        {"NONE", CreatureChainType::NONE},
        {"CREATURE_1", CreatureChainType::CREATURE_1},
        {"CREATURE_2", CreatureChainType::CREATURE_2},
        {"CREATURE_3", CreatureChainType::CREATURE_3},
        {"CREATURE_4", CreatureChainType::CREATURE_4},
        {"CREATURE_5", CreatureChainType::CREATURE_5},
        {"CREATURE_6", CreatureChainType::CREATURE_6},
        {"CREATURE_7", CreatureChainType::CREATURE_7},
        {"SP_CREATURE_1", CreatureChainType::SP_CREATURE_1},
        {"SP_CREATURE_2", CreatureChainType::SP_CREATURE_2},
        {"SP_CREATURE_3", CreatureChainType::SP_CREATURE_3},
        {"SP_CREATURE_4", CreatureChainType::SP_CREATURE_4},
        {"SP_CREATURE_5", CreatureChainType::SP_CREATURE_5},
    };
};

// Used by QuestTypeName, from value to name; data/DataEnums.cpp has no parser for quest names.
template <>
struct EnumNames<QuestType> {
    // The digit in a name is not its value: "MERGE_5" stands for value 2, while value 5 is
    // "TAP_NEST".
    static constexpr std::pair<std::string_view, QuestType> entries[] = {
        {"NONE", QuestType::NONE},
        {"MERGE", QuestType::MERGE},
        {"MERGE_5", QuestType::MERGE_5},
        {"MERGE_EGG", QuestType::MERGE_EGG},
        {"MERGE_CREATURE", QuestType::MERGE_CREATURE},
        {"TAP_NEST", QuestType::TAP_NEST},
        {"CONSUME", QuestType::CONSUME},
        {"TAP_COLLECT", QuestType::TAP_COLLECT},
        {"HARVEST", QuestType::HARVEST},
        {"HEAL", QuestType::HEAL},
        {"HEAL_BY_MERGE", QuestType::HEAL_BY_MERGE},
        {"SPEND_COIN", QuestType::SPEND_COIN},
        {"SPEND_PEARL", QuestType::SPEND_PEARL},
        {"TAP_BUBBLE", QuestType::TAP_BUBBLE},
        {"CLEAR_MISSION", QuestType::CLEAR_MISSION},
    };
};

}  // namespace Vornalis
