#pragma once

#include "data/saves/SaveRecords.h"

class UserBehaviourDataContainer;

// "campobj": one record per object on the board.
class CampObjectDataContainer : public CampObjectDataToSave {
  public:
    // Appends a copy and returns the stored record, the one the object must hold.
    CampObjectData& Add(const CampObjectData& data);
    // Removes that very record.
    void Remove(const CampObjectData& data);
    void Reset() override { listObjects.clear(); }
    // Gives each record whose non-zero uid an earlier record already holds a fresh uid from the house
    // sequence (raised first past every uid in use), with one log line. Returns how many changed.
    int RenumberDuplicateUids(UserBehaviourDataContainer& sequences);
};
