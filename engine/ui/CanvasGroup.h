#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Alpha, interactability and raycast blocking for an object and everything below it.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool i) { ignoreParentGroups_ = i; }

    // The product of the alphas of the enabled groups on the object and its ancestors.
    static float AlphaOf(const GameObject* obj);
    // False when an enabled group on the way up has blocks-raycasts off.
    static bool RaycastsReach(const GameObject* obj);
    // False when an enabled group on the way up is not interactable.
    static bool InteractionAllowed(const GameObject* obj);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
