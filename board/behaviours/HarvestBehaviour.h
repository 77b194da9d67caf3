#pragma once

#include <vector>

#include "board/objects/ObjectBehaviour.h"
#include "data/specs/BehaviourSpecs.h"

class ICampHarvester;

// Makes its host harvestable by creatures: how many work on it at once, what a finished harvest gives
// and how many harvests are left (in the host's record).
class HarvestBehaviour : public ObjectBehaviour {
  public:
    HarvestBehaviourSpec spec;
    std::vector<ICampHarvester*> listHarvestCreatures;

    void Initialize(CampObjectBase* obj) override;
    void OnSpawn() override;
    void OnDespawn() override;
    bool IsHarvestable() const {
        return static_cast<int>(listHarvestCreatures.size()) < spec.concurrentHarvestCount;
    }
    bool HasHarvestRoom() const override { return IsHarvestable(); }
    // False when the creature was already listed.
    bool AddHarvestCreature(ICampHarvester* creature);
    void RemoveHarvestCreature(ICampHarvester* creature);
    bool IsRemain() const override;
    // Rolls and makes the harvested object (not placed on a cell).
    [[nodiscard]] bool TryGetHarvestObject(CampObjectBase*& harvested);
    void DecreaseHarvestCount();
    int RemainHarvestCount() const;

  private:
    void LogRemain() const;
};
