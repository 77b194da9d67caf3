/*
 * Collects the alike objects that would merge with one object placed at a target cell. PreSelect
 * seeds the selection with the object and those under its footprint, then GatherMergeList spreads
 * from the surrounding ring, and each object found adds the ring around its own footprint. Objects
 * already selected are skipped, so one that covers several cells counts once. A group that ends up
 * too small is dropped at the end.
 */
#include "board/merge/MergeGather.h"

#include <algorithm>
#include <unordered_set>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "data/Utils.h"

namespace {

struct Step {
    int dx, dy;
};
constexpr Step NEIGHBOURS[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

bool Excluded(const std::vector<CampObjectBase*>* exclusion, const CampObjectBase* obj) {
    return exclusion && std::find(exclusion->begin(), exclusion->end(), obj) != exclusion->end();
}

bool Alike(const CampObjectBase& a, const CampObjectBase& b) {
    return a.ChainType() == b.ChainType() && a.Level() == b.Level();
}

// Null for a missing cell, an empty one or an occupant that is not a CampObjectBase, so callers
// need a single check.
CampObjectBase* ObjectOn(const CampCell* cell) {
    return cell ? dynamic_cast<CampObjectBase*>(cell->campobject) : nullptr;
}

}  // namespace

bool MergeSelection::Contains(const CampObjectBase* obj) const {
    return std::find(listMergeObject.begin(), listMergeObject.end(), obj) != listMergeObject.end();
}

std::vector<CampCell*> MergeGather::GetAdjacentCells(const Camp& camp, const std::vector<CampCell*>& cells) {
    std::vector<CampCell*> ring;
    for (const CampCell* cell : cells) {
        for (const Step& s : NEIGHBOURS) {
            CampCell* n = camp.GetCell(cell->posX + s.dx, cell->posY + s.dy);
            if (n == nullptr) continue;
            if (std::find(cells.begin(), cells.end(), n) != cells.end()) continue;
            if (std::find(ring.begin(), ring.end(), n) != ring.end()) continue;
            ring.push_back(n);
        }
    }
    return ring;
}

void MergeGather::GatherMergeList(const Camp& camp, const std::vector<CampCell*>& start,
                                  const CampObjectBase& like, const CampObjectBase* hovered,
                                  const std::vector<CampObjectBase*>* exclusion, MergeSelection& selection) {
    // Seeded with what the selection already holds, so the moving object and those under it are
    // not gathered again through a neighbouring cell.
    std::unordered_set<const CampObjectBase*> listed(selection.listMergeObject.begin(),
                                                     selection.listMergeObject.end());
    struct Frame {
        std::vector<CampCell*> cells;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({start, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.cells.size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before anything is pushed: push_back may reallocate the stack, after
        // which top no longer refers to a valid frame.
        const CampCell* cell = top.cells[top.next++];
        if (cell == nullptr || cell->isdisabled) continue;
        CampObjectBase* obj = ObjectOn(cell);
        if (obj == nullptr || obj == hovered || listed.count(obj) != 0 || Excluded(exclusion, obj)) continue;
        if (!Alike(*obj, like)) continue;
        selection.listMergeObject.push_back(obj);
        listed.insert(obj);
        // Its whole footprint, anchored at its own anchor cell.
        std::vector<CampCell*> footprint = obj->campcells();
        // An object that reports no footprint cells still spreads from its single anchor cell.
        if (footprint.empty() && obj->campcell()) footprint.push_back(obj->campcell());
        stack.push_back({GetAdjacentCells(camp, footprint), 0});
    }
}

void MergeGather::PreSelect(const Camp& camp, const CampCell* origin, CampObjectBase* object,
                            const CampObjectBase* hovered, const std::vector<CampObjectBase*>* exclusion,
                            MergeSelection& selection) {
    selection.Clear();
    if (object == nullptr || origin == nullptr) return;
    if (!object->IsMergeable() && !Utils::IsEgg(object->ChainType())) return;
    selection.listMergeObject.push_back(object);
    // Measured at the target, not where the object now stands, so the object need not have been
    // moved there.
    const std::vector<CampCell*> footprint =
        camp.GetCellsWithSize({origin->posX, origin->posY}, object->size());
    for (const CampCell* cell : footprint) {
        CampObjectBase* under = ObjectOn(cell);
        if (under == nullptr || !Alike(*under, *object) || selection.Contains(under) ||
            Excluded(exclusion, under))
            continue;
        selection.listMergeObject.push_back(under);
        selection.bOverlapMerge = true;
    }
    GatherMergeList(camp, GetAdjacentCells(camp, footprint), *object, hovered, exclusion, selection);
    // The object itself counts, so two alike neighbours are enough: 1 + 2 = 3.
    if (selection.Count() < MIN_MERGE_COUNT) selection.listMergeObject.clear();
}
