/*
 * Checks how rows of land cells become areas, special cell lists, island origins and the board
 * size. ParseData() reads the raw tables, fills CampSpecData and also writes the shared
 * CampEngineConfig, so a test has to look at both. The area number of a row decides which list its
 * cell joins.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/CampEngineConfig.h"
#include "data/specs/CampSpecData.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"

namespace {

Raw_LandData Land(int x, int y, int area) {
    Raw_LandData row;
    row.coordX = x;
    row.coordY = y;
    row.areaSeq = area;
    return row;
}

class LandLayoutTest : public ::testing::Test {
  protected:
    // ParseData() changes static configuration, so it is reset before each test and again
    // afterwards, or a grown board would leak into other tests.
    void SetUp() override { CampEngineConfig::ResetToStart(); }
    void TearDown() override { CampEngineConfig::ResetToStart(); }
    RawDataContainer raw;
    CampSpecData land;
};

TEST_F(LandLayoutTest, OriginsEndOnTheSmallestCorner) {
    // The treasure rows (3, 4) and (2, 5) give (2, 5), a cell of the area, and not (2, 4), the
    // smallest x joined with the smallest y.
    raw.listLand = {Land(12, 30, 9000), Land(11, 31, 9000), Land(11, 30, 9000), Land(3, 4, 11111),
                    Land(2, 5, 11111)};
    land.ParseData(raw);
    EXPECT_EQ(land.coordMissionIslandArea, Vector2Int(11, 30));
    EXPECT_EQ(CampEngineConfig::MISSION_ISLAND_ORIGIN_X, 11);
    EXPECT_EQ(CampEngineConfig::MISSION_ISLAND_ORIGIN_Y, 30);
    EXPECT_EQ(land.GetTreasureIslandAreaCoord(), Vector2Int(2, 5));
    EXPECT_EQ(land.listMissionAreaCell.size(), 3u);
    EXPECT_EQ(land.listDummyCell.size(), 2u);
    EXPECT_TRUE(land.HasTreasureIslandArea());
}

TEST_F(LandLayoutTest, WithoutSpecialAreasTheStartValuesStay) {
    raw.listLand = {Land(1, 1, 3)};
    land.ParseData(raw);
    // INT_MAX remains as the mark of no mission area, and it must not be copied into the
    // configured origin, which keeps 5 and 25.
    EXPECT_EQ(land.coordMissionIslandArea, Vector2Int(INT_MAX, INT_MAX));
    EXPECT_EQ(CampEngineConfig::MISSION_ISLAND_ORIGIN_X, 5);
    EXPECT_EQ(CampEngineConfig::MISSION_ISLAND_ORIGIN_Y, 25);
    EXPECT_FALSE(land.HasTreasureIslandArea());
    EXPECT_EQ(CampEngineConfig::WIDTH, 10);
    EXPECT_EQ(CampEngineConfig::HEIGHT, 10);
}

TEST_F(LandLayoutTest, BoardGrowsToTheLargestCell) {
    // Coordinates start at 0, so the size is the largest one plus one: 34 gives 35 and 41 gives
    // 42.
    raw.listLand = {Land(34, 2, 1), Land(3, 41, 1), Land(0, 0, 9999)};
    land.ParseData(raw);
    EXPECT_EQ(CampEngineConfig::WIDTH, 35);
    EXPECT_EQ(CampEngineConfig::HEIGHT, 42);
    EXPECT_EQ(land.listDisabledCell, (std::vector<Vector2Int>{{0, 0}}));
}

TEST_F(LandLayoutTest, AbsurdCoordinatesAreRefused) {
    // Only (5, 5) is usable. Size is the largest coordinate plus one, which would overflow for
    // INT_MAX, so bad rows must be dropped before they count.
    raw.listLand = {Land(INT_MAX, 1, 1), Land(1, 100000, 1), Land(-1, 2, 1), Land(5, 5, 1)};
    engine::LogCapture capture;
    land.ParseData(raw);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(capture.Contains("outside the largest board"));
    EXPECT_EQ(CampEngineConfig::WIDTH, 10);
    EXPECT_EQ(CampEngineConfig::HEIGHT, 10);
    ASSERT_EQ(land.listArea.size(), 1u);
    EXPECT_EQ(land.listArea[0]->listCells.size(), 1u);
}

TEST_F(LandLayoutTest, AreasSortByNumber) {
    // The number picks the list but does not order it: 10001 to 10003 are premium and stay in row
    // order, while 10004 is ordinary.
    raw.listLand = {Land(1, 1, 10002), Land(2, 1, 10004), Land(3, 1, 10001), Land(4, 1, 10003),
                    Land(5, 1, 10004)};
    raw.listLand[1].unlockEnergy = -1;
    raw.listLand[1].objectID = 1100101;
    raw.listLandUnlock = {{1, 3, 10}, {2, 3, 20}, {3, 10004, 7}};
    land.ParseData(raw);

    std::vector<int> premium;
    for (const auto& area : land.listPremiumArea)
        premium.push_back(area->id);
    EXPECT_EQ(premium, (std::vector<int>{10002, 10001, 10003}));
    ASSERT_EQ(land.listArea.size(), 2u);
    const AreaData& ordinary = *land.listArea[0];
    EXPECT_EQ(ordinary.id, 10004);
    EXPECT_EQ(ordinary.unlockrequirement, 7);
    ASSERT_EQ(ordinary.listCells.size(), 2u);
    EXPECT_EQ(ordinary.listCells[0].coodinate, Vector2Int(2, 1));
    EXPECT_EQ(ordinary.listCells[0].energy, -1);
    EXPECT_EQ(ordinary.listCells[0].objectID, 1100101);
    // Area 3 has no land row; its unlock rows alone create it, after the areas that came from
    // land.
    const AreaData& unlockOnly = *land.listArea[1];
    EXPECT_EQ(unlockOnly.id, 3);
    EXPECT_EQ(unlockOnly.unlockrequirement, 20);  // the last row wins
    EXPECT_TRUE(unlockOnly.listCells.empty());
}

TEST_F(LandLayoutTest, AreasStayPutWhileOthersAreAdded) {
    // Callers may hold the reference while areas are added, so growing the list must not move
    // existing entries.
    AreaData& first = land.GetAreaData(1);
    for (int id = 2; id < 100; ++id)
        land.GetAreaData(id);
    EXPECT_EQ(&land.GetAreaData(1), &first);
}

}  // namespace
