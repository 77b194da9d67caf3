/*
 * Adds and removes creature records in a list whose nodes keep their addresses, so a returned
 * reference lasts until its own record is removed.
 */
#include "data/saves/CampCreatureDataContainer.h"

CampDragonData& CampCreatureDataContainer::Add(const CampDragonData& data) {
    return listCreatures.emplace_back(data);
}

void CampCreatureDataContainer::Remove(const CampDragonData& data) {
    listCreatures.remove_if([&data](const CampDragonData& held) { return &held == &data; });
}
