#pragma once

#include <string>

#include "data/tables/RawRows.h"

namespace engine {
class CloudSnapshot;
}

// Rows of the design document from nodes of the cloud database: each field from the child of the same name,
// read as text. An absent child keeps 0, false or an empty text. A child that is present but not of the
// field's type (an integer, a finite number, "0" or "1" for a flag) makes the row invalid: false, with the
// field named in `error`.
class CloudRowReader {
  public:
    static bool Read(const engine::CloudSnapshot& node, Raw_ChainSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_ObjectGeneralSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_ObjectHarvestSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_ObjectTapSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_ObjectSpawnSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_ObjectConsumeSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_HouseSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_NestSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_EggMergeSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_ChestSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_CreatureChainSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_CreatureGeneralSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_MissionData& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_LandData& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_LandUnlockData& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_QuestSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_QuestGroupCycleSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_ManaStoneChestCycleSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_ManaStoneSequenceSpec& row, std::string& error);
    static bool Read(const engine::CloudSnapshot& node, Raw_StringTable& row, std::string& error);
};
