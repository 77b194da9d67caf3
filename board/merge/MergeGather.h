#pragma once

#include <vector>

class Camp;
class CampCell;
class CampObjectBase;

// The candidates of one merge: the merging object first, then the alike objects it gathered. Each merge
// keeps its own, so a combo never refills the list of the object the player holds.
struct MergeSelection {
    std::vector<CampObjectBase*> listMergeObject;
    // Alike objects lay under the footprint at the target.
    bool bOverlapMerge = false;

    void Clear() {
        listMergeObject.clear();
        bOverlapMerge = false;
    }
    int Count() const { return static_cast<int>(listMergeObject.size()); }
    bool Contains(const CampObjectBase* obj) const;
};

// Gathers merge candidates on a board: the alike objects under a footprint, then a 4-neighbour fill of the
// same chain and level that passes dead and closed cells and stops at disabled ones.
class MergeGather {
  public:
    static constexpr int MIN_MERGE_COUNT = 3;

    // `object` anchored at `origin`; `hovered` (the object the player holds) never joins the fill, nor does
    // anything in `exclusion`. Fewer than three leaves the list empty (the overlap flag stays).
    static void PreSelect(const Camp& camp, const CampCell* origin, CampObjectBase* object,
                          const CampObjectBase* hovered, const std::vector<CampObjectBase*>* exclusion,
                          MergeSelection& selection);

    // The ring of 4-neighbours around the cells, in the order of the cells and then (x-1, y), (x+1, y),
    // (x, y+1), (x, y-1), without the cells themselves and without repeats.
    static std::vector<CampCell*> GetAdjacentCells(const Camp& camp, const std::vector<CampCell*>& cells);

    // The fill from the cells, depth first as a walk with its own stack (no recursion).
    static void GatherMergeList(const Camp& camp, const std::vector<CampCell*>& start,
                                const CampObjectBase& like, const CampObjectBase* hovered,
                                const std::vector<CampObjectBase*>* exclusion, MergeSelection& selection);
};
