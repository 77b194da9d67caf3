/*
 * Searches the whole list before appending, so an id already held is refused and the list keeps
 * first-discovery order.
 */
#include "data/saves/DiscoverHistoryDataContainer.h"

#include <algorithm>

bool DiscoverHistoryDataContainer::IsAlreadyDiscovered(int objectID) const {
    return std::find(listDiscovered.begin(), listDiscovered.end(), objectID) != listDiscovered.end();
}

bool DiscoverHistoryDataContainer::AddNewDiscovered(int objectID) {
    if (IsAlreadyDiscovered(objectID)) return false;
    listDiscovered.push_back(objectID);
    return true;
}
