#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class BubbleManager;
class CampObjectBase;
class CampPoolItemContainer;

// A bubble floating over the board, holding board objects that have no cell. It shows the first object's
// picture; its objects stay live but hidden under it until the board unwraps them.
class Bubble : public engine::Component {
  public:
    static constexpr const char* BURST_TRIGGER = "burst";
    static constexpr const char* IDLE_STATE = "idle";
    static constexpr const char* BURST_EFFECT = "EffectBubbleBurst";
    static constexpr const char* ARROW_EFFECT = "EffectArrow";
    static constexpr float BURST_SECONDS = 1.0f;

    std::vector<engine::Ref<CampObjectBase>> listContainCampObjects;
    engine::Ref<engine::SpriteRenderer> spriteIcon;
    engine::Ref<engine::Animator> animator;
    int seqID = 0;
    std::shared_ptr<CampPoolItemContainer> _arrowEffectPoolItem;
    engine::Ref<engine::GameObject> _arrowSkin;
    // The manager that spawned the bubble: told when the burst has ended, just before the bubble goes
    // inactive.
    engine::Ref<BubbleManager> owner;

    void AddCampObject(CampObjectBase* campObj);
    // World position with the depth of the sequence number: a later bubble lies further back.
    void SetPosition(engine::Vector3 worldPosition);
    void UpdateIcon();
    bool IsFull() const;
    int GetContainItemCount() const;
    // The held objects still in play, in the order added (an object that left play meanwhile is dropped).
    [[nodiscard]] bool TryGetContainItems(std::vector<CampObjectBase*>& out);
    void ShowArrowGuid();
    virtual void HideArrowGuide(bool forced);
    void DestroyArrowGuide();
    void OnSpawn();
    void OnDespawn();
    bool IsBursting() const { return bursting_; }

  private:
    void DropStale();
    engine::Routine BurstRoutine();

    // The life of each held object when wrapped: a pooled object handed out again is not ours.
    std::vector<int> heldLives_;
    bool bursting_ = false;
};
