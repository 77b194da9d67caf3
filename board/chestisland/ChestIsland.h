#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class Slider;
class Text;
}  // namespace engine

// The view on the chest island's skin: the dome over the chest, the pivot the chest hangs from, the
// mana slider with its text, and the collect prompt.
class ChestIsland : public engine::Component {
  public:
    engine::Ref<engine::GameObject> goDome;
    engine::Ref<engine::Transform> pivotChest;
    engine::Ref<engine::Slider> sliderProgress;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::GameObject> goCollectText;

    void ShowDome(bool show);
    void ShowSlider(bool show);
    void ShowProgress(bool show);
    void ShowCollect(bool show);
    engine::Transform* PivotChest() const;
    // Shows min(earned, goal) of goal.
    void UpdateProgress(int earned, int goal);
};
