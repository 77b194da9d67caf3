/*
 * Keeps the records in a linked list, so a reference returned by Add stays valid while other
 * records come and go.
 */
#include "data/CampObjectDataContainer.h"

CampObjectData& CampObjectDataContainer::Add(const CampObjectData& data) {
    return listObjects.emplace_back(data);
}

void CampObjectDataContainer::Remove(const CampObjectData& data) {
    listObjects.remove_if([&data](const CampObjectData& held) { return &held == &data; });
}
