/*
 * Checks the board grid by itself, with fake objects and houses in place of real ones and no
 * engine around it. A test makes a board, opens the cells it needs, fills some with Place or
 * Block, and then asks Camp for cells, footprints, neighbours, drop places or counts. Cells start
 * out disabled and closed, so opening them has to come before any search that should find them.
 * Cells are stored row by row, x running fastest, and many expected answers rest on that order
 * because ties go to the lower index.
 */
#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "data/CampGeometry.h"
#include "data/TutorialStatic.h"
#include "data/Utils.h"
#include "engine/core/Log.h"

using boardtest::BoardFixture;
using boardtest::FakeHouse;
using boardtest::FakeObject;

namespace {

class CampGridTest : public BoardFixture {};

// Compares axis by axis with a tolerance, since the expected values are rounded thirds such as
// 0.13333333.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

// On a 12 x 9 board x runs from 0 to 11 and y from 0 to 8, so (12, 0) and (0, 9) are the first
// misses on each side.
TEST_F(CampGridTest, LookupAnswersNoneOffTheBoard) {
    MakeBoard(12, 9);
    struct Case {
        int x, y;
        bool exists;
    } cases[] = {{-1, 0, false}, {12, 0, false}, {0, 9, false}, {0, -1, false}, {11, 8, true}, {0, 0, true}};
    for (const Case& c : cases) {
        CampCell* cell = camp->GetCell(c.x, c.y);
        EXPECT_EQ(cell != nullptr, c.exists) << c.x << "," << c.y;
        // Only cells that do not exist are held to an answer here: they must not count as empty,
        // or a caller could try to put something there.
        EXPECT_FALSE(camp->IsCellEmpty(c.x, c.y) && !c.exists);
    }
    // The last stored cell is the top right one, at index 8 * 12 + 11 = 107.
    EXPECT_EQ(camp->GetCell(11, 8), camp->Cells().back().get());
    EXPECT_FALSE(camp->IsEmptyCell(nullptr));
}

TEST(CampGeometryTest, CellsAndWorldPointsConvertBothWays) {
    struct Case {
        int x, y;
        // A step in x adds (0.675, 0.1333) and a step in y adds (-0.325, 0.375). For (10, 30) this
        // gives x = 6.75 - 9.75 = -3 and y = 1.3333 + 11.25 = 12.5833. The depth z equals y.
        engine::Vector3 world;
    } cells[] = {{0, 0, {0, 0, 0}},
                 {1, 0, {0.675f, 0.13333333f, 0.13333333f}},
                 {0, 1, {-0.325f, 0.375f, 0.375f}},
                 {10, 30, {-3.0f, 12.583333f, 12.583333f}}};
    for (const Case& c : cells) {
        ExpectNear(CampGeometry::CellPositionToWorldPosition(c.x, c.y), c.world);
        EXPECT_EQ(CampGeometry::WorldPositionToCellPosition(c.world), Vector2Int(c.x, c.y));
        ExpectNear(Utils::ConvertCampCoordinateToWorldPosition({c.x, c.y}), c.world);
    }
    // Free points rather than cell positions. The result is raw, so it may lie off the board: 0.03
    // below the origin is already (0, -1). Cell (18, 16) stands at (6.95, 8.4), which is why (7,
    // 8.4) belongs to it.
    struct Point {
        engine::Vector3 world;
        Vector2Int raw;
    } points[] = {{{0, -0.03f, 0}, {0, -1}},
                  {{0.3f, 0, 0}, {0, -1}},
                  {{-0.2f, 0, 0}, {0, 0}},
                  {{7, 8.4f, 0}, {18, 16}}};
    for (const Point& p : points) {
        // The same conversion is reachable under two names, and both must give the same cell.
        EXPECT_EQ(CampGeometry::WorldPositionToCellPosition(p.world), p.raw);
        EXPECT_EQ(Utils::ConvertWorldPositionToRawCampCellCoordinate(p.world), p.raw);
    }
}

TEST_F(CampGridTest, EveryDisplayPositionIsInsideItsOwnCellAndFarPointsClamp) {
    MakeBoard(35, 42);
    for (auto& cell : camp->Cells()) {
        // Fatal, so a broken formula stops at the first bad cell instead of reporting up to 1470
        // of them.
        ASSERT_EQ(CampGeometry::WorldPositionToCellPosition(cell->displayPos),
                  Vector2Int(cell->posX, cell->posY))
            << cell->posX << "," << cell->posY;
        EXPECT_FLOAT_EQ(cell->displayPos.z, cell->displayPos.y);
    }
    // Far to the right and far below. The raw conversion leaves the board, while the nearest one
    // clamps each axis by itself: x to 34, the last column, and y to 0.
    engine::Vector3 far{1e6f, -1e6f, 0};
    Vector2Int raw = CampGeometry::WorldPositionToCellPosition(far);
    EXPECT_FALSE(camp->GetCell(raw));
    EXPECT_EQ(Utils::ConvertWorldPositionToNearestCampCellCoordinate(far), Vector2Int(34, 0));
    EXPECT_EQ(At(camp->GetNearestCampCellFromWorldPosition({-1e9f, 1e9f, 0})), Vector2Int(0, 41));
    // NaN has no nearest cell. Column 0 is required, so that the answer is still a cell of the
    // board.
    EXPECT_EQ(At(camp->GetNearestCampCellFromWorldPosition({std::nanf(""), 0, 0})).x, 0);
}

// Cell flags come from the saved record. A cell without one is disabled, closed and not yet open;
// the five cases then give one record each to columns 0 to 4 of the bottom row.
TEST_F(CampGridTest, RecordsSetTheCellFlags) {
    MakeBoard(6, 6);
    const CampCell* fresh = camp->GetCell(1, 1);
    EXPECT_TRUE(fresh->isdisabled && fresh->isclosed && fresh->IsInactive());
    EXPECT_EQ(fresh->GetLandState(), CampCell::LandState::NotYetOpen);

    // Any heal other than 0 closes a cell, and so does the disabled flag. A heal of 10 is dead
    // land that can recover, -1 is complete death, and the dummy flag turns a disabled cell from
    // Disabled into Decorative.
    struct Case {
        int heal;
        bool disabled, dummy;
        bool closed, completeDead, emptyAndActive;
        CampCell::LandState state;
    } cases[] = {
        {0, false, false, false, false, true, CampCell::LandState::Healthy},
        {10, false, false, true, false, false, CampCell::LandState::Dead},
        {-1, false, false, true, true, false, CampCell::LandState::CompleteDead},
        {0, true, false, true, false, false, CampCell::LandState::Disabled},
        {0, true, true, true, false, false, CampCell::LandState::Decorative},
    };
    int x = 0;
    for (const Case& c : cases) {
        CampCellData& data = Open(x, 0, c.heal, c.disabled, c.dummy, 7);
        // The record is changed after Open has applied it, so it has to be handed to the board
        // again. Only then does the cell show 3 as its real heal.
        data.intCurrentHeal = 3;
        camp->SetUserCell(data);
        const CampCell* cell = camp->GetCell(x, 0);
        EXPECT_EQ(cell->isclosed, c.closed) << x;
        EXPECT_EQ(cell->isCompleteDead, c.completeDead) << x;
        EXPECT_EQ(cell->IsEmptyAndActive(), c.emptyAndActive) << x;
        EXPECT_EQ(cell->GetLandState(), c.state) << x;
        EXPECT_EQ(cell->intHealReal, 3);
        EXPECT_EQ(cell->areaid, 7);
        ++x;
    }
}

// Three failures with different results. A record off the board is logged and skipped, an object
// off the board is terminated, and an object for a taken cell is refused but left alive for the
// caller to deal with.
TEST_F(CampGridTest, PlacingOffTheBoardIsLoggedAndTerminatesOrSkips) {
    MakeBoard(5, 5);
    engine::LogCapture log;
    // Column 5 is the first one past a board 5 cells wide.
    CampCellData outside(1, 5, 2, false, 0, false, false);
    camp->SetUserCell(outside);
    EXPECT_TRUE(log.Contains("[Camp][SetUserCell] CELL 이 없다. X = 5 Y = 2"));

    FakeObject lost(ObjectChainType::Bone, 1);
    EXPECT_FALSE(camp->SetObject({-1, 0}, &lost));
    EXPECT_TRUE(lost.terminated);
    EXPECT_TRUE(log.Contains("[CHECK] 버블로 싸야 하는 상황 발생한듯?"));

    OpenAll();
    FakeObject& placed = Place(2, 3, ObjectChainType::Bone, 1);
    ExpectNear(placed.position, camp->GetCell(2, 3)->displayPos);
    FakeObject overlapping(ObjectChainType::Bone, 2);
    // The cell keeps the object that was there first, and the refused one must not be terminated.
    EXPECT_FALSE(camp->SetObject({2, 3}, &overlapping));
    EXPECT_FALSE(overlapping.terminated);
    EXPECT_EQ(camp->GetCell(2, 3)->campobject, &placed);
}

TEST_F(CampGridTest, FootprintsFitOnlyOnEmptyActiveCellsInsideTheBoard) {
    MakeBoard(10, 40);
    OpenAll();
    // One bad cell in the middle of open land, to show that a footprint is tested cell by cell and
    // not just at its origin.
    camp->GetCell(5, 5)->isdisabled = true;
    // A footprint grows to the right and upwards from its origin. Size 3 x 3 at (3, 3) ends on the
    // disabled (5, 5), and 1 x 3 at (0, 38) would need row 40 of a board whose last row is 39. At
    // (4, 23), 2 x 3 reaches the island corner (5, 25), but 2 x 2 stops at row 24 and fits even
    // with the island excluded.
    struct Case {
        int x, y;
        Vector2Int size;
        bool exclude;
        bool fits;
    } cases[] = {
        {9, 0, {2, 2}, false, false},  // runs off the right edge
        {8, 0, {2, 2}, false, true},   {2, 2, {3, 3}, false, true},
        {3, 3, {3, 3}, false, false},  // touches the disabled (5, 5)
        {4, 23, {2, 3}, true, false},  // its corner (5, 25) is on the island
        {4, 23, {2, 3}, false, true},  {4, 23, {2, 2}, true, true},
        {5, 25, {1, 1}, true, false},  {5, 25, {1, 1}, false, true},
        {0, 38, {1, 3}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(camp->CheckSizeFit(camp->GetCell(c.x, c.y), c.size, c.exclude), c.fits)
            << c.x << "," << c.y << " " << c.size.x << "x" << c.size.y;

    // Cells past the edge are left out without a word: a 2 x 2 footprint at (9, 1) gives two
    // cells, not four. A caller must compare the count with the size to notice an overhang.
    std::vector<CampCell*> footprint = camp->GetCellsWithSize({9, 1}, {2, 2});
    ASSERT_EQ(footprint.size(), 2u);
    EXPECT_EQ(At(footprint[0]), Vector2Int(9, 1));
    EXPECT_EQ(At(footprint[1]), Vector2Int(9, 2));
    EXPECT_EQ(camp->GetCellsWithSize({0, 0}, {2, 2}).size(), 4u);
}

TEST_F(CampGridTest, NeighboursComeLeftRightUpDown) {
    MakeBoard(5, 5);
    OpenAll();
    Block(3, 2);
    // The order is fixed and up means y + 1. Diagonal cells are not neighbours.
    std::vector<CampCell*> all = camp->GetNearCells(camp->GetCell(2, 2), false);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(At(all[0]), Vector2Int(1, 2));
    EXPECT_EQ(At(all[1]), Vector2Int(3, 2));
    EXPECT_EQ(At(all[2]), Vector2Int(2, 3));
    EXPECT_EQ(At(all[3]), Vector2Int(2, 1));
    // With the flag set, the blocked (3, 2) drops out and three remain. The corner (0, 0) has just
    // two neighbours on the board.
    EXPECT_EQ(camp->GetNearCells(camp->GetCell(2, 2), true).size(), 3u);
    EXPECT_EQ(camp->GetNearCells(camp->GetCell(0, 0), false).size(), 2u);
}

TEST_F(CampGridTest, NearestSearchesPreferTheLowerIndexOnTies) {
    MakeBoard(7, 7);
    OpenAll();
    // Leaves four cells free: the middle (3, 3) and its neighbours to the left, the right and
    // below. All the others are blocked.
    for (auto& cell : camp->Cells())
        if (!((cell->posX == 3 && cell->posY == 3) || (cell->posX == 4 && cell->posY == 3) ||
              (cell->posX == 3 && cell->posY == 2) || (cell->posX == 2 && cell->posY == 3)))
            Block(cell->posX, cell->posY);
    const CampCell* origin = camp->GetCell(3, 3);
    // (3,2), (2,3) and (4,3) are all one away; (3,2) has the lowest index.
    EXPECT_EQ(At(camp->FindNearestEmptyCellFromOrigin(origin, 0, 99999)), Vector2Int(3, 2));
    // The search by size may answer the origin itself, unlike the one above, which skipped the
    // free (3, 3). From the blocked (3, 4) the closest free cell is (3, 3), one step down.
    EXPECT_EQ(At(camp->FindNearestEmptyCellWithSize(camp->GetCell(3, 4), {1, 1}, false)), Vector2Int(3, 3));
    EXPECT_EQ(At(camp->FindNearestEmptyCellWithSize(origin, {1, 1}, false)), Vector2Int(3, 3));
    // A 2 x 1 object at (3, 3) takes (3, 3) and (4, 3), which are both free.
    EXPECT_EQ(At(camp->FindNearestEmptyCellWithSize(origin, {2, 1}, false)), Vector2Int(3, 3));
    EXPECT_EQ(camp->FindNearestEmptyCellWithSize(nullptr, {1, 1}, false), nullptr);
    // No 3 x 3 room exists among four free cells, so the search ends in null instead of a partial
    // fit.
    EXPECT_EQ(camp->FindNearestEmptyCellWithSize(origin, {3, 3}, false), nullptr);
    // The closest candidate is one away, beyond the maximum of 0.5.
    EXPECT_EQ(camp->FindNearestEmptyCellFromOrigin(origin, 0, 0.5f), nullptr);
    // The minimum distance is held against the squared distance.
    EXPECT_EQ(At(camp->FindNearestEmptyCellFromOrigin(origin, 1, 99999)), Vector2Int(3, 2));
}

// Cell (0, 0) is left as the only free cell, and the search from the centre still answers null.
// The egg purchase in the engine relies on the same rule.
TEST_F(CampGridTest, CentreSearchNeverAnswersCellZero) {
    MakeBoard(4, 4);
    OpenAll();
    for (auto& cell : camp->Cells())
        if (cell->posX != 0 || cell->posY != 0) Block(cell->posX, cell->posY);
    EXPECT_EQ(camp->FindCenterEmptyCell(), nullptr);
    EXPECT_EQ(camp->FindNearestEmptyCellFromOrigin(nullptr, 0, 99999), nullptr);
    // Blocks were added in index order, so the last object stands on (3, 3). Terminating it frees
    // its cell, which is then found.
    objects.back()->Terminate();
    EXPECT_EQ(At(camp->FindCenterEmptyCell()), Vector2Int(3, 3));
}

// Only two opposite corners are open, so the search has to cross 199 columns without giving up
// early. Even squared, that distance is 199 * 199 + 1 = 39602, still below the limit of 99999.
TEST_F(CampGridTest, NearestSearchReachesAcrossALargeBoard) {
    MakeBoard(200, 2);
    Open(0, 0);
    Open(199, 1);
    EXPECT_EQ(At(camp->FindNearestEmptyCellFromOrigin(camp->GetCell(0, 0), 0, 99999)), Vector2Int(199, 1));
    // (0, 1) was not opened, so the answer is the cell beneath it.
    EXPECT_EQ(At(camp->FindNearestEmptyCellWithSize(camp->GetCell(0, 1), {1, 1}, false)), Vector2Int(0, 0));
}

TEST_F(CampGridTest, HousesStayOffTheMissionIslandWithTheFlag) {
    MakeBoard(16, 36);
    OpenAll();
    // Every cell is blocked but the island and a 2x2 room that reaches into it at (4, 24).
    for (auto& cell : camp->Cells()) {
        bool island = Camp::IsOnMissionIsland(cell->posX, cell->posY);
        // The room covers (4, 24) to (5, 25). Only its upper right cell belongs to the island,
        // which is enough to rule it out for a 2 x 2 house.
        bool room = cell->posX >= 4 && cell->posX <= 5 && cell->posY >= 24 && cell->posY <= 25;
        if (!island && !room) Block(cell->posX, cell->posY);
    }
    const CampCell* origin = camp->GetCell(10, 30);
    // With the island excluded, the room is the only candidate left and it fails at (5, 25).
    // Without the flag, the same search finds a place on the island.
    EXPECT_EQ(camp->FindNearestEmptyCellWithSize(origin, {2, 2}, true), nullptr);
    EXPECT_TRUE(Camp::IsOnMissionIsland(camp->FindNearestEmptyCellWithSize(origin, {2, 2}, false)->posX, 30));
    // A single cell does fit in the room, because (5, 24) lies below the island.
    EXPECT_EQ(camp->GetPushableEmptyCell(camp->GetCell(5, 23), {1, 1}, true), camp->GetCell(5, 24));
    // Repeated so that a choice that varies between calls would show. Of the four sides of (4,
    // 23), only (4, 24) is free.
    for (int i = 0; i < 8; ++i) {
        const CampCell* side = camp->FindSideEmptyCellWithSize(camp->GetCell(4, 23), {1, 1}, true);
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(At(side), Vector2Int(4, 24));
    }
}

TEST_F(CampGridTest, RandomPicksComeOnlyFromFittingCells) {
    MakeBoard(6, 6);
    Open(1, 1);
    Open(2, 1);
    Open(4, 4);
    // One random pick proves little, so twenty are made. A 2 x 1 object fits only at (1, 1), since
    // starting at (2, 1) or (4, 4) would need a cell that was not opened.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(At(camp->FindRandomEmptyCellWithSize({2, 1})), Vector2Int(1, 1));
        const CampCell* any = camp->FindRandomEmptyCellFromOrigin(Camp::USER_CAMP_UID);
        ASSERT_NE(any, nullptr);
        EXPECT_TRUE(any->IsEmptyAndActive());
    }
    // A camp id other than this board's own yields no cell, even though open cells exist.
    EXPECT_EQ(camp->FindRandomEmptyCellFromOrigin(Camp::MISSION_CAMP_UID), nullptr);
    EXPECT_EQ(camp->FindRandomEmptyCellWithSize({3, 3}), nullptr);
    EXPECT_EQ(camp->GetRandomHarvestableCell(), nullptr);
    // The fake starts out unharvestable, so the flag is set on the placed object. The query above
    // found nothing, and this one can only give (4, 4).
    Place(4, 4, ObjectChainType::GiantLeaf, 1).harvestable = true;
    EXPECT_EQ(At(camp->GetRandomHarvestableCell()), Vector2Int(4, 4));
}

// The drop place is sought in three steps: beside an object of the same id, beside one of the same
// chain, and last the nearest free cell. The test builds them up in reverse, and cells freed
// earlier stay free, so each new answer must beat the older ones.
TEST_F(CampGridTest, HarvestDropGoesBesideAlikeObjectsThenToTheNearestRoom) {
    MakeBoard(8, 8);
    OpenAll();
    for (auto& cell : camp->Cells())
        Block(cell->posX, cell->posY);
    // Frees a cell by terminating the blocker on it. It works only on a cell that is still filled,
    // because the object pointer is used unchecked.
    auto freeCell = [&](int x, int y) {
        CampCell* cell = camp->GetCell(x, y);
        static_cast<FakeObject*>(cell->campobject)->Terminate();
    };
    FakeObject carried(ObjectChainType::GiantLeaf, 2);
    // The carried object is on no cell; its world position, that of (6, 6), is where the distance
    // is measured from.
    carried.position = camp->GetCell(6, 6)->displayPos;

    // Nothing alike on the board: the nearest free cell to where the creature stands.
    freeCell(0, 0);
    // (6, 7) touches (6, 6), while (0, 0) is across the board, so the first answer is about
    // distance alone.
    freeCell(6, 7);
    EXPECT_EQ(At(camp->FindHarvestObjectDropZone(&carried)), Vector2Int(6, 7));

    // Beside an object of the same chain.
    static_cast<FakeObject*>(camp->GetCell(1, 1)->campobject)->Terminate();
    // Same chain as the carried object but level 1 instead of 2. The free cell above it wins over
    // the much nearer (6, 7).
    Place(1, 1, ObjectChainType::GiantLeaf, 1);
    freeCell(1, 2);
    EXPECT_EQ(At(camp->FindHarvestObjectDropZone(&carried)), Vector2Int(1, 2));

    // Beside an object of the same id first.
    static_cast<FakeObject*>(camp->GetCell(3, 3)->campobject)->Terminate();
    // Level 2 makes this the same id as the carried object, so (4, 3) now wins over (1, 2), which
    // is still free.
    Place(3, 3, ObjectChainType::GiantLeaf, 2);
    freeCell(4, 3);
    EXPECT_EQ(At(camp->FindHarvestObjectDropZone(&carried)), Vector2Int(4, 3));

    // A 2x2 object needs a fitting footprint even in the last step.
    FakeObject big(ObjectChainType::Cactus, 1, {2, 2});
    // The free cells are (0, 0), (6, 7), (1, 2) and (4, 3), and no two of them touch, so there is
    // no room for 2 x 2.
    big.position = camp->GetCell(6, 6)->displayPos;
    EXPECT_EQ(camp->FindHarvestObjectDropZone(&big), nullptr);
    EXPECT_EQ(camp->FindHarvestObjectDropZone(nullptr), nullptr);
}

TEST_F(CampGridTest, HouseQueriesWalkTheActiveCellsInIndexOrder) {
    MakeBoard(6, 6);
    OpenAll();
    ICreatureHouse* found = nullptr;
    // With no house on the board the query fails and leaves the result null, and the call to stop
    // waiting must cope with that as well.
    EXPECT_FALSE(camp->TryGetMostLessSleepHouse(found));
    EXPECT_EQ(found, nullptr);
    camp->StopWaitingHighestLVCreature();

    // late and early share the values 2 and 5, so only index order separates them: (4, 1) is index
    // 10 and (1, 3) is index 19. busy sits at index 0 with 7 and 9, so simply taking the first
    // house would give the wrong answer.
    FakeHouse& late = PlaceHouse(1, 3, 2, 5);
    FakeHouse& early = PlaceHouse(4, 1, 2, 5, {2, 2});
    FakeHouse& busy = PlaceHouse(0, 0, 7, 9);
    late.uid = 11;
    early.uid = 12;
    busy.uid = 13;
    std::vector<ICreatureHouse*> houses;
    ASSERT_TRUE(camp->TryGetAllCreatureHouse(houses));
    EXPECT_EQ(houses.size(), 6u);  // the 2x2 house once per covered cell
    EXPECT_TRUE(camp->TryGetMostLessSleepHouse(found));
    EXPECT_EQ(found, static_cast<ICreatureHouse*>(&early));
    EXPECT_TRUE(camp->TryGetHouseByUID(11, found));
    EXPECT_EQ(found, static_cast<ICreatureHouse*>(&late));
    EXPECT_FALSE(camp->TryGetHouseByUID(99, found));
    camp->StopWaitingHighestLVCreature();
    // The house with the highest value, 9, is the one that sends its creature out.
    EXPECT_EQ(busy.wentOut, 1);

    // A house on dead land is not offered.
    camp->GetCell(0, 0)->isRequiredHeal = true;
    EXPECT_TRUE(camp->TryGetHouseByUID(12, found));
    EXPECT_FALSE(camp->TryGetHouseByUID(13, found));
    // With busy out of the running, early and late tie at 5.
    camp->StopWaitingHighestLVCreature();
    EXPECT_EQ(early.wentOut, 1);  // ties go to the first in index order
    EXPECT_EQ(late.wentOut, 0);
}

// Counts are taken per cell, so a 2 x 2 object weighs four. Level 2 gives 4, level 3 gives 3, and
// level 2 and up gives 7.
TEST_F(CampGridTest, CountingQueriesCountEveryCoveredCell) {
    MakeBoard(8, 8);
    OpenAll();
    FakeObject& big = Place(0, 0, ObjectChainType::Cactus, 2, {2, 2});
    // The single 2 x 2 object is enough here because of its four cells. Once it is marked as being
    // at its highest level, it no longer counts.
    EXPECT_TRUE(camp->IsThereMergeableObjects(false));
    big.maxLevel = true;
    EXPECT_FALSE(camp->IsThereMergeableObjects(false));
    Place(5, 5, ObjectChainType::TreasureChest, 1);
    EXPECT_FALSE(camp->IsThereMergeableObjects(false));
    // Chests count only when the flag asks for them, and then a single one will do.
    EXPECT_TRUE(camp->IsThereMergeableObjects(true));
    Place(3, 0, ObjectChainType::Cactus, 3);
    Place(3, 2, ObjectChainType::Cactus, 3);
    // The third level 3 object stands on dead land, which leaves only two on live cells, too few
    // for a merge.
    Open(3, 4, 10);
    Place(3, 4, ObjectChainType::Cactus, 3);
    EXPECT_FALSE(camp->IsThereMergeableObjects(false));

    EXPECT_EQ(camp->CountObject(ObjectChainType::Cactus, 2), 4);
    EXPECT_EQ(camp->CountObject(ObjectChainType::Cactus, 3), 3);
    EXPECT_EQ(camp->CountObjectMoreThanEqualtoLevel(ObjectChainType::Cactus, 2), 7);
    // Level 0 stands for any level of the chain.
    EXPECT_EQ(camp->GetAllObjects(ObjectChainType::Cactus, 0).size(), 7u);
    EXPECT_EQ(camp->GetAllObjects(ObjectChainType::Cactus, 3).size(), 3u);
    EXPECT_EQ(camp->GetCampObjects(ObjectChainType::Cactus, 3, false).size(), 3u);
    EXPECT_EQ(camp->GetCampObjects(ObjectChainType::Cactus, 3, true).size(), 2u);  // (3,4) is dead
    // The first match in index order is answered, here (3, 0).
    EXPECT_EQ(camp->GetObject(ObjectChainType::Cactus, 3), camp->GetCell(3, 0)->campobject);
    EXPECT_EQ(camp->GetObject(ObjectChainType::Cactus, 9), nullptr);
    EXPECT_EQ(camp->GetChestCount(), 1);
    EXPECT_EQ(camp->GetObjectList(ObjectChainType::Cactus).size(), 7u);
    EXPECT_TRUE(camp->GetObjectList(ObjectChainType::Cactus, Camp::MISSION_CAMP_UID).empty());
    EXPECT_EQ(camp->GetRainedObjects().size(), 7u);  // (3,4) needs heal, so it is closed
    // Taken cells are four under the big object, one under the chest and three under the single
    // ones, 8 in all.
    EXPECT_EQ(camp->GetEmptyCellCount(), 64 - 8);

    std::vector<CampCell*> cells;
    EXPECT_TRUE(camp->TryGetSameObjectIDCells(big.GetObjectID(), cells));
    EXPECT_EQ(cells.size(), 4u);
    EXPECT_TRUE(camp->TryGetSameChainCells(ObjectChainType::TreasureChest, cells));
    // The list is passed on from the query before and still holds its cells. A query that finds
    // nothing must empty it and not leave old results behind.
    EXPECT_FALSE(camp->TryGetSameChainCells(ObjectChainType::Pearl, cells));
    EXPECT_TRUE(cells.empty());

    camp->ShowAllChestArrow();
    EXPECT_EQ(static_cast<FakeObject*>(camp->GetCell(5, 5)->campobject)->arrowGuides, 1);
}

TEST_F(CampGridTest, HealAndLockQueries) {
    MakeBoard(5, 5);
    OpenAll();
    EXPECT_TRUE(camp->CheckAllHealed());
    // Four dead but unlocked cells in area 3, which still count as ready for the next area.
    for (int x = 0; x < 4; ++x)
        Open(x, 1, 10, false, false, 3);
    EXPECT_TRUE(camp->CheckIsReadyToUnlockNextArea());
    // The fifth dead cell is disabled as well. It ends the readiness and separates the two lists
    // below: four cells are dead and unlocked, one is locked.
    Open(4, 1, 10, true, false, 3);
    EXPECT_FALSE(camp->CheckIsReadyToUnlockNextArea());
    EXPECT_FALSE(camp->CheckAllHealed());
    // Given an area, the check looks at that area alone, so 1 passes while 3 and the whole board
    // fail.
    EXPECT_FALSE(camp->CheckAllHealed(3));
    EXPECT_TRUE(camp->CheckAllHealed(1));
    EXPECT_EQ(camp->FineDeathUnlockedCell().size(), 4u);
    EXPECT_EQ(camp->FindLockedCell(3).size(), 1u);
    EXPECT_TRUE(camp->FindLockedCell(1).empty());
}

TEST_F(CampGridTest, CellPredicatesFollowTheObjectAndItsFootprint) {
    MakeBoard(5, 5);
    OpenAll();
    FakeObject& big = Place(1, 1, ObjectChainType::Cactus, 1, {2, 2});
    // The cell farthest from the object's origin, used to show that a covered cell answers for the
    // object as the origin does.
    const CampCell* corner = camp->GetCell(2, 2);
    EXPECT_EQ(corner->campobject, &big);
    EXPECT_TRUE(corner->IsObjectMergeable());
    EXPECT_TRUE(corner->IsObjectMoveable());
    EXPECT_FALSE(corner->IsObjectHeldByAreaDeadCell());
    EXPECT_FALSE(corner->IsHarvestable());
    big.harvestable = true;
    EXPECT_TRUE(corner->IsHarvestable());
    // Closing one covered cell is enough to hold the whole object, and the origin (1, 1) reports
    // it too. Harvesting is refused at the closed cell even though the object is ripe.
    camp->GetCell(2, 1)->isclosed = true;
    EXPECT_TRUE(camp->GetCell(1, 1)->IsObjectHeldByAreaDeadCell());
    EXPECT_FALSE(camp->GetCell(2, 1)->IsHarvestable());
    // Clearing one cell terminates the object, which frees every cell it covered, as the far
    // corner shows.
    camp->GetCell(1, 1)->ClearObjects();
    EXPECT_TRUE(big.terminated);
    EXPECT_TRUE(corner->IsEmpty());
}

// The centre comes from the configured coordinates and not from a cell lookup, so a 5 x 5 board
// that lacks this cell still has one.
TEST_F(CampGridTest, MissionIslandCentreExistsOnEveryBoard) {
    MakeBoard(5, 5);
    engine::Vector3 centre = camp->GetMissionIslandCenterPosition();
    ExpectNear(centre, CampGeometry::CellPositionToWorldPosition(CampEngineConfig::MISSION_ISLAND_CENTER_X,
                                                                 CampEngineConfig::MISSION_ISLAND_CENTER_Y));
    EXPECT_FALSE(camp->IsOnMissionIsland(nullptr));
}

TEST_F(CampGridTest, DoubleTapGuideOnBoneGravesRunsOncePerProcess) {
    MakeBoard(5, 5);
    OpenAll();
    FakeObject& grave = Place(1, 1, ObjectChainType::BoneGrave, 1, {2, 1});
    // The flag is static and outlives the test, so its value is put back afterwards. It has to be
    // false here, or the guide would count as finished.
    bool saved = TutorialStatic::bool_tutorial7finished;
    TutorialStatic::bool_tutorial7finished = false;
    camp->ShowTutorial7();
    // The second call must add nothing, because the expected total allows for a single run over
    // the two cells of the grave.
    camp->ShowTutorial7();
    TutorialStatic::bool_tutorial7finished = saved;
    EXPECT_EQ(grave.doubleTapGuides, 2 * Camp::DOUBLE_TAP_GUIDE_COUNT);  // once per covered cell
}
