/*
 * Checks spawners that drop leaves on a timer until their count runs out. Rows fills the spec
 * tables, Build creates the board, and stepping time forward drives the waits; each test then
 * compares live leaves, the remaining count, the scale and whether the tree is still there. The
 * tests together tell apart what pauses a wait, what skips a spawn and what ends the spawner.
 */
#include <gtest/gtest.h>

#include <climits>

#include "board/BehaviourTestSupport.h"
#include "board/behaviours/SpawnBehaviour.h"

using Slot = CampObjectBase::BehaviourSlot;

namespace {

constexpr int kTree = 1001;
constexpr int kLeaf = 1101;
const int kTreeID = Utils::MakeObjectID(kTree, 1);
const int kLeafID = Utils::MakeObjectID(kLeaf, 1);

class SpawnBehaviourTest : public behaviourtest::BehaviourFixture {
  protected:
    // Adds a spawner row with its wait range in seconds. The leaf is defined only along with
    // kTree, so a test that uses other trees defines it once itself.
    void Rows(int minTime, int maxTime, int limit, int tree = kTree) {
        Object(tree, 1).spawnable = true;
        if (tree == kTree) Object(kLeaf, 1);
        raw.listSpawn.push_back({Utils::MakeObjectID(tree, 1), minTime, maxTime, Dice(kLeafID), limit});
    }
};

TEST_F(SpawnBehaviourTest, ASpawnerShrinksWithItsCountAndLeavesAtTheLast) {
    struct Case {
        int limit;
        int spawns;                 // spawn periods run
        std::vector<float> scales;  // after each spawn
        int leaves;                 // live leaves at the end
        bool despawned;
    } cases[] = {
        {3, 3, {0.8f, 0.6f}, 3, true},
        {1, 1, {}, 1, true},
        {-1, 4, {1, 1, 1, 1}, 4, false},
        {0, 3, {}, 0, false},
    };
    Object(kLeaf, 1);
    for (int i = 0; i < 4; ++i)
        Rows(1, 1, cases[i].limit, kTree + 10 + i);
    Build(9, 9);
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.limit);
        CampObjectBase* tree = MakeAt(kTree + 10 + i, 1, 4, 4);
        ASSERT_TRUE(tree->HasSpawnBehaviour());
        EXPECT_EQ(tree->RemainSpawnCount(), c.limit);
        for (int i = 0; i < c.spawns; ++i) {
            // Slightly longer than the wait of 1 s, so a pass contains one spawn.
            StepSeconds(1.02);
            if (i < static_cast<int>(c.scales.size())) {
                EXPECT_FLOAT_EQ(tree->shrinkingScale, c.scales[i]) << i;
            }
        }
        EXPECT_EQ(Live(kLeafID), c.leaves);
        EXPECT_EQ(tree->IsTerminated(), c.despawned);
        // Clears the board for the next case, which uses the same cell and counts leaves from
        // zero. The loop runs over a copy of the list, so despawning cannot disturb it.
        for (const auto& ref : std::vector(CampObjectManager::Instance()->_listCampObject)) {
            if (ref) ref->Despawn();
        }
    }
}

TEST_F(SpawnBehaviourTest, ARowWithoutAWaitIsRefusedAndItsTreeSpawnsNothing) {
    Rows(0, 0, 5);
    Build(9, 9);
    CampObjectBase* tree = MakeAt(kTree, 1, 4, 4);
    EXPECT_FALSE(tree->HasSpawnBehaviour());
    Step(120);
    EXPECT_EQ(Live(kLeafID), 0);
    EXPECT_FALSE(tree->IsTerminated());
}

TEST_F(SpawnBehaviourTest, OnlyCellsWithinThreeOfTheOriginCount) {
    Rows(1, 1, 3);
    Object(9001, 1);
    Build(9, 1);
    // Cells 1 to 3 beside the tree are taken; the far end of the row is free.
    for (int x = 1; x <= 3; ++x)
        MakeAt(9001, 1, x, 0);
    CampObjectBase* tree = MakeAt(kTree, 1, 0, 0);
    // Three waits pass. The free cells 4 to 8 are out of reach, so the spawns are skipped and none
    // is taken from the count.
    StepSeconds(3.5);
    EXPECT_EQ(Live(kLeafID), 0);
    EXPECT_EQ(tree->RemainSpawnCount(), 3);
    EXPECT_FALSE(tree->IsTerminated());
}

TEST_F(SpawnBehaviourTest, TheWaitHoldsWhileTheCellNeedsHeal) {
    Rows(2, 2, 3);
    Build(9, 9);
    CampObjectBase* tree = MakeAt(kTree, 1, 4, 4);
    StepSeconds(1.5);
    tree->campcell()->isRequiredHeal = true;
    StepSeconds(5);
    EXPECT_EQ(Live(kLeafID), 0);
    tree->campcell()->isRequiredHeal = false;
    // The wait goes on from where it stood: half a second was left.
    StepSeconds(0.4);
    EXPECT_EQ(Live(kLeafID), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Live(kLeafID), 1);
}

TEST_F(SpawnBehaviourTest, AnUnsetSavedCountTakesTheLimit) {
    Rows(100, 100, 4);
    Build();
    CampObjectData record = Record(kTreeID);
    // INT_MIN marks an unset count, since -1 and 0 are both real values. The wait of 100 s keeps
    // spawns out of the way.
    record.spawnData.remainSpawnCount = INT_MIN;
    CampObjectBase* tree = LoadAt(record, 2, 2);
    EXPECT_EQ(tree->RemainSpawnCount(), 4);
    EXPECT_FLOAT_EQ(tree->shrinkingScale, 1);

    CampObjectData saved = Record(kTreeID);
    saved.spawnData.remainSpawnCount = 1;
    CampObjectBase* small = LoadAt(saved, 5, 5);
    EXPECT_EQ(small->RemainSpawnCount(), 1);
    // The scale follows the remaining count and not its share of the limit: 1 left gives 0.6 here
    // with a limit of 4, as it does with a limit of 3.
    EXPECT_FLOAT_EQ(small->shrinkingScale, 0.6f);
}

TEST_F(SpawnBehaviourTest, AFullBoardSkipsTheSpawnAndKeepsTheCount) {
    Rows(1, 1, 2);
    Object(9001, 1);
    Build(2, 1);
    CampObjectBase* tree = MakeAt(kTree, 1, 0, 0);
    MakeAt(9001, 1, 1, 0);
    StepSeconds(3.1);
    EXPECT_EQ(tree->RemainSpawnCount(), 2);
    // Room again: the next wait spawns.
    for (const auto& ref : std::vector(CampObjectManager::Instance()->_listCampObject)) {
        if (ref && ref->ObjectID() == Utils::MakeObjectID(9001, 1)) ref->Despawn();
    }
    // The skipped waits were not saved up: with room again, one wait gives one leaf and takes the
    // count from 2 to 1.
    StepSeconds(1.1);
    EXPECT_EQ(tree->RemainSpawnCount(), 1);
    EXPECT_EQ(Live(kLeafID), 1);
}

}  // namespace
