/*
 * Plays whole harvests: a dragon is ordered to a tree or dropped on it, works there, then carries
 * the item to a free cell or waits until one opens up. The tests read the dragon's state and
 * stamina, the item it holds, the leaves on the board and the harvest events raised. Catalogue
 * rows are entered with Rows, Object and raw before BuildBoard is called. Cases in a table share
 * that board, so a pass clears away its dragons, and its objects where they would disturb the
 * next. Two tests call the automatic harvest round and the waiting round directly instead of
 * letting time pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/ObjectRecorder.h"
#include "creatures/AutoHarvestManager.h"
#include "creatures/CreatureInput.h"
#include "creatures/HarvestTestSupport.h"
#include "creatures/WaitingManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using harvesttest::HarvestFixture;
using STATE = DragonBase::STATE;

class DragonHarvestTest : public HarvestFixture {};

// The duration is the object's harvest time divided by the dragon's speed: 6 / 2 gives 3 seconds,
// 2 / 1 gives 2, and 3 / 0.5 gives 6. Stamina is paid when the work is done, not when it begins.
TEST_F(DragonHarvestTest, HarvestLastsTheObjectsTimeOverTheDragonsSpeedThenTheItemLandsOnAFreeCell) {
    struct Case {
        int treeLevel;
        float harvestTime;
        float harvestSpeed;
        double seconds;
    } cases[] = {{1, 6.0f, 2.0f, 3.0}, {2, 2.0f, 1.0f, 2.0}, {3, 3.0f, 0.5f, 6.0}};
    Rows(6.0f);
    for (const Case& c : cases) {
        // Level 1 already has its row from the call to Rows above, with the same 6 seconds. The
        // other levels need one of their own and must be marked as harvestable.
        if (c.treeLevel == 1) continue;
        Object(kTree, c.treeLevel).harvestable = true;
        raw.listHarvest.push_back({Utils::MakeObjectID(kTree, c.treeLevel), 1, 0, c.harvestTime,
                                   Dice(Utils::MakeObjectID(kLeaf, 1)), -1});
    }
    BuildBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treeLevel);
        CampObjectBase* tree = MakeAt(kTree, c.treeLevel, 4, 4);
        DragonBase* dragon = IdleDragon(4, 4);
        // Set before the drop, so that the harvest starts with this speed.
        dragon->creatureSpec.harvestSpeed = c.harvestSpeed;
        const int placed = LeavesOnCells();
        DropOn(dragon, tree);
        Step(2);
        ASSERT_EQ(dragon->CurrentStateID(), STATE::HARVEST_ING);
        // Brackets the end of the harvest. For 3 seconds, the two frames above and 2.9 seconds
        // make about 2.93, still working; 0.2 seconds more make about 3.13, and the item must be
        // on its way.
        StepSeconds(c.seconds - 0.1);
        EXPECT_EQ(dragon->CurrentStateID(), STATE::HARVEST_ING);
        EXPECT_EQ(dragon->GetCurrentStemina(), 3);
        StepSeconds(0.2);
        EXPECT_EQ(dragon->CurrentStateID(), STATE::HARVEST_MOVE_DROP);
        EXPECT_EQ(dragon->GetCurrentStemina(), 2);
        ASSERT_NE(dragon->HarvestResultItem(), nullptr);
        // Five seconds are for the carry: afterwards the dragon's hands are empty and the board
        // has one leaf more.
        StepSeconds(5);
        EXPECT_EQ(dragon->HarvestResultItem(), nullptr);
        EXPECT_EQ(LeavesOnCells(), placed + 1);
        EXPECT_EQ(HarvestsRaised(), 1);
        // The list collects events across the cases, and the next one again expects to count
        // exactly 1.
        raised.clear();
        DragonManager::Instance().DeleteDragon(dragon);
        tree->Despawn();
    }
}

// At speed 40 and 0.3 seconds a frame, a step would cover 12 units, far past the point; at 1.5 and
// 1/60 it covers 0.025. Arrival has to be noticed in both extremes, without swinging back and
// forth over the goal.
TEST_F(DragonHarvestTest, OrderedChaseArrivesEvenWhenAFrameStepsFarPastThePoint) {
    struct Case {
        float moveSpeed;
        double dt;
    } cases[] = {{1.5f, 1.0 / 60}, {1.5f, 0.3}, {40.0f, 1.0 / 60}, {40.0f, 0.3}};
    Rows(1.0f, 4);
    BuildBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moveSpeed) + " at " + std::to_string(c.dt));
        CampObjectBase* tree = MakeAt(kTree, 1, 7, 7);
        DragonBase* dragon = IdleDragon(1, 1);
        dragon->creatureSpec.moveSpeed = c.moveSpeed;
        ASSERT_TRUE(dragon->OnOrderHarvest(tree));
        for (int i = 0; i < 200 && dragon->CurrentStateID() == STATE::HARVEST_MOVE_TARGET; ++i)
            world().Step(c.dt);
        EXPECT_EQ(dragon->CurrentStateID(), STATE::HARVEST_ING);
        const engine::Vector3 at = dragon->Position();
        const engine::Vector3 goal = tree->GetPosition();
        // The dragon aims at a point 0.25 above the tree's position.
        const float dy = goal.y + 0.25f - at.y;
        // Compares squared distances, so 0.1 allows the dragon to be about 0.32 units away. The
        // small extra absorbs rounding.
        EXPECT_LE((goal.x - at.x) * (goal.x - at.x) + dy * dy, 0.1f + 1e-4f);
        DragonManager::Instance().DeleteDragon(dragon);
        tree->Despawn();
    }
}

TEST_F(DragonHarvestTest, FullBoardKeepsTheItemCarriedUntilACellFreesAndTellsTheTargetOnce) {
    Rows(1.0f);
    BuildBoard(5, 5);
    CampObjectBase* tree = MakeAt(kTree, 1, 2, 2);
    DragonBase* dragon = IdleDragon(2, 2);
    // Takes the remaining cells, so the harvested leaf has nowhere to go.
    std::vector<CampObjectBase*> filler = FillBoard();
    const int before = LeavesOnCells();
    DropOn(dragon, tree);
    StepSeconds(1.5);
    EXPECT_EQ(dragon->CurrentStateID(), STATE::HARVEST_WAIT_DROP);
    ASSERT_NE(dragon->HarvestResultItem(), nullptr);
    // Three more seconds of failed waiting must neither drop the item nor lose it.
    StepSeconds(3);
    EXPECT_EQ(dragon->CurrentStateID(), STATE::HARVEST_WAIT_DROP);
    ASSERT_NE(dragon->HarvestResultItem(), nullptr);
    filler.front()->Despawn();
    StepSeconds(6);
    EXPECT_EQ(dragon->HarvestResultItem(), nullptr);
    // One filler leaf was removed and the carried one took a place, so the count is back at its
    // old value.
    EXPECT_EQ(LeavesOnCells(), before);
    // The event belongs to the harvest. Trying for a cell again and again must not raise it a
    // second time.
    EXPECT_EQ(HarvestsRaised(), 1);
    EXPECT_NE(dragon->CurrentStateID(), STATE::HARVEST_WAIT_DROP);
}

// Where the harvest is when it is cancelled, and what cancels it.
enum class Phase { Walk, Harvest, Carry, Wait };
// The first three act on the dragon itself. TargetDrag acts on the tree, as when the player picks
// it up.
enum class Cancel { Select, Order, Despawn, TargetDrag };

// Up to the end of the work a cancel costs nothing, as there is no item yet. Once it exists, one
// stamina is spent and the item must be kept: picked up in Carry, the dragon puts the leaf on a
// cell; in Wait, with the board full, the leaf goes into a bubble. Moving the tree after the work
// is done bubbles nothing, since the item no longer depends on the tree.
TEST_F(DragonHarvestTest, CancelledHarvestSpendsNoStaminaEarlyAndNeverLosesTheItem) {
    struct Case {
        Phase phase;
        Cancel cancel;
        int staminaSpent;
        int leavesPlaced;  // the harvested leaf put on a cell
        int bubbled;       // the harvested leaf put into a bubble
    } cases[] = {
        {Phase::Walk, Cancel::Select, 0, 0, 0},        {Phase::Walk, Cancel::Despawn, 0, 0, 0},
        {Phase::Harvest, Cancel::Select, 0, 0, 0},     {Phase::Harvest, Cancel::Despawn, 0, 0, 0},
        {Phase::Harvest, Cancel::TargetDrag, 0, 0, 0}, {Phase::Carry, Cancel::Select, 1, 1, 0},
        {Phase::Carry, Cancel::Order, 1, 1, 0},        {Phase::Carry, Cancel::Despawn, 1, 1, 0},
        {Phase::Carry, Cancel::TargetDrag, 1, 0, 0},   {Phase::Wait, Cancel::Select, 1, 0, 1},
        {Phase::Wait, Cancel::Despawn, 1, 0, 1},       {Phase::Wait, Cancel::TargetDrag, 1, 0, 0},
    };
    Rows(2.0f, 2);
    BuildBoard(9, 9);
    // Records the objects put into bubbles, which could not be told from the leaves on the cells.
    auto objects = boardtest::ObjectRecorder::Install();
    std::vector<CampObjectBase*>& wrapped = objects->wrapped;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        CampObjectBase* tree = MakeAt(kTree, 1, 4, 4);
        CampObjectBase* other = MakeAt(kTree, 1, 1, 7);
        std::vector<CampObjectBase*> filler;
        if (c.phase == Phase::Wait) filler = FillBoard({{8, 8}});
        // The carry walks to a cell beside a leaf across the board.
        if (c.phase == Phase::Carry) MakeAt(kLeaf, 1, 8, 7);
        const int placedBefore = LeavesOnCells();
        // For Walk the dragon starts in the corner, so it is still on its way when the cancel
        // comes. The other phases drop it straight onto the tree.
        DragonBase* dragon = IdleDragon(c.phase == Phase::Walk ? 0 : 4, 0);
        if (c.phase == Phase::Walk) {
            ASSERT_TRUE(dragon->OnOrderHarvest(tree));
            Step(3);
            ASSERT_EQ(dragon->CurrentStateID(), STATE::HARVEST_MOVE_TARGET);
        } else {
            DropOn(dragon, tree);
            Step(3);
            ASSERT_EQ(dragon->CurrentStateID(), STATE::HARVEST_ING);
            if (c.phase == Phase::Wait) {
                // The last free cell is taken while the dragon harvests.
                MakeAt(kLeaf, 1, 8, 8);
            }
            if (c.phase != Phase::Harvest) {
                // Stops at the first frame after the harvest, so the cancel hits the beginning of
                // the carry or of the wait. The 300 frames are merely a limit for a harvest that
                // does not end.
                for (int i = 0; i < 300 && dragon->CurrentStateID() == STATE::HARVEST_ING; ++i)
                    Step(1);
                ASSERT_EQ(dragon->CurrentStateID(),
                          c.phase == Phase::Carry ? STATE::HARVEST_MOVE_DROP : STATE::HARVEST_WAIT_DROP);
            }
        }
        const int stamina = 3 - c.staminaSpent;
        // Remembers that the dragon has gone, so that it is not checked below or deleted twice.
        bool deleted = false;
        switch (c.cancel) {
            case Cancel::Select:
                dragon->OnSelect();
                break;
            case Cancel::Order:
                dragon->OnOrderHarvest(other);
                break;
            case Cancel::Despawn:
                DragonManager::Instance().DeleteDragon(dragon);
                deleted = true;
                break;
            case Cancel::TargetDrag:
                tree->OnObjectEvt(EVT_OBJECT::DRAG_BEGIN);
                break;
        }
        Step(2);
        if (!deleted) {
            EXPECT_EQ(dragon->GetCurrentStemina(), stamina);
            EXPECT_NE(dragon->CurrentStateID(), STATE::HARVEST_ING);
            // After TargetDrag the dragon may still be carrying its leaf, so empty hands are
            // required for the other cancels alone.
            if (c.cancel != Cancel::TargetDrag) {
                EXPECT_EQ(dragon->HarvestResultItem(), nullptr);
            }
        }
        EXPECT_EQ(static_cast<int>(wrapped.size()), c.bubbled);
        wrapped.clear();
        if (c.leavesPlaced == 1) {
            EXPECT_EQ(LeavesOnCells(), placedBefore + (c.phase == Phase::Wait ? 1 : 0) + 1);
        }
        if (!deleted) DragonManager::Instance().DeleteDragon(dragon);
        // Deleting a dragon that still holds a leaf can bubble it, as the Wait and Despawn row
        // shows. Emptied again so this does not count for the next case.
        wrapped.clear();
        // Goes through a copy, because despawning may change the manager's own list during the
        // loop.
        for (const auto& ref : std::vector(CampObjectManager::Instance()->_listCampObject))
            if (ref) ref->Despawn();
    }
}

// The place is taken on arrival, not by the order, so both orders are accepted although there is
// room for one dragon.
TEST_F(DragonHarvestTest, ObjectWithOnePlaceTakesOneHarvesterAndGivesThePlaceBack) {
    Rows(1.0f, 1);
    BuildBoard();
    CampObjectBase* tree = MakeAt(kTree, 1, 4, 4);
    DragonBase* first = IdleDragon(4, 3);
    DragonBase* second = IdleDragon(3, 4);
    ASSERT_TRUE(first->OnOrderHarvest(tree));
    ASSERT_TRUE(second->OnOrderHarvest(tree));
    StepSeconds(0.8);
    // One arrives first and takes the place; the other gives up at arrival.
    const int harvesting =
        (first->CurrentStateID() == STATE::HARVEST_ING) + (second->CurrentStateID() == STATE::HARVEST_ING);
    // A true comparison counts as 1, so the sum is the number of dragons at work. Which of the two
    // arrives first is left open. After 0.8 seconds the harvest of 1 second cannot be over yet.
    EXPECT_EQ(harvesting, 1);
    EXPECT_FALSE(tree->IsHarvestable());
    // 1.8 seconds after the orders the winner has finished, and the place must be free again.
    StepSeconds(1);
    EXPECT_TRUE(tree->IsHarvestable());
}

// A despawned object goes back to a pool and may return as a new tree at the same address. The
// dragon must notice that its target is gone although the pointer still leads to a harvestable
// tree on the same cell.
TEST_F(DragonHarvestTest, ReusedObjectIsNotTheTargetTheDragonWasSentTo) {
    Rows(1.0f, 2);
    BuildBoard();
    CampObjectBase* tree = MakeAt(kTree, 1, 7, 7);
    DragonBase* dragon = IdleDragon(0, 0);
    ASSERT_TRUE(dragon->OnOrderHarvest(tree));
    Step(2);
    tree->Despawn();
    CampObjectBase* again = MakeAt(kTree, 1, 7, 7);
    // The test depends on getting the same object back; with a different one, comparing pointers
    // would be enough to pass.
    ASSERT_EQ(again, tree);
    StepSeconds(4);
    EXPECT_NE(dragon->CurrentStateID(), STATE::HARVEST_ING);
    // Full stamina shows that no harvest was completed in between, which the final state alone
    // would not tell.
    EXPECT_EQ(dragon->GetCurrentStemina(), 3);
}

// A round needs at least 5 empty cells and a dragon that is free. The log line tells which
// condition stopped it; the dragon without stamina stands for nobody being free.
TEST_F(DragonHarvestTest, AutoHarvestNeedsFiveEmptyCellsAndAnIdleDragon) {
    struct Case {
        int emptyCells;
        bool idle;
        const char* log;
        STATE after;
    } cases[] = {
        {4, true, "[AutoHavestTimer] Empty:4 vs 5", STATE::IDLE},
        {5, true, "[AutoHavestTimer] Success", STATE::A_HARVEST_MOVE_TARGET},
        {5, false, "[AutoHavestTimer] Can't Find Auto Harvest Creature", STATE::SLEEP_MOVE_HOME},
    };
    Rows(1.0f, 4);
    BuildBoard(5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        CampObjectBase* tree = MakeAt(kTree, 1, 0, 0);
        std::vector<Vector2Int> keep;
        // Lists the cells to keep empty, four to a row: for 5 these are (1,4), (2,4), (3,4), (4,4)
        // and (1,3). The tree at (0,0) is not among them.
        for (int i = 0; i < c.emptyCells; ++i)
            keep.push_back({1 + i % 4, 4 - i / 4});
        FillBoard(keep);
        ASSERT_EQ(camp->GetEmptyCellCount(), c.emptyCells);
        DragonBase* dragon = IdleDragon(2, 2, c.idle ? 3 : 0);
        if (!c.idle) Step(1);
        // Opened right before the round, so a line logged while setting up cannot satisfy the
        // check.
        engine::LogCapture logs;
        AutoHarvestManager::HarvestRound(camp.get());
        EXPECT_TRUE(logs.Contains(c.log));
        if (c.idle) {
            EXPECT_EQ(dragon->CurrentStateID(), c.after);
        }
        DragonManager::Instance().DeleteDragon(dragon);
        for (const auto& ref : std::vector(CampObjectManager::Instance()->_listCampObject))
            if (ref) ref->Despawn();
        (void)tree;
    }
}

// The limit itself does not count: with 15 free dragons nobody is sent home, with 16 one is, not
// the whole surplus at once.
TEST_F(DragonHarvestTest, BalancingOrdersOneHomeOnlyAboveFifteenFree) {
    struct Case {
        int free;
        bool ordered;
    } cases[] = {{15, false}, {16, true}};
    Rows(1.0f);
    BuildBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        std::vector<DragonBase*> made;
        // Fills the board row by row, nine to a row, so the tenth dragon stands at (0,1).
        for (int i = 0; i < c.free; ++i)
            made.push_back(IdleDragon(i % 9, i / 9));
        WaitingManager::WaitingRound(camp.get());
        int ordered = 0;
        // The flag adds 0 or 1, which makes the sum the number of dragons ordered home.
        for (DragonBase* dragon : made)
            ordered += dragon->waitingOrdered;
        EXPECT_EQ(ordered, c.ordered ? 1 : 0);
        for (DragonBase* dragon : made)
            DragonManager::Instance().DeleteDragon(dragon);
    }
}

// The harvest yields an object of two by two cells. Having four free cells is not enough, they
// must form a square.
TEST_F(DragonHarvestTest, ItemOfFourCellsWaitsForRoomForItsWholeFootprint) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> free;
        bool placed;
    } cases[] = {
        {"only single cells free", {{5, 5}, {3, 3}, {1, 4}, {5, 2}}, false},
        {"one square of four free", {{4, 4}, {5, 4}, {4, 5}, {5, 5}}, true},
    };
    constexpr int kBoulder = 1201;
    Rows(1.0f);
    Object(kBoulder, 1).sizeType = static_cast<int>(SizeType::TWO_TWO);
    // Changes the result of the harvest row that Rows has just added; this has to happen before
    // BuildBoard.
    raw.listHarvest.back().result = Dice(Utils::MakeObjectID(kBoulder, 1));
    BuildBoard(6, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CampObjectBase* tree = MakeAt(kTree, 1, 0, 0);
        std::vector<Vector2Int> keep = c.free;
        // The dragon's cell is kept free too. The first case thus has five free cells, enough in
        // number, but no two of them are neighbours.
        keep.push_back({1, 1});
        FillBoard(keep);
        DragonBase* dragon = IdleDragon(1, 1);
        engine::LogCapture logs;
        DropOn(dragon, tree);
        // The harvest takes 1 second, which leaves about 7 for the carry and for repeated attempts
        // to find room.
        StepSeconds(8);
        CampObjectBase* item = dragon->HarvestResultItem();
        int carries = 0;
        // Counts how often the carry state was entered. The dash in front keeps out
        // A_HARVEST_MOVE_DROP, which ends in the same words.
        for (const auto& line : logs.Lines())
            carries += line.text.find("-HARVEST_MOVE_DROP") != std::string::npos &&
                       line.text.find("OnEnterState") != std::string::npos;
        if (c.placed) {
            EXPECT_EQ(item, nullptr);
            int boulders = 0;
            // Empty and terminated entries are passed over, so just a boulder that really stands
            // on the board is counted.
            for (const auto& ref : CampObjectManager::Instance()->_listCampObject)
                if (ref && !ref->IsTerminated() && ref->ObjectID() == Utils::MakeObjectID(kBoulder, 1)) {
                    ++boulders;
                    EXPECT_EQ(ref->GetCampCells().size(), 4u);
                }
            EXPECT_EQ(boulders, 1);
        } else {
            // Carried and waiting after the one carry the harvest began, not walking back and forth to a
            // cell it cannot use.
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(dragon->CurrentStateID(), STATE::HARVEST_WAIT_DROP);
            EXPECT_EQ(carries, 1);
        }
        DragonManager::Instance().DeleteDragon(dragon);
        for (const auto& ref : std::vector(CampObjectManager::Instance()->_listCampObject))
            if (ref) ref->Despawn();
    }
}

// An idle or roaming dragon follows the order. One that waits or is on its way to wait refuses it,
// and the player is shown an effect instead.
TEST_F(DragonHarvestTest, RefusedDoubleTapOrderShowsNoMoreDragonAndKeepsTheOldTarget) {
    struct Case {
        STATE state;
        STATE after;
        bool effect;
    } cases[] = {
        {STATE::IDLE, STATE::HARVEST_MOVE_TARGET, false},
        {STATE::ROAMING, STATE::HARVEST_MOVE_TARGET, false},
        {STATE::WAIT_ING, STATE::WAIT_ING, true},
        {STATE::WAIT_MOVE_HOME, STATE::WAIT_MOVE_HOME, true},
    };
    Rows(1.0f, 4);
    BuildBoard();
    auto objects = boardtest::ObjectRecorder::Install();
    std::vector<std::string>& effects = objects->effects;
    CampObjectBase* old = MakeAt(kTree, 1, 1, 1);
    CampObjectBase* tree = MakeAt(kTree, 1, 6, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The recorder serves the whole table, so effects of an earlier case are dropped first.
        effects.clear();
        DragonBase* dragon = DragonManager::Instance().MakeCreatureByID(kDragon);
        dragon->SetPosition(camp->GetCell(3, 3)->displayPos);
        dragon->SetStamina(3);
        // An earlier target is set so that a refusal has something to preserve; otherwise a target
        // wiped by mistake would go unnoticed.
        dragon->SetHarvestTarget(old);
        dragon->ActivateFSM(c.state);
        CreatureInput::OrderHarvest(*dragon, *tree);
        EXPECT_EQ(dragon->CurrentStateID(), c.after);
        EXPECT_EQ(effects.size(), c.effect ? 1u : 0u);
        if (c.effect) {
            EXPECT_EQ(effects[0], "NoMoreDragonEffect");
        }
        // An accepted order replaces the old tree with the new one, a refused order leaves the old
        // one in place.
        EXPECT_EQ(dragon->_harvestTarget.Get(), c.effect ? old : tree);
        DragonManager::Instance().DeleteDragon(dragon);
    }
}

}  // namespace
