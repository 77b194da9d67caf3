#pragma once

#include "data/saves/SaveRecords.h"

// "discover": every object id ever discovered, in discovery order.
class DiscoverHistoryDataContainer : public DiscoverHistoryDataToSave {
  public:
    bool IsAlreadyDiscovered(int objectID) const;
    // False when already held. Does not save.
    bool AddNewDiscovered(int objectID);
    void Reset() override { listDiscovered.clear(); }
};
