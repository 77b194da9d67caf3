#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class CampPoolGroup;

// One pooled instance and its local transform as made from the template.
class CampPoolItemContainer {
  public:
    CampPoolItemContainer(engine::GameObject* instance, std::weak_ptr<CampPoolGroup> group);

    engine::Ref<engine::GameObject> _sceneObject;
    std::weak_ptr<CampPoolGroup> _group;
    engine::Vector3 _originalPosition;
    engine::Vector3 _originalScale = engine::Vector3::one;
    float _originalRotation = 0;

    // Restores the recorded local transform, activates the instance and answers it.
    engine::GameObject* GetItem();
    // Back into the free list of its group, inactive; a second release before the next take does nothing.
    void Release();
    void ResetParent();
    bool IsFree() const { return free_; }

  private:
    friend class CampPoolGroup;
    bool free_ = true;
};
