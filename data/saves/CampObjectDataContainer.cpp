/*
 * Keeps the object records in a list, so the reference Add returns stays valid while other records
 * come and go, and repairs saves in which records share a uid. The repair first scans for a repeat
 * and the highest uid, then renumbers in a second pass.
 */
#include "data/saves/CampObjectDataContainer.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "data/saves/UserBehaviourDataContainer.h"
#include "engine/core/Log.h"

CampObjectData& CampObjectDataContainer::Add(const CampObjectData& data) {
    return listObjects.emplace_back(data);
}

void CampObjectDataContainer::Remove(const CampObjectData& data) {
    // Compared by address, so passing an equal copy removes nothing.
    listObjects.remove_if([&data](const CampObjectData& held) { return &held == &data; });
}

int CampObjectDataContainer::RenumberDuplicateUids(UserBehaviourDataContainer& sequences) {
    std::unordered_set<int> seen;
    int highest = 0;
    bool shared = false;
    for (const CampObjectData& record : listObjects) {
        highest = std::max(highest, record.uid);
        // insert reports false for a uid already held. After the first repeat the short circuit
        // stops filling the set.
        shared = shared || (record.uid != 0 && !seen.insert(record.uid).second);
    }
    if (!shared) return 0;
    // Emptied for the second pass; otherwise the first holder of a uid would look like a repeat of
    // itself.
    seen.clear();
    // Raised before a number is drawn, so a fresh uid cannot match a record further down. With
    // uids 5, 5, 9 and a sequence at 3, it goes to 9 before the second 5 is renumbered.
    sequences.seqHouse = std::max(sequences.seqHouse, highest);
    int changed = 0;
    std::string first;
    for (CampObjectData& record : listObjects) {
        if (record.uid == 0 || seen.insert(record.uid).second) continue;
        const int old = record.uid;
        record.uid = sequences.GetHouseSeq();
        seen.insert(record.uid);
        if (changed++ == 0)
            first = fmt::format("object {} at ({}, {}): {} -> {}", record.objectID, record.x, record.y, old,
                                record.uid);
    }
    if (changed)
        engine::Log::Warning(fmt::format(
            "[CampObjectDataContainer] {} saved objects shared a uid with an earlier one and got fresh uids "
            "(first: {})",
            changed, first));
    return changed;
}
