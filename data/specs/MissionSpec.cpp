/*
 * Makes a mission cell with board coordinates: with the origin at (40, 10), a row at (2, 3)
 * becomes (42, 13). A later change of the origin does not move cells already parsed.
 */
#include "data/specs/MissionSpec.h"

#include "data/CampEngineConfig.h"
#include "data/tables/RawRows.h"

MissionCellSpec MissionCellSpec::Parse(const Raw_MissionData& specRow) {
    MissionCellSpec cell;
    cell.coordinate = Vector2Int(specRow.x + CampEngineConfig::MISSION_ISLAND_ORIGIN_X,
                                 specRow.y + CampEngineConfig::MISSION_ISLAND_ORIGIN_Y);
    cell.energy = specRow.energy;
    cell.objectID = specRow.objectID;
    cell.coveredBy = specRow.isCoveredBy;
    cell.fixedQuestID = specRow.fixedQuestID;
    cell.fixedChestContentsID = specRow.fixedChestContentsID;
    return cell;
}
