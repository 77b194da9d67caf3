/*
 * Measures how many merges separate an object from a target and tells whether the collected
 * objects can be merged into it. Add records the distances that Reaches later weighs.
 */
#include "tools/datacheck/MergeProgress.h"

#include <algorithm>

#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/GameTables.h"

namespace datacheck {

int MergeProgress::Distance(const ContentSet& content, int from, int target) {
    int current = from;
    // The step limit ends the walk when mergeResult values form a loop.
    for (int steps = 0; steps <= 30; ++steps) {
        if (current == target) return steps;
        const Json* object = content.Object(current);
        if (!object) return -1;
        int next = ContentSet::Int(*object, "mergeResult");
        if (next == -1) return -1;
        current = next;
    }
    return -1;
}

void MergeProgress::Add(const ContentSet& content, int objectId) {
    int distance = Distance(content, objectId, target_);
    // Distance 0, the target itself, is not counted. The upper bound keeps the powers of three
    // small: 3^12 is 531441.
    if (distance >= 1 && distance <= 12) distances_.push_back(distance);
}

bool MergeProgress::Reaches() const {
    if (distances_.empty()) return false;
    // Values are counted in units of the deepest object. Distances 1, 1, 2, 2, 2 need 3^2 = 9 and
    // give 3 + 3 + 1 + 1 + 1 = 9, which is enough.
    int deepest = *std::max_element(distances_.begin(), distances_.end());
    long long unit = 1;
    for (int i = 0; i < deepest; ++i)
        unit *= kMergeCount;
    long long sum = 0;
    for (int d : distances_) {
        long long weight = 1;
        for (int i = 0; i < deepest - d; ++i)
            weight *= kMergeCount;
        sum += weight;
    }
    return sum >= unit;
}

}  // namespace datacheck
