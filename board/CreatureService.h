#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class CampObjectBase;
class DragonBase;
struct CampDragonData;

// Told when the dragons' total power changes.
class TotalPowerListener {
  public:
    virtual ~TotalPowerListener() = default;
    virtual void OnTotalDragonPowerChanged() = 0;
};

// What the board asks of its creatures: the roster and its factory when the board starts, the saved
// creatures it rebuilds, their power, and the creature side of the board's input and of merging eggs.
class CreatureService {
  public:
    virtual ~CreatureService() = default;
    virtual void Init() = 0;
    virtual void InitializeFactory() = 0;
    virtual void InitializeAutoHarvest() = 0;
    virtual void InitializeWaiting() = 0;
    // Makes a new board object of a house chain a creature house; none leaves it a plain object.
    virtual CampObjectBase* MakeHouse(engine::GameObject& object) = 0;
    // Makes the creature of a saved record at a world position; false when none can be made.
    virtual bool MakeCreature(CampDragonData& data, engine::Vector3 position) = 0;
    virtual void ActivateAllCreatures() = 0;
    // A mission is cleared or the next island opens: every sleeping creature wakes rested.
    virtual void WakeAllDragonUp() = 0;
    virtual int TotalPower() = 0;
    // The listener is told of every change of the dragons' total power until it unsubscribes; false when
    // there is no roster to listen to.
    virtual bool SubscribeTotalPowerChanged(TotalPowerListener& listener) = 0;
    virtual void UnsubscribeTotalPowerChanged(TotalPowerListener& listener) = 0;
    virtual void TestAddCreature(int creatureID) = 0;

    // The creature whose skin carries the collider; none when it has none.
    virtual DragonBase* CreatureOfCollider(engine::Collider2D& collider) = 0;
    virtual void OnSelect(DragonBase& creature) = 0;
    virtual void OnDeselect(DragonBase& creature) = 0;
    virtual void OnDragBegin(DragonBase& creature) = 0;
    virtual void OnDragEnd(DragonBase& creature) = 0;
    virtual void OnDragEndOverHarvestObject(DragonBase& creature, CampObjectBase& object) = 0;
    virtual void SetPosition(DragonBase& creature, engine::Vector3 world) = 0;
    virtual void SetLookDir(DragonBase& creature, bool towardLargerX) = 0;
    // Whether a merge of eggs may hatch at all; the board refuses such a merge when it may not.
    virtual bool CanHatch() = 0;
    // Hatches a creature at a world position from a merge of eggs; false when it cannot be made.
    virtual bool Hatch(int creatureID, engine::Vector3 world) = 0;
    // The creature to send to harvest an object on a double tap; none when no one can go.
    virtual DragonBase* HarvestOrderTarget(CampObjectBase& object) = 0;
    virtual void OrderHarvest(DragonBase& creature, CampObjectBase& object) = 0;
    // The creature marker over a creature (none hides it).
    virtual void ShowMarker(DragonBase* creature) = 0;
};

// No creatures: none is made or hatched, a house is a plain object, the power is 0 and nothing else happens.
class NullCreatureService : public CreatureService {
  public:
    void Init() override {}
    void InitializeFactory() override {}
    void InitializeAutoHarvest() override {}
    void InitializeWaiting() override {}
    CampObjectBase* MakeHouse(engine::GameObject&) override { return nullptr; }
    bool MakeCreature(CampDragonData&, engine::Vector3) override { return false; }
    void ActivateAllCreatures() override {}
    void WakeAllDragonUp() override {}
    int TotalPower() override { return 0; }
    bool SubscribeTotalPowerChanged(TotalPowerListener&) override { return false; }
    void UnsubscribeTotalPowerChanged(TotalPowerListener&) override {}
    void TestAddCreature(int) override {}
    DragonBase* CreatureOfCollider(engine::Collider2D&) override { return nullptr; }
    void OnSelect(DragonBase&) override {}
    void OnDeselect(DragonBase&) override {}
    void OnDragBegin(DragonBase&) override {}
    void OnDragEnd(DragonBase&) override {}
    void OnDragEndOverHarvestObject(DragonBase&, CampObjectBase&) override {}
    void SetPosition(DragonBase&, engine::Vector3) override {}
    void SetLookDir(DragonBase&, bool) override {}
    bool CanHatch() override { return false; }
    bool Hatch(int, engine::Vector3) override { return false; }
    DragonBase* HarvestOrderTarget(CampObjectBase&) override { return nullptr; }
    void OrderHarvest(DragonBase&, CampObjectBase&) override {}
    void ShowMarker(DragonBase*) override {}
};
