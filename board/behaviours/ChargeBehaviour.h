#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/objects/ObjectBehaviour.h"
#include "data/specs/BehaviourSpecs.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}
class BnWSpriteRenderer;
struct CampObjectChargeData;

// Grows items on its host over time, shown at the skin's item places, that a tap releases one by one
// onto nearby cells; counts the taps left in the host's record. Ancient statues also charge for the time
// the game was closed.
class ChargeBehaviour : public ObjectBehaviour {
  public:
    ChargeBehaviourSpec spec;
    engine::RoutineHandle chargingRoutine;
    CampObjectChargeData* data = nullptr;
    std::vector<engine::Ref<engine::GameObject>> listItemPivots;
    std::vector<engine::Ref<engine::GameObject>> listItemSkins;
    engine::Ref<BnWSpriteRenderer> upperSkin;
    // Seconds of closed time left over from the catch-up; -1 when none.
    int64_t realtimeElapsed = -1;
    int64_t pauseStart = 0;  // universal ticks of the engine clock
    float remainChargingTime = 3.402823466e+38f;

    void Initialize(CampObjectBase* obj) override;
    void InitChargeItemPivots();
    void OnSpawn() override;
    void OnDespawn() override;
    bool IsTapable() const override;
    void OnTapAction(std::function<void(bool)> onResult) override { OnTap(std::move(onResult)); }
    void OnTap(std::function<void(bool)> OnFinished);
    bool TryItemRelease();
    void CheckShrinking() override;
    void ResumeCharing() override;
    void StartCharging();
    bool CanCharging() const;
    // False when the roll failed: nothing is added.
    bool ItemCharge();
    bool IsRealTimeCharging() const;
    bool IsUnlimitable() const { return spec.limit == -1; }
    void SetSkinColor(SkinColorType type) override;
    void UpdateChargedItemDisplay();
    void ShowChargeItem(int index);
    void HideChargedItem(int index);
    bool IsCharging() const { return charging_; }
    int ChargedCount() const;

    // Shrink scale for the taps left of a capacity.
    static float ShrinkScale(int tapsLeft, int capacity);

  protected:
    void OnApplicationPause(bool paused) override;

  private:
    float RollInterval() const;
    void CatchUpClosedTime();
    engine::Routine ChargingRoutine();
    bool charging_ = false;
    bool rollFailureLogged_ = false;
    std::vector<int> shownIDs_;
};
