/*
 * Sorts land rows into normal areas, premium areas and the special cell lists by their area
 * number, growing the board to fit. The mission-island origin found on the way goes into
 * CampEngineConfig, where MissionCellSpec::Parse reads it, so the land has to be parsed before the
 * missions. Unlock rows are applied last, on top of the areas.
 */
#include "data/specs/CampSpecData.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/CampEngineConfig.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"

namespace {

// "If x is smaller, else if y is smaller": ends on the smallest-x, smallest-y corner of a rectangle.
bool ReplacesOrigin(Vector2Int cell, Vector2Int origin) {
    // The corner replaces every other cell of the rectangle and nothing replaces the corner, so
    // row order does not matter there. The INT_MAX start loses to the first cell.
    return cell.x < origin.x || cell.y < origin.y;
}

}  // namespace

void CampSpecData::ParseData(const RawDataContainer& raw) {
    for (const Raw_LandData& row : raw.listLand) {
        // Checked first, so a refused row neither adds a cell nor enlarges the board.
        if (row.coordX < 0 || row.coordY < 0 || row.coordX >= CampEngineConfig::MAX_SIDE ||
            row.coordY >= CampEngineConfig::MAX_SIDE) {
            engine::Log::Error(fmt::format(
                "[Error] land row {} at ({}, {}) lies outside the largest board {}x{}; refused", row.id,
                row.coordX, row.coordY, CampEngineConfig::MAX_SIDE, CampEngineConfig::MAX_SIDE));
            continue;
        }
        // Coordinates count from 0, so a cell at x 11 needs a width of 12. The size only grows,
        // also over repeated parses.
        CampEngineConfig::WIDTH = std::max(CampEngineConfig::WIDTH, row.coordX + 1);
        CampEngineConfig::HEIGHT = std::max(CampEngineConfig::HEIGHT, row.coordY + 1);
        Vector2Int cell(row.coordX, row.coordY);

        if (row.areaSeq >= AREA_PREMIUM_FIRST && row.areaSeq <= AREA_PREMIUM_LAST) {
            GetPremiumAreaData(row.areaSeq).AddCell(row);
        } else if (row.areaSeq == AREA_TREASURE_ISLAND) {
            listDummyCell.push_back(cell);
            if (ReplacesOrigin(cell, coordTreasureIslandArea)) coordTreasureIslandArea = cell;
        } else if (row.areaSeq == AREA_DISABLED) {
            listDisabledCell.push_back(cell);
        } else if (row.areaSeq == AREA_MISSION_ISLAND) {
            listMissionAreaCell.push_back(cell);
            if (ReplacesOrigin(cell, coordMissionIslandArea)) {
                coordMissionIslandArea = cell;
                CampEngineConfig::MISSION_ISLAND_ORIGIN_X = cell.x;
                CampEngineConfig::MISSION_ISLAND_ORIGIN_Y = cell.y;
            }
        } else {
            GetAreaData(row.areaSeq).AddCell(row);
        }
    }
    // An unlock row whose area has no land rows yet appends an area without cells.
    for (const Raw_LandUnlockData& row : raw.listLandUnlock)
        GetAreaData(row.areaSeq).unlockrequirement = row.requiredPower;
}

AreaData& CampSpecData::GetAreaData(int areaid_) {
    for (auto& area : listArea)
        if (area->id == areaid_) return *area;
    listArea.push_back(std::make_unique<AreaData>(areaid_));
    return *listArea.back();
}

PremiumAreaData& CampSpecData::GetPremiumAreaData(int areaid_) {
    for (auto& area : listPremiumArea)
        if (area->id == areaid_) return *area;
    listPremiumArea.push_back(std::make_unique<PremiumAreaData>(areaid_));
    return *listPremiumArea.back();
}
