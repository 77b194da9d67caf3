#pragma once

#include <unordered_map>

#include "board/CreatureService.h"

// The board's creatures: the roster, its factory and managers, and the creatures' part in the board's input.
class CreatureBoardService : public CreatureService {
  public:
    void Init() override;
    void InitializeFactory() override;
    void InitializeAutoHarvest() override;
    void InitializeWaiting() override;
    CampObjectBase* MakeHouse(engine::GameObject& object) override;
    bool MakeCreature(CampDragonData& data, engine::Vector3 position) override;
    void ActivateAllCreatures() override;
    void WakeAllDragonUp() override;
    int TotalPower() override;
    bool SubscribeTotalPowerChanged(TotalPowerListener& listener) override;
    void UnsubscribeTotalPowerChanged(TotalPowerListener& listener) override;
    void TestAddCreature(int creatureID) override;
    DragonBase* CreatureOfCollider(engine::Collider2D& collider) override;
    void OnSelect(DragonBase& creature) override;
    void OnDeselect(DragonBase& creature) override;
    void OnDragBegin(DragonBase& creature) override;
    void OnDragEnd(DragonBase& creature) override;
    void OnDragEndOverHarvestObject(DragonBase& creature, CampObjectBase& object) override;
    // The board moves a creature only while it is being dragged.
    void SetPosition(DragonBase& creature, engine::Vector3 world) override;
    void SetLookDir(DragonBase& creature, bool towardLargerX) override;
    bool CanHatch() override { return true; }
    bool Hatch(int creatureID, engine::Vector3 world) override;
    DragonBase* HarvestOrderTarget(CampObjectBase& object) override;
    void OrderHarvest(DragonBase& creature, CampObjectBase& object) override;
    void ShowMarker(DragonBase* creature) override;

  private:
    std::unordered_map<TotalPowerListener*, int> powerTokens_;  // the roster's subscription of each listener
};
