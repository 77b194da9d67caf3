/*
 * Checks which objects MergeGather::PreSelect collects when an object is held over a cell. Each
 * test lays objects on an 8x8 board, runs the selection for a target cell and compares the list,
 * where order counts: the dragged object comes first and the others follow as the fill reaches
 * them. A group of fewer than three gives an empty list. The board is shared by all cases of one
 * test, so each loop clears its objects and land before the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ObjectTestSupport.h"
#include "board/merge/MergeGather.h"

using objecttest::ObjectFixture;

namespace {

constexpr int kTree = 1001;
constexpr int kMush = 1104;
constexpr int kEgg = 5001;
constexpr int kHouse = 1000;

enum class Land { Healthy, Dead, Closed, Disabled };

class MergeGatherTest : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        Probe({"MergeBehaviour", "EggMergeBehaviour"});
        // The last column is the merge result, with -1 for none. Level 5 trees and the eggs both
        // have -1, which lets a test tell the egg exception from the ordinary rule. The third
        // column is the size: 4 gives the houses their 2x2 footprint.
        Catalogue({{kTree, 1, 1, 0, false, false, false, 5, Utils::MakeObjectID(kTree, 2)},
                   {kTree, 2, 1, 0, false, false, false, 5, Utils::MakeObjectID(kTree, 3)},
                   {kTree, 5, 1, 0, false, false, false, 5, -1},
                   {kMush, 1, 1, 0, false, false, false, 5, Utils::MakeObjectID(kMush, 2)},
                   {kEgg, 1, 1, 0, false, false, false, 1, -1},
                   {kHouse, 1, 4, 0, false, false, false, 5, Utils::MakeObjectID(kHouse, 2)}});
        MakeBoard(8, 8);
    }
    // Writes all three flags each time, so a cell is in one state at most and Healthy clears
    // whatever was set before.
    void SetLand(int x, int y, Land land) {
        CampCell* cell = camp->GetCell(x, y);
        cell->isRequiredHeal = land == Land::Dead;
        cell->isclosed = land == Land::Closed;
        cell->isdisabled = land == Land::Disabled;
    }
    std::vector<CampObjectBase*> Gather(CampObjectBase* obj, int x, int y, MergeSelection& sel,
                                        const std::vector<CampObjectBase*>* exclusion = nullptr) {
        // The object is passed twice, as the pivot of the selection and as the held object. A test
        // where these differ calls PreSelect itself.
        MergeGather::PreSelect(*camp, camp->GetCell(x, y), obj, obj, exclusion, sel);
        return sel.listMergeObject;
    }
};

TEST_F(MergeGatherTest, TheDraggedObjectGathersAlikeObjectsByOverlapAndFill) {
    struct Case {
        const char* what;
        Vector2Int target;
        bool withA;
        bool overlap;
        bool gathers;
    };
    // A stands on (0,0) and B on (1,0). Over (2,0) the fill meets B first and A through B, giving
    // dragged, B, A. Without A only two objects remain, so nothing gathers.
    const Case cases[] = {
        {"next to B on an empty cell", {2, 0}, true, false, true},
        {"onto B", {1, 0}, true, true, true},
        {"onto B with no A", {1, 0}, false, true, false},
        {"far from both", {5, 5}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampObjectBase* a = c.withA ? MakeAt(kTree, 1, 0, 0) : nullptr;
        CampObjectBase* b = MakeAt(kTree, 1, 1, 0);
        CampObjectBase* dragged = MakeAt(kTree, 1, 6, 6);
        MergeSelection sel;
        std::vector<CampObjectBase*> got = Gather(dragged, c.target.x, c.target.y, sel);
        // The overlap flag tells what lies under the target, not whether the merge is possible:
        // with no A it is still true although the list is empty.
        EXPECT_EQ(sel.bOverlapMerge, c.overlap);
        if (c.gathers)
            EXPECT_EQ(got, (std::vector<CampObjectBase*>{dragged, b, a}));
        else
            EXPECT_TRUE(got.empty());
        for (CampObjectBase* o : {a, b, dragged})
            if (o) o->Despawn();
    }
}

TEST_F(MergeGatherTest, TheFillPassesDeadAndClosedCellsAndStopsAtDisabledOnes) {
    struct Case {
        Land land;
        bool reachesFar;
    };
    const Case cases[] = {
        {Land::Healthy, true}, {Land::Dead, true}, {Land::Closed, true}, {Land::Disabled, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.land));
        // A line: dragged onto (1,1), near at (2,1), middle at (3,1), far at (4,1); the middle's land varies.
        CampObjectBase* dragged = MakeAt(kTree, 1, 6, 6);
        CampObjectBase* near = MakeAt(kTree, 1, 2, 1);
        CampObjectBase* middle = MakeAt(kTree, 1, 3, 1);
        CampObjectBase* far = MakeAt(kTree, 1, 4, 1);
        // The land changes only after the middle object is placed, so placing it is the same in
        // every case and just the fill is tested.
        SetLand(3, 1, c.land);
        MergeSelection sel;
        std::vector<CampObjectBase*> got = Gather(dragged, 1, 1, sel);
        if (c.reachesFar)
            EXPECT_EQ(got, (std::vector<CampObjectBase*>{dragged, near, middle, far}));
        else
            EXPECT_TRUE(got.empty());  // only two candidates
        // The cell belongs to the shared board; left disabled, it would affect the objects of a
        // later case.
        SetLand(3, 1, Land::Healthy);
        for (CampObjectBase* o : {dragged, near, middle, far})
            o->Despawn();
    }
}

TEST_F(MergeGatherTest, OnlyAlikeMergeableObjectsOrEggsGather) {
    struct Case {
        const char* what;
        int chain, level;
        bool gathers;
    };
    const Case cases[] = {
        {"level 1", kTree, 1, true},
        {"maximum level", kTree, 5, false},
        {"an egg without a merge result", kEgg, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampObjectBase* dragged = MakeAt(c.chain, c.level, 6, 6);
        // The three stand in a row from (1,0) to (3,0), so over (0,0) the fill reaches the first
        // directly and the rest through one another. Together with the dragged object that makes
        // four.
        std::vector<CampObjectBase*> others = {MakeAt(c.chain, c.level, 1, 0), MakeAt(c.chain, c.level, 2, 0),
                                               MakeAt(c.chain, c.level, 3, 0)};
        // Other chains and levels in the way stop nothing but never join.
        CampObjectBase* otherLevel = MakeAt(kTree, 2, 0, 1);
        CampObjectBase* otherChain = MakeAt(kMush, 1, 1, 1);
        MergeSelection sel;
        std::vector<CampObjectBase*> got = Gather(dragged, 0, 0, sel);
        EXPECT_EQ(got.size(), c.gathers ? 4u : 0u);
        EXPECT_FALSE(sel.Contains(otherLevel));
        EXPECT_FALSE(sel.Contains(otherChain));
        for (CampObjectBase* o : others)
            o->Despawn();
        for (CampObjectBase* o : {dragged, otherLevel, otherChain})
            o->Despawn();
    }
}

TEST_F(MergeGatherTest, ExcludedAndHeldObjectsStayOut) {
    CampObjectBase* pivot = MakeAt(kTree, 1, 0, 0);
    CampObjectBase* sibling = MakeAt(kTree, 1, 1, 0);
    CampObjectBase* b = MakeAt(kTree, 1, 0, 1);
    CampObjectBase* c = MakeAt(kTree, 1, 0, 2);
    // Alike and right beside c, so the fill would take it if it were not the held object.
    CampObjectBase* held = MakeAt(kTree, 1, 0, 3);
    MergeSelection sel;
    // The pivot is in its own exclusion list and yet leads the result: exclusion applies to what
    // the fill finds, not to the pivot. The sibling touches the pivot and is left out for being
    // listed.
    const std::vector<CampObjectBase*> exclusion = {pivot, sibling};
    MergeGather::PreSelect(*camp, camp->GetCell(0, 0), pivot, held, &exclusion, sel);
    EXPECT_EQ(sel.listMergeObject, (std::vector<CampObjectBase*>{pivot, b, c}));
}

TEST_F(MergeGatherTest, MultiCellObjectsFillFromTheirWholeFootprint) {
    // Two 2x2 houses side by side, a third two cells up from the second.
    CampObjectBase* first = MakeAt(kHouse, 1, 0, 0);
    CampObjectBase* second = MakeAt(kHouse, 1, 2, 0);
    CampObjectBase* third = MakeAt(kHouse, 1, 3, 2);
    CampObjectBase* dragged = MakeAt(kHouse, 1, 5, 5);
    MergeSelection sel;
    // Over (0,2) the dragged house would cover (0,2) to (1,3) and touch the first house from
    // above. The third house touches the second only through (3,1), which is not the second's own
    // anchor cell (2,0), so a fill from anchor cells alone would miss it.
    EXPECT_EQ(Gather(dragged, 0, 2, sel), (std::vector<CampObjectBase*>{dragged, first, second, third}));
    EXPECT_FALSE(sel.bOverlapMerge);
}

TEST_F(MergeGatherTest, AdjacentCellsComeInNeighbourOrderWithoutRepeats) {
    std::vector<CampCell*> cells = {camp->GetCell(0, 0), camp->GetCell(1, 0)};
    std::vector<CampCell*> ring = MergeGather::GetAdjacentCells(*camp, cells);
    std::vector<Vector2Int> got;
    for (CampCell* c : ring)
        got.push_back({c->posX, c->posY});
    // The cells are taken in the given order. (0,0) yields (0,1), then (1,0) yields (2,0) before
    // (1,1). The given cells themselves and positions off the board are left out.
    EXPECT_EQ(got, (std::vector<Vector2Int>{{0, 1}, {2, 0}, {1, 1}}));
}

}  // namespace
