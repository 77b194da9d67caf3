#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "board/HudService.h"
#include "board/behaviours/ConsumeBehaviour.h"
#include "data/specs/BehaviourSpecs.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A chest: a locked one asks to be paid for first; an unlocked one opens into bubbles of rolled contents.
class ChestConsume : public ConsumeBehaviour, public ChestUnlockListener {
  public:
    static constexpr const char* LOCK_IMAGE = "imgLock";

    std::optional<ChestSpec> chestSpec;
    int fixedContentsID = 0;
    std::function<void(bool)> consumeFinished;
    engine::Ref<engine::GameObject> goLockImage;

    void Initialize(CampObjectBase* host) override;
    void OnSpawn() override;
    void OnDespawn() override;
    void OnConsume(std::function<void(bool)> OnFinished) override;
    void SetFixedContents(int id) { fixedContentsID = id; }
    void ShowConfirmUI();
    bool TrySpawnChestContents();
    void OnChestUnlockPaid() override;
    void OnChestUnlockRefused() override;
    // The contents ids of a chest row, rolled.
    static std::vector<int> RollContents(const ChestSpec& spec);

  protected:
    void OnDestroy() override;

  private:
    void Finish(bool result);
    void ShowLock(bool locked);

    // What the unlock offer holds: empty once the chest is destroyed, so a late answer tells no one.
    std::shared_ptr<ChestUnlockListener> unlockHandle_{this, [](ChestUnlockListener*) {}};
};
