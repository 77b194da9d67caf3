#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DragonBase;
namespace engine {
class GameObject;
}

// The marker under the selected creature. It holds the creature by its life, so a creature that went
// into its pool and came out again is not the one marked.
class CreatureHighlight : public engine::Component {
  public:
    engine::GameObject* goHighlight = nullptr;

    void Attach(DragonBase* creature);
    void Detach();
    // The marked creature while it lives the life it was marked in, else none.
    DragonBase* Marked() const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Ref<DragonBase> marked_;
    unsigned markedLife_ = 0;
};
