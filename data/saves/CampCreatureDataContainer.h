#pragma once

#include "data/saves/SaveRecords.h"

// "campcreature": one record per creature.
class CampCreatureDataContainer : public CampCreatureDataToSave {
  public:
    CampDragonData& Add(const CampDragonData& data);
    // Removes that very record, when the list holds it.
    void Remove(const CampDragonData& data);
    void Reset() override { listCreatures.clear(); }
};
