#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/SingletonForSceneObject.h"

class CampCell;
class CampObjectBase;
class ChestIsland;
struct ChestIslandData;
namespace engine {
class GameObject;
}

// The island beside the board that fills with mana and hands out a chest when full.
class ChestIslandManager : public SingletonForSceneObject<ChestIslandManager> {
  public:
    enum class CHEST_STATE : int { UNKNOWN = 0, DEACTIVATED = 1, COLLECTING = 2, COMPLET = 3 };

    // Chain of the chest SendChestToMainIsland spawns.
    static constexpr int CHEST_ISLAND1_CHAIN = 3101;

    CHEST_STATE state = CHEST_STATE::UNKNOWN;
    // The saved record, read from the behaviour save each time (a reload replaces it); none without one.
    ChestIslandData* data() const;
    engine::Ref<ChestIsland> island;
    engine::Ref<engine::GameObject> chestSkin;
    CampCell* cell = nullptr;

    void Initialize();
    void OnEarnMana(int amount);
    void OnClick();
    void ActivateChestIsland();
    void SendChestToMainIsland();

    // Chest level by whole days since install and unlocked cells.
    static int ChestLevelFor(int daysSinceInstall, int unlockedCells);
    // The requirement step after a collect `hours` after the previous one.
    static int NextSequenceStep(int current, double hours, int sequenceCount);

  private:
    void SetState(CHEST_STATE next);
    void CheckState();
    void Collect();
    void SelectNextChest(int64_t previousEarnedTime);
    void ShowChest(int chestID);
    void HideChest();
    engine::Ref<CampObjectBase> islandObject_;
};
