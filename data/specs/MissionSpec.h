#pragma once

#include <vector>

#include "data/Vector2Int.h"

struct Raw_MissionData;

// One cell of a mission island, absolute on the board. energy -999 means no cell at that spot.
struct MissionCellSpec {
    Vector2Int coordinate;
    int energy = 0;
    int objectID = 0;
    int coveredBy = 0;
    int fixedQuestID = 0;
    int fixedChestContentsID = 0;

    // Offsets the row by the mission-island origin as it stands now.
    static MissionCellSpec Parse(const Raw_MissionData& specRow);
};

struct MissionSpec {
    int missionID = 0;
    std::vector<MissionCellSpec> listMissionCells;

    MissionSpec() = default;
    explicit MissionSpec(int missionID_) : missionID(missionID_) {}
};
