#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The gauge over a locked area ("AreaUnlockGauge"): creature power gathered toward the area's requirement.
class UIAreaUnlock : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> gaugebar;
    engine::Ref<engine::Text> text;

    void SetCurrentStatus(int currentvalue, int requiredvalue);
};
