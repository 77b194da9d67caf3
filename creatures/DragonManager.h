#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/VornalisSingleton.h"

class Camp;
class CampObjectBase;
class DragonBase;
struct CampDragonData;

// The roster of the live creatures: makes them through the factory, deletes them, keeps their total power
// and answers the board's and the scheduler's questions about them.
class DragonManager : public Vornalis::Singleton<DragonManager> {
  public:
    static constexpr int MAXIMUM_ACTIVATE_CREATURE_COUNT = 15;

    bool _bInited = false;
    int totalpower = 0;
    engine::Event<> TOTALDRAGONPOWER_CHANGED;

    void Init();
    // Forgets every creature and power listener (a new run); the creatures themselves are not touched.
    void Clear();

    DragonBase* MakeCreatureByID(int creatureID);
    // For a saved record that the creature save container holds.
    DragonBase* MakeCreature(CampDragonData& data);
    // A creature just made, started hatching at a position (egg merges, purchases).
    DragonBase* HatchFromEgg(int creatureID, engine::Vector3 position);
    void DeleteDragon(DragonBase* creature);
    void RefreshDragonPower();
    void ActivateAllCreatures();

    int CountDragon() const;
    std::vector<DragonBase*> GetDragons(CreatureChainType type) const;
    std::vector<DragonBase*> GetAllDragons() const;
    [[nodiscard]] bool TryGetCreature(int uid, DragonBase*& out) const;
    [[nodiscard]] bool TryGetActivateCreatureList(std::vector<DragonBase*>& out) const;
    bool IsReachMaximumActiveCreatureCount() const;
    [[nodiscard]] bool TryGetIdleCreature(bool hasStamina, DragonBase*& out) const;
    [[nodiscard]] bool TryGetHarvestOrderTargetCreature(const CampObjectBase* harvestObject,
                                                        DragonBase*& out) const;
    void CheckAndShowAllSleep() const;
    // A mission is cleared: every sleeper of every house on the active camp wakes rested at once.
    void WakeAllDragonUp() const;
    bool IsAllDragonSleeping() const;
    bool CheckMergeable() const { return false; }
    bool CheckMergeable(CreatureChainType) const { return false; }
    void HandlePauseTime() const {}

  private:
    DragonBase* implMakeCreature(int creatureID, CampDragonData* data);
    void AddDragonToList(DragonBase* creature);
    void ForgetInHouses(const DragonBase& creature) const;
    bool RemoveDragonFromList(DragonBase* creature);

    std::vector<engine::Ref<DragonBase>> _listDragons;
};
