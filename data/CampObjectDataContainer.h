#pragma once

#include "data/SaveRecords.h"

// "campobj": one record per object on the board.
class CampObjectDataContainer : public CampObjectDataToSave {
  public:
    // Appends a copy and returns the stored record, the one the object must hold.
    CampObjectData& Add(const CampObjectData& data);
    // Removes that very record.
    void Remove(const CampObjectData& data);
    void Reset() override { listObjects.clear(); }
};
