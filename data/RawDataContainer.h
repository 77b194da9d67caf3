/*
 * Holds the design data in memory as plain rows, just as the document gives them. RawDataManager
 * fills one container and keeps it; SpecManager reads the lists and builds its own lookup tables,
 * so row order and repeated keys still matter to what comes out.
 */
#pragma once

#include <vector>

#include "data/BaseDataContainer.h"
#include "data/RawRows.h"

namespace engine {
struct JsonReadReport;
}

// The design document "rawdata": twenty row lists, in document key order.
class RawDataContainer : public BaseDataContainer {
  public:
    RawDataContainer();

    std::vector<Raw_ChainSpec> listObjChain;
    std::vector<Raw_ObjectGeneralSpec> listObjGeneral;
    std::vector<Raw_ObjectHarvestSpec> listHarvest;
    std::vector<Raw_ObjectSpawnSpec> listSpawn;
    // Tap rows under another name: SpecManager builds its charge behaviour table from them.
    std::vector<Raw_ObjectTapSpec> listCharge;
    std::vector<Raw_ObjectConsumeSpec> listConsume;
    std::vector<Raw_ChestSpec> listChest;
    std::vector<Raw_CreatureChainSpec> listCrtChain;
    std::vector<Raw_CreatureGeneralSpec> listCrtGeneral;
    std::vector<Raw_NestSpec> listNest;
    std::vector<Raw_HouseSpec> listHouse;
    std::vector<Raw_EggMergeSpec> listEgg;
    // Rows of one mission must stand together, or SpecManager stops reading the list.
    std::vector<Raw_MissionData> listMission;
    std::vector<Raw_LandData> listLand;
    std::vector<Raw_LandUnlockData> listLandUnlock;
    std::vector<Raw_QuestSpec> listQuest;
    std::vector<Raw_QuestGroupCycleSpec> listQuestGroupCycle;
    std::vector<Raw_ManaStoneChestCycleSpec> listManaStoneChestCycle;
    std::vector<Raw_ManaStoneSequenceSpec> listManaStoneSequence;
    std::vector<Raw_StringTable> listStringTable;

    std::string ToJsonText() const override;
    // False (container unchanged) for an empty or unparsable text.
    static bool FromJsonText(const std::string& text, RawDataContainer& out);
    static bool FromJsonText(const std::string& text, RawDataContainer& out, engine::JsonReadReport& report);
};
