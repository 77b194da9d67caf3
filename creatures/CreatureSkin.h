#pragma once

#include <string>

#include "engine/core/Component.h"

class DragonBase;
namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

// The view of a creature: drives the body animator, holds the item pivot above the head, and hides itself
// on the animation event "hide".
class CreatureSkin : public engine::Component {
  public:
    CreatureSkin();

    DragonBase* _creature = nullptr;
    engine::Animator* animatorBody = nullptr;
    engine::Animator* animatorWing = nullptr;
    engine::GameObject* pivotEyes = nullptr;
    engine::Transform* pivotItem = nullptr;

    // The creature whose skin carries the collider; none for any other collider.
    static DragonBase* CreatureOfCollider(const engine::Collider2D& collider);

    void Initialize(DragonBase* creature);
    DragonBase* Creature() const { return _creature; }
    void Show(bool show);
    engine::Transform* GetItemPivot() const;
    void SetAnimTrigger(const std::string& triggerName);
    void SetAnimBool(const std::string& boolName, bool value);
    void AnimEvt(std::string evtType);
    void PlayWingAni(bool) {}
};
