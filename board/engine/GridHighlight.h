#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The cell marker under a dragged object: one child per state, one shown at a time.
class GridHighlight : public engine::Component {
  public:
    enum class STATE { NORMAL = 0, NON_SWAPPABLE = 1, CREATURE_HARVEST = 2 };

    std::vector<engine::Ref<engine::GameObject>> listGuides;

    void Show(STATE state);
    void Hide();
    void SetPosition(engine::Vector3 world);
};
