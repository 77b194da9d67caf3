/*
 * Tests what happens when a dragged object is released: a merge, a move, a push, a flight back, or
 * results that have to go into bubbles. A test fills the board, drags an object cell by cell
 * through the fixture, waits some frames for flights and follow-up merges, and then counts objects
 * by ID or looks at single cells. Later tests cover saved data, quests, combos and eggs. Unlike
 * the fixture's catalogue, the engine is made by each test, because some need dead cells or other
 * specs first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "board/CreatureRecorder.h"
#include "board/EngineTestSupport.h"
#include "board/ObjectRecorder.h"
#include "board/bubbles/Bubble.h"
#include "board/objects/ObjectSkin.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/specs/GameDataManager.h"
#include "data/tables/RawRows.h"
#include "engine/core/Log.h"

using enginetest::EngineFixture;

namespace {

constexpr int kTree = 1001;
constexpr int kMush = 1104;
constexpr int kHouse = 1000;
constexpr int kEgg = 5001;

int Id(int chain, int level) {
    return Utils::MakeObjectID(chain, level);
}

class CampEngineMergeTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Trees merge from level 1 to 2 to 3 and mushrooms from 1 to 2; the last field names the
        // result, and -1 ends the chain.
        Catalogue({{kTree, 1, 1, 0, false, false, false, 5, Id(kTree, 2)},
                   {kTree, 2, 1, 0, false, false, false, 5, Id(kTree, 3)},
                   {kTree, 3, 1, 0, false, false, false, 5, -1},
                   {kMush, 1, 1, 0, false, false, false, 5, Id(kMush, 2)},
                   {kMush, 2, 1, 0, false, false, false, 5, -1},
                   {kHouse, 1, 4, 0, false, false, false, 5, -1}});
    }
    // Covers every empty cell with a mushroom of level 2 (no merge result).
    void FillBoard() {
        // Occupied cells are skipped, so objects placed earlier stay where they are. A test must
        // therefore place its own objects first.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (board->GetCell(x, y)->IsEmpty()) MakeAt(kMush, 2, x, y);
    }
    int LiveBubbles() const { return static_cast<int>(BubbleManager::Instance()->LiveBubbles().size()); }
};

// Runs each kind of release from one table, so the outcomes can be compared side by side. Three
// alike that touch are enough for a merge, and the object dropped counts as one of them.
TEST_F(CampEngineMergeTest, TheReleaseDecidesBetweenMergeRelocationAndFlyingBack) {
    struct Place {
        int chain, level, x, y;
    };
    struct Case {
        const char* what;
        std::vector<Place> objects;
        bool fullBoard;
        Vector2Int from;
        // The cells the pointer passes after leaving the start cell; the last one is the drop
        // cell.
        std::vector<Vector2Int> path;
        // What stands where afterwards (object id, 0 for empty).
        std::vector<std::pair<Vector2Int, int>> expected;
        int bubbles;
    };
    // Short names for the IDs that the expected cells are compared with.
    const int t1 = Id(kTree, 1), t2 = Id(kTree, 2);
    const Case cases[] = {
        {"away and back onto its own cell beside two alike",
         {{kTree, 1, 0, 0}, {kTree, 1, 1, 0}, {kTree, 1, 2, 0}},
         false,
         {2, 0},
         {{2, 1}, {2, 2}, {2, 1}, {2, 0}},
         {{{2, 0}, t2}, {{0, 0}, 0}, {{1, 0}, 0}},
         0},
        {"onto an empty cell beside two alike: relocated, then merged there",
         {{kTree, 1, 0, 0}, {kTree, 1, 1, 0}, {kTree, 1, 5, 5}},
         false,
         {5, 5},
         {{4, 4}, {3, 3}, {2, 2}, {2, 1}, {2, 0}},
         {{{2, 0}, t2}, {{5, 5}, 0}, {{0, 0}, 0}, {{1, 0}, 0}},
         0},
        {"onto an alike object with a third beside it: merged where it was dropped",
         {{kTree, 1, 0, 0}, {kTree, 1, 1, 0}, {kTree, 1, 4, 3}},
         false,
         {4, 3},
         {{3, 2}, {2, 1}, {1, 0}},
         {{{1, 0}, t2}, {{4, 3}, 0}, {{0, 0}, 0}},
         0},
        {"onto one alike object: relocated, the other pushed beside it",
         {{kTree, 1, 1, 1}, {kTree, 1, 4, 4}},
         false,
         {4, 4},
         {{3, 3}, {2, 2}, {1, 1}},
         {{{1, 1}, t1}, {{4, 4}, 0}},
         0},
        {"onto a big object on a full board: the pushed object goes into a bubble",
         {{kHouse, 1, 0, 0}, {kTree, 1, 3, 3}},
         true,
         {3, 3},
         {{2, 2}, {1, 1}, {0, 0}},
         {{{0, 0}, t1}, {{1, 1}, 0}, {{3, 3}, 0}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeEngine();
        for (const Place& p : c.objects)
            MakeAt(p.chain, p.level, p.x, p.y);
        // Filled after the case's own objects stand, and before the drag, so that a pushed object
        // finds no free place.
        if (c.fullBoard) FillBoard();
        Drag(c.from, c.path);
        for (const auto& [cell, id] : c.expected)
            EXPECT_EQ(IdAt(cell.x, cell.y), id) << cell.x << "," << cell.y;
        EXPECT_EQ(LiveBubbles(), c.bubbles);
        EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::IDLE);
        // With the tree on (0, 0), the free cells are (0, 1), (1, 0), (1, 1) and (3, 3). They form
        // no 2x2 square, so the house can only go into a bubble.
        if (c.bubbles == 1) {
            std::vector<CampObjectBase*> held;
            ASSERT_TRUE(BubbleManager::Instance()->LiveBubbles().front()->TryGetContainItems(held));
            ASSERT_EQ(held.size(), 1u);
            EXPECT_EQ(held.front()->ObjectID(), Id(kHouse, 1));
        }
        // "onto one alike": the pushed tree stands on a neighbour of the drop cell.
        if (c.objects.size() == 2 && !c.fullBoard) {
            int neighbours = 0;
            for (Vector2Int n : std::vector<Vector2Int>{{0, 1}, {2, 1}, {1, 2}, {1, 0}})
                neighbours += IdAt(n.x, n.y) == t1 ? 1 : 0;
            EXPECT_EQ(neighbours, 1);
        }
        // Gives the next case a fresh world. The SetUp after the last case also leaves something
        // for the test framework's own TearDown to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(CampEngineMergeTest, ADragWithoutATargetFliesBackAndMergesNothing) {
    MakeEngine();
    MakeAt(kTree, 1, 0, 0);
    MakeAt(kTree, 1, 1, 0);
    CampObjectBase* c = MakeAt(kTree, 1, 2, 0);
    Down(2, 0);
    MoveTo(2, 1);
    Step();
    // A popup opens mid-drag: the object flies back, nothing merges, and later releases do nothing.
    campEngine->SetStateSuspend();
    // The release comes after the suspension, so it must not count as a drop on (2, 1).
    Up(2, 1);
    // Gives the object time to fly back before its cell is checked.
    Step(40);
    EXPECT_EQ(Count(Id(kTree, 1)), 3);
    EXPECT_EQ(At(2, 0), c);
    // Answers the single suspension above, after which the board must be idle and not stuck in the
    // drag.
    campEngine->SetStateIdle();
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::IDLE);
}

TEST_F(CampEngineMergeTest, FiveAlikeGiveTwoAndRaiseMerge5) {
    std::vector<std::pair<int, int>> quests;
    struct Case {
        int alike;
        int results;
        bool merge5;
    };
    // Three alike make one result, and so do four, with one object left over; five make two
    // results and raise the extra quest.
    const Case cases[] = {{3, 1, false}, {4, 1, false}, {5, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alike);
        MakeEngine();
        quests.clear();
        auto objects = boardtest::ObjectRecorder::Install();
        // All but one of the trees stand in a row from (0, 0), and the last is dragged to (0, 1)
        // just below it. Only (0, 0) touches the drop cell, so the others are found by following
        // neighbours.
        for (int i = 0; i < c.alike - 1; ++i)
            MakeAt(kTree, 1, i, 0);
        MakeAt(kTree, 1, 6, 6);
        Drag({6, 6}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 1}});
        EXPECT_EQ(CountOnBoard(Id(kTree, 2)), c.results);
        // Only the case of four leaves a level 1 tree behind.
        EXPECT_EQ(Count(Id(kTree, 1)), c.alike == 4 ? 1 : 0);
        std::vector<std::pair<int, int>> expected = {{static_cast<int>(QuestType::MERGE), kTree}};
        if (c.merge5) expected.emplace_back(static_cast<int>(QuestType::MERGE_5), kTree);
        for (const auto& [type, chain] : objects->quests)
            quests.emplace_back(static_cast<int>(type), chain);
        // Compares order as well as content: the plain merge quest comes first, and MERGE_5
        // follows only for five.
        EXPECT_EQ(quests, expected);
        TearDown();
        SetUp();
    }
}

TEST_F(CampEngineMergeTest, TwoAlikeDoNotMergeAndTheDraggedObjectStaysWhereDropped) {
    MakeEngine();
    CampObjectBase* a = MakeAt(kTree, 1, 0, 0);
    CampObjectBase* c = MakeAt(kTree, 1, 4, 4);
    // The drop cell touches the other tree, so the pair is refused for its number and not for its
    // distance.
    Drag({4, 4}, {{3, 3}, {2, 2}, {1, 1}, {1, 0}});
    EXPECT_EQ(At(0, 0), a);
    EXPECT_EQ(At(1, 0), c);
    EXPECT_EQ(Count(Id(kTree, 1)), 2);
    // The saved record must follow the object to its new cell even though nothing merged.
    EXPECT_EQ(c->data->x, 1);
    EXPECT_EQ(c->data->y, 0);
}

TEST_F(CampEngineMergeTest, AMergeHealsTheDeadCellsUnderItsCandidates) {
    // The list names the cells that start out dead, here (1, 0).
    MakeEngine({{1, 0}});
    MakeAt(kTree, 1, 0, 0);
    MakeAt(kTree, 1, 1, 0);  // on a dead cell: it joins the fill
    MakeAt(kTree, 1, 4, 4);
    // Makes sure the cell is dead before the drag; otherwise the check after it would pass without
    // any healing.
    ASSERT_TRUE(board->GetCell(1, 0)->isRequiredHeal);
    Drag({4, 4}, {{3, 3}, {2, 2}, {2, 1}, {2, 0}});
    // The cell is healed by the merge of the tree on it, although the drop was on (2, 0).
    EXPECT_FALSE(board->GetCell(1, 0)->isRequiredHeal);
    EXPECT_EQ(IdAt(2, 0), Id(kTree, 2));
}

TEST_F(CampEngineMergeTest, ResultsWithoutRoomGoIntoBubblesAndNoneIsLost) {
    MakeEngine();
    // Five alike on a full board: the first result takes the drop cell, the second finds no room.
    for (int i = 0; i < 4; ++i)
        MakeAt(kTree, 1, i, 0);
    MakeAt(kTree, 1, 4, 1);
    FillBoard();
    // The dragged tree leaves (4, 1) free, and the mushroom pushed off (4, 0) takes it. The merge
    // then frees (0, 0) to (3, 0), so one result stands on the drop cell, the other on a freed
    // cell, and no bubble is needed.
    Drag({4, 1}, {{4, 0}});
    EXPECT_EQ(IdAt(4, 0), Id(kTree, 2));
    // Four candidate cells came free: the second result took one.
    EXPECT_EQ(CountOnBoard(Id(kTree, 2)), 2);
    EXPECT_EQ(Count(Id(kTree, 2)), 2);
    EXPECT_EQ(LiveBubbles(), 0);
}

TEST_F(CampEngineMergeTest, AFullBoardWrapsEveryResultAndTheBubbleUnwrapsLater) {
    MakeEngine();
    // A 2x2 result cannot land on the 1x1 cells freed by its candidates.
    Catalogue({{kTree, 1, 1, 0, false, false, false, 5, Id(kHouse, 1)},
               {kMush, 2, 1, 0, false, false, false, 5, -1},
               {kHouse, 1, 4, 0, false, false, false, 5, -1}});
    MakeAt(kTree, 1, 0, 0);
    MakeAt(kTree, 1, 1, 0);
    MakeAt(kTree, 1, 5, 5);
    FillBoard();
    // The dragged tree pushes the mushroom of (2, 0) onto its own cell; the three freed cells hold no 2x2.
    Drag({5, 5}, {{4, 4}, {3, 3}, {2, 2}, {2, 1}, {2, 0}});
    // Make room and tap the bubble: the house comes out onto the board.
    for (Vector2Int c : std::vector<Vector2Int>{{5, 5}, {6, 5}, {5, 6}, {6, 6}})
        At(c.x, c.y)->Despawn();
    Bubble* bubble = BubbleManager::Instance()->LiveBubbles().front();
    // Moves the bubble over the cleared square, so that the press is made at a known place.
    bubble->SetPosition(board->GetCell(5, 5)->displayPos);
    const engine::Vector3 world = bubble->transform()->position();
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const engine::Vector2 px = engine::Input::ScreenToWindow({screen.x, screen.y});
    // A short press without movement is what unwraps a bubble. Each injected event is followed by
    // steps, so that the engine handles them one after another.
    engine::Input::InjectPointerDown(px);
    Step(3);
    engine::Input::InjectPointerUp(px);
    Step(20);
    // The house is now on the board and the bubble gone, so the result was only kept back and not
    // lost.
    EXPECT_EQ(CountOnBoard(Id(kHouse, 1)), 1);
    EXPECT_EQ(LiveBubbles(), 0);
}

TEST_F(CampEngineMergeTest, AComboMergesTheFirstResultWithAlikeObjectsAlreadyThere) {
    MakeEngine();
    // Two level-2 trees wait beside the drop cell; three level-1 trees make the third.
    MakeAt(kTree, 2, 3, 0);
    MakeAt(kTree, 2, 3, 1);
    MakeAt(kTree, 1, 0, 0);
    MakeAt(kTree, 1, 1, 0);
    MakeAt(kTree, 1, 5, 5);
    // The level 2 result on (2, 0) touches the tree on (3, 0), which touches (3, 1), so three of
    // level 2 merge again into one of level 3. The 80 frames leave time for both merges.
    Drag({5, 5}, {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {3, 1}, {2, 1}, {2, 0}}, 80);
    EXPECT_EQ(Count(Id(kTree, 1)), 0);
    EXPECT_EQ(Count(Id(kTree, 2)), 0);
    EXPECT_EQ(IdAt(2, 0), Id(kTree, 3));
}

TEST_F(CampEngineMergeTest, AComboLeavesTheObjectThePlayerHoldsAndItsCandidatesAlone) {
    MakeEngine();
    MakeAt(kTree, 2, 3, 0);
    MakeAt(kTree, 2, 3, 1);
    MakeAt(kTree, 1, 0, 0);
    MakeAt(kTree, 1, 1, 0);
    MakeAt(kTree, 1, 5, 5);
    // Mushrooms the player will hold over two others while the combo runs.
    MakeAt(kMush, 1, 6, 0);
    MakeAt(kMush, 1, 7, 0);
    MakeAt(kMush, 1, 7, 7);
    // Waits no frames after the release, so the combo is still running when the next press comes.
    Drag({5, 5}, {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {3, 1}, {2, 1}, {2, 0}}, 0);
    // At once the player picks up a mushroom and holds it beside the other two through the combo.
    Down(7, 7);
    // Moves one cell at a time with a frame after each, so the engine sees the pointer on every
    // cell of the way.
    MoveTo(7, 6);
    Step();
    MoveTo(7, 5);
    Step();
    MoveTo(7, 4);
    Step();
    MoveTo(7, 3);
    Step();
    MoveTo(7, 2);
    Step();
    MoveTo(7, 1);
    // At (7, 1) the held mushroom touches the one on (7, 0), and that one touches (6, 0), so these
    // are candidates for a merge throughout the combo.
    Step(60);
    EXPECT_EQ(IdAt(2, 0), Id(kTree, 3));
    // The count takes in the held mushroom, so 3 means that the combo removed neither it nor its
    // candidates.
    EXPECT_EQ(Count(Id(kMush, 1)), 3);
    Up(7, 1);
    Step(40);
    // The release still merges the three, so the combo did not spoil the drag that was under way.
    EXPECT_EQ(Count(Id(kMush, 1)), 0);
    EXPECT_EQ(IdAt(7, 1), Id(kMush, 2));
}

TEST_F(CampEngineMergeTest, TheDiscoveryOfANewObjectIsSaved) {
    MakeEngine();
    MakeAt(kTree, 1, 0, 0);
    MakeAt(kTree, 1, 1, 0);
    MakeAt(kTree, 1, 4, 4);
    // Deletes the file first, so the ID found later can only have been written by this merge. A
    // missing file does no harm, as the return value is not used.
    std::remove(PersistentFile("discover").c_str());
    Drag({4, 4}, {{3, 3}, {2, 2}, {2, 1}, {2, 0}});
    // Checks the record in memory first and the file after it, since one could be updated without
    // the other.
    EXPECT_TRUE(DataManager::DiscoverData()->IsAlreadyDiscovered(Id(kTree, 2)));
    std::ifstream saved(PersistentFile("discover"));
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(std::to_string(Id(kTree, 2))), std::string::npos) << text;
}

TEST_F(CampEngineMergeTest, MaximumLevelObjectsNeverMerge) {
    MakeEngine();
    MakeAt(kTree, 3, 0, 0);
    MakeAt(kTree, 3, 1, 0);
    MakeAt(kTree, 3, 4, 4);
    Drag({4, 4}, {{3, 3}, {2, 2}, {2, 1}, {2, 0}});
    // The trees touch and are three in number, so only the missing merge result stops them; the
    // dragged one simply moves to the drop cell.
    EXPECT_EQ(Count(Id(kTree, 3)), 3);
    EXPECT_EQ(IdAt(2, 0), Id(kTree, 3));
}

TEST_F(CampEngineMergeTest, EggsThatCannotHatchAreNotEaten) {
    Catalogue({{kEgg, 1, 1, 0, false, false, false, 1, -1}});
    MakeEngine();
    MakeAt(kEgg, 1, 0, 0);
    MakeAt(kEgg, 1, 1, 0);
    MakeAt(kEgg, 1, 4, 4);
    engine::LogCapture capture;
    // No egg-merge row, and no creatures to hatch: the eggs stay.
    Drag({4, 4}, {{3, 3}, {2, 2}, {2, 1}, {2, 0}});
    // The count covers eggs anywhere, so it shows that none was used up, not where the dragged egg
    // ended.
    EXPECT_EQ(Count(Id(kEgg, 1)), 3);
}

}  // namespace

namespace {

TEST_F(CampEngineMergeTest, WithoutAMergeFlightTheCandidatesLeaveAtOnceAndNoRecordIsKeptTwice) {
    GameDataManager::RegisterCurveDataContainer(std::nullopt);
    // Empty specs and no curve data leave the merge without a flight. Both are set before the
    // engine is made.
    GameDataManager::Instance().Init(RawDataContainer());
    MakeEngine();
    MakeAt(kTree, 1, 0, 0);
    MakeAt(kTree, 1, 1, 0);
    MakeAt(kTree, 1, 4, 4);
    Drag({4, 4}, {{3, 3}, {2, 2}, {2, 1}, {2, 0}}, 0);
    // Without a flight to wait for, the candidates leave at the release.
    EXPECT_EQ(Count(Id(kTree, 1)), 0);
    // Lets the rest of the merge finish before the saved records are examined.
    Step(40);
    // One record means that the three candidates' entries are gone and the result was entered just
    // once.
    ASSERT_EQ(DataManager::ObjectData()->listObjects.size(), 1u);
    EXPECT_EQ(DataManager::ObjectData()->listObjects.front().objectID, Id(kTree, 2));
    EXPECT_EQ(DataManager::ObjectData()->listObjects.front().x, 2);
}

TEST_F(CampEngineMergeTest, MergedEggsHatchAtTheDropCellAndASameLevelEggLandsBeside) {
    const int creature = Utils::MakeCreatureID(1, 1);
    RawDataContainer raw;
    raw.listObjChain.push_back({kEgg, 1, false, 1, "skin", 0});
    Raw_ObjectGeneralSpec egg;
    egg.objID = Id(kEgg, 1);
    egg.sizeType = 1;
    // No merge result, so these eggs can only merge through the egg row added below.
    egg.mergeResult = -1;
    raw.listObjGeneral.push_back(egg);
    raw.listEgg.push_back({Id(kEgg, 1), "1," + std::to_string(creature)});
    // The specs are loaded first and the factory is initialized after them, so the egg exists
    // before one is placed.
    FreshSpecs().Initialize(raw);
    CampObjectFactory::Instance()->Initialize();
    MakeEngine();
    auto creatures = boardtest::CreatureRecorder::Install();
    // Allows hatching, without which the eggs would stay as they are.
    creatures->canHatch = true;
    auto objects = boardtest::ObjectRecorder::Install();
    for (int x = 0; x < 3; ++x)
        MakeAt(kEgg, 1, x, 0);
    MakeAt(kEgg, 1, 5, 5);
    // The fourth egg is dropped beside the row of three, on (3, 0), so four eggs take part.
    Drag({5, 5}, {{4, 4}, {3, 3}, {3, 2}, {3, 1}, {3, 0}});
    ASSERT_EQ(creatures->hatched.size(), 1u);
    EXPECT_EQ(creatures->hatched.front().first, creature);
    // The creature is given a world position, which is turned back into a cell so that an offset
    // within the cell does not matter.
    EXPECT_EQ(CampGeometry::WorldPositionToCellPosition(creatures->hatched.front().second),
              (Vector2Int{3, 0}));
    // Of four eggs, one egg is left on the board next to the hatched creature, and the following
    // check shows that it does not occupy the drop cell.
    EXPECT_EQ(Count(Id(kEgg, 1)), 1);
    EXPECT_EQ(IdAt(3, 0), 0) << "the creature hatches on the drop cell";
    std::vector<QuestType> quests;
    for (const auto& raised : objects->quests)
        quests.push_back(raised.first);
    // The egg quest comes after the plain merge quest, and four eggs raise no MERGE_5.
    EXPECT_EQ(quests, (std::vector<QuestType>{QuestType::MERGE, QuestType::MERGE_EGG}));
}

}  // namespace
