#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "data/Vector2Int.h"
#include "data/specs/AreaData.h"

class RawDataContainer;

// The land layout made from the land rows of the design data. Areas are held by pointer, so an area
// handed out stays where it is while others are added.
class CampSpecData {
  public:
    std::vector<std::unique_ptr<AreaData>> listArea;
    std::vector<std::unique_ptr<PremiumAreaData>> listPremiumArea;
    std::vector<Vector2Int> listMissionAreaCell;
    std::vector<Vector2Int> listDisabledCell;
    std::vector<Vector2Int> listDummyCell;
    Vector2Int coordMissionIslandArea{INT_MAX, INT_MAX};
    Vector2Int coordTreasureIslandArea{INT_MAX, INT_MAX};

    // Also raises the board size and sets the mission-island origin. A row outside 0..MAX_SIDE-1 is
    // refused with a log line.
    void ParseData(const RawDataContainer& raw);

    // Never returns nothing: a missing area is appended.
    AreaData& GetAreaData(int areaid_);
    PremiumAreaData& GetPremiumAreaData(int areaid_);
    Vector2Int GetTreasureIslandAreaCoord() const { return coordTreasureIslandArea; }
    bool HasTreasureIslandArea() const { return !listDummyCell.empty(); }

    static constexpr int AREA_MISSION_ISLAND = 9000;
    static constexpr int AREA_DISABLED = 9999;
    static constexpr int AREA_PREMIUM_FIRST = 10001;
    static constexpr int AREA_PREMIUM_LAST = 10003;
    static constexpr int AREA_TREASURE_ISLAND = 11111;
};
