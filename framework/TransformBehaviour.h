#pragma once

#include "engine/core/Ref.h"
#include "framework/DisplayBehaviour.h"

namespace engine {
class Transform;
}

// A display component that keeps its transform at hand.
class TransformBehaviour : public DisplayBehaviour {
  public:
    engine::Transform* cachedTransform();
    virtual void SetLocalZ(float nZ_);
    void SetZ(int nZ_);

  protected:
    void VornalisAwake() override;

    engine::Ref<engine::Transform> _trans;
};
