#include "data/DataEnums.h"

#include <array>
#include <string>

namespace {

struct ObjectChainName {
    ObjectChainType type;
    std::string_view name;
};

constexpr std::array kObjectChainNames{
    ObjectChainName{ObjectChainType::NONE, "NONE"},
    ObjectChainName{ObjectChainType::CreatureHouse, "CreatureHouse"},
    ObjectChainName{ObjectChainType::TreeOfLife, "TreeOfLife"},
    ObjectChainName{ObjectChainType::GiantLeaf, "GiantLeaf"},
    ObjectChainName{ObjectChainType::PearlClam, "PearlClam"},
    ObjectChainName{ObjectChainType::ForgottenStatue, "ForgottenStatue"},
    ObjectChainName{ObjectChainType::AncientStatue, "AncientStatue"},
    ObjectChainName{ObjectChainType::StrangeLotus, "StrangeLotus"},
    ObjectChainName{ObjectChainType::StrangeFlower, "StrangeFlower"},
    ObjectChainName{ObjectChainType::Cactus, "Cactus"},
    ObjectChainName{ObjectChainType::JewelMushroom, "JewelMushroom"},
    ObjectChainName{ObjectChainType::FloatingStone, "FloatingStone"},
    ObjectChainName{ObjectChainType::Sinkhole, "Sinkhole"},
    ObjectChainName{ObjectChainType::OreDeposit, "OreDeposit"},
    ObjectChainName{ObjectChainType::DeepSeaCoral, "DeepSeaCoral"},
    ObjectChainName{ObjectChainType::LifeEssence, "LifeEssence"},
    ObjectChainName{ObjectChainType::ManaStone, "ManaStone"},
    ObjectChainName{ObjectChainType::Pearl, "Pearl"},
    ObjectChainName{ObjectChainType::Gemstone, "Gemstone"},
    ObjectChainName{ObjectChainType::Coin, "Coin"},
    ObjectChainName{ObjectChainType::TreasureChest, "TreasureChest"},
    ObjectChainName{ObjectChainType::PearlChest1, "PearlChest1"},
    ObjectChainName{ObjectChainType::PearlChest2, "PearlChest2"},
    ObjectChainName{ObjectChainType::ChestIsland1, "ChestIsland1"},
    ObjectChainName{ObjectChainType::ChestIsland2, "ChestIsland2"},
    ObjectChainName{ObjectChainType::SpecificChest1, "SpecificChest1"},
    ObjectChainName{ObjectChainType::SpecificChest2, "SpecificChest2"},
    ObjectChainName{ObjectChainType::PaidChest1, "PaidChest1"},
    ObjectChainName{ObjectChainType::PaidChest2, "PaidChest2"},
    ObjectChainName{ObjectChainType::TreeofLifeMinus1, "TreeofLifeMinus1"},
    ObjectChainName{ObjectChainType::TreeofLifeMinus2, "TreeofLifeMinus2"},
    ObjectChainName{ObjectChainType::TreeofLifeMinus3, "TreeofLifeMinus3"},
    ObjectChainName{ObjectChainType::Bone, "Bone"},
    ObjectChainName{ObjectChainType::BonePile, "BonePile"},
    ObjectChainName{ObjectChainType::BoneGrave, "BoneGrave"},
    ObjectChainName{ObjectChainType::MagicalSpore, "MagicalSpore"},
    ObjectChainName{ObjectChainType::SporeSeed, "SporeSeed"},
    ObjectChainName{ObjectChainType::ForgottenRuin, "ForgottenRuin"},
    ObjectChainName{ObjectChainType::Egg1, "Egg1"},
    ObjectChainName{ObjectChainType::Egg2, "Egg2"},
    ObjectChainName{ObjectChainType::Egg3, "Egg3"},
    ObjectChainName{ObjectChainType::Egg4, "Egg4"},
    ObjectChainName{ObjectChainType::Egg5, "Egg5"},
    ObjectChainName{ObjectChainType::Egg6, "Egg6"},
    ObjectChainName{ObjectChainType::Egg7, "Egg7"},
    ObjectChainName{ObjectChainType::EggSpecial1, "EggSpecial1"},
    ObjectChainName{ObjectChainType::EggSpecial2, "EggSpecial2"},
    ObjectChainName{ObjectChainType::EggSpecial3, "EggSpecial3"},
    ObjectChainName{ObjectChainType::EggSpecial4, "EggSpecial4"},
    ObjectChainName{ObjectChainType::EggSpecial5, "EggSpecial5"},
    ObjectChainName{ObjectChainType::EggRandom1, "EggRandom1"},
    ObjectChainName{ObjectChainType::EggRandom2, "EggRandom2"},
    ObjectChainName{ObjectChainType::EggRandom3, "EggRandom3"},
    ObjectChainName{ObjectChainType::EggRandom4, "EggRandom4"},
    ObjectChainName{ObjectChainType::EggRandom5, "EggRandom5"},
    ObjectChainName{ObjectChainType::EggNest1, "EggNest1"},
    ObjectChainName{ObjectChainType::EggNest2, "EggNest2"},
    ObjectChainName{ObjectChainType::EggNest3, "EggNest3"},
    ObjectChainName{ObjectChainType::EggNest4, "EggNest4"},
    ObjectChainName{ObjectChainType::EggNest5, "EggNest5"},
    ObjectChainName{ObjectChainType::EggNest6, "EggNest6"},
    ObjectChainName{ObjectChainType::EggNest7, "EggNest7"},
    ObjectChainName{ObjectChainType::EggNestSpecial1, "EggNestSpecial1"},
    ObjectChainName{ObjectChainType::EggNestSpecial2, "EggNestSpecial2"},
    ObjectChainName{ObjectChainType::EggNestSpecial3, "EggNestSpecial3"},
    ObjectChainName{ObjectChainType::EggNestSpecial4, "EggNestSpecial4"},
    ObjectChainName{ObjectChainType::EggNestSpecial5, "EggNestSpecial5"},
    ObjectChainName{ObjectChainType::EggNestRandom1, "EggNestRandom1"},
    ObjectChainName{ObjectChainType::EggNestRandom2, "EggNestRandom2"},
    ObjectChainName{ObjectChainType::EggNestRandom3, "EggNestRandom3"},
    ObjectChainName{ObjectChainType::EggNestRandom4, "EggNestRandom4"},
    ObjectChainName{ObjectChainType::EggNestRandom5, "EggNestRandom5"},
    ObjectChainName{ObjectChainType::ChestIsland, "ChestIsland"},
    ObjectChainName{ObjectChainType::Test_CreatureHouse, "Test_CreatureHouse"},
    ObjectChainName{ObjectChainType::Test_Egg1, "Test_Egg1"},
    ObjectChainName{ObjectChainType::Test_EggNest1, "Test_EggNest1"},
    ObjectChainName{ObjectChainType::Test_BigSize, "Test_BigSize"},
};

struct CreatureChainNameRow {
    CreatureChainType type;
    std::string_view name;
};

constexpr std::array kCreatureChainNames{
    CreatureChainNameRow{CreatureChainType::NONE, "NONE"},
    CreatureChainNameRow{CreatureChainType::CREATURE_1, "CREATURE_1"},
    CreatureChainNameRow{CreatureChainType::CREATURE_2, "CREATURE_2"},
    CreatureChainNameRow{CreatureChainType::CREATURE_3, "CREATURE_3"},
    CreatureChainNameRow{CreatureChainType::CREATURE_4, "CREATURE_4"},
    CreatureChainNameRow{CreatureChainType::CREATURE_5, "CREATURE_5"},
    CreatureChainNameRow{CreatureChainType::CREATURE_6, "CREATURE_6"},
    CreatureChainNameRow{CreatureChainType::CREATURE_7, "CREATURE_7"},
    CreatureChainNameRow{CreatureChainType::SP_CREATURE_1, "SP_CREATURE_1"},
    CreatureChainNameRow{CreatureChainType::SP_CREATURE_2, "SP_CREATURE_2"},
    CreatureChainNameRow{CreatureChainType::SP_CREATURE_3, "SP_CREATURE_3"},
    CreatureChainNameRow{CreatureChainType::SP_CREATURE_4, "SP_CREATURE_4"},
    CreatureChainNameRow{CreatureChainType::SP_CREATURE_5, "SP_CREATURE_5"},
};

struct QuestTypeNameRow {
    QuestType type;
    std::string_view name;
};

constexpr std::array kQuestTypeNames{
    QuestTypeNameRow{QuestType::NONE, "NONE"},
    QuestTypeNameRow{QuestType::MERGE, "MERGE"},
    QuestTypeNameRow{QuestType::MERGE_5, "MERGE_5"},
    QuestTypeNameRow{QuestType::MERGE_EGG, "MERGE_EGG"},
    QuestTypeNameRow{QuestType::MERGE_CREATURE, "MERGE_CREATURE"},
    QuestTypeNameRow{QuestType::TAP_NEST, "TAP_NEST"},
    QuestTypeNameRow{QuestType::CONSUME, "CONSUME"},
    QuestTypeNameRow{QuestType::TAP_COLLECT, "TAP_COLLECT"},
    QuestTypeNameRow{QuestType::HARVEST, "HARVEST"},
    QuestTypeNameRow{QuestType::HEAL, "HEAL"},
    QuestTypeNameRow{QuestType::HEAL_BY_MERGE, "HEAL_BY_MERGE"},
    QuestTypeNameRow{QuestType::SPEND_COIN, "SPEND_COIN"},
    QuestTypeNameRow{QuestType::SPEND_PEARL, "SPEND_PEARL"},
    QuestTypeNameRow{QuestType::TAP_BUBBLE, "TAP_BUBBLE"},
    QuestTypeNameRow{QuestType::CLEAR_MISSION, "CLEAR_MISSION"},
};

}  // namespace

std::string ObjectChainTypeName(ObjectChainType type) {
    for (const auto& row : kObjectChainNames)
        if (row.type == type) return std::string(row.name);
    return std::to_string(static_cast<int>(type));
}

bool TryParseObjectChainType(std::string_view name, ObjectChainType& out) {
    for (const auto& row : kObjectChainNames) {
        if (row.name == name) {
            out = row.type;
            return true;
        }
    }
    out = ObjectChainType::NONE;
    return false;
}

std::string CreatureChainTypeName(CreatureChainType type) {
    for (const auto& row : kCreatureChainNames)
        if (row.type == type) return std::string(row.name);
    return std::to_string(static_cast<int>(type));
}

std::string QuestTypeName(QuestType type) {
    for (const auto& row : kQuestTypeNames)
        if (row.type == type) return std::string(row.name);
    return std::to_string(static_cast<int>(type));
}

bool IsDefinedConsumeType(int value) {
    return value >= 0 && value <= static_cast<int>(ConsumeType::CHEST);
}
