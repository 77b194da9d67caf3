#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// A progress bar of portal stones collected toward the next island, with a button to go there once full.
class UIPortalStoneBar : public engine::Component {
  public:
    engine::Ref<engine::GameObject> guide;
    engine::Ref<engine::GameObject> completeContainer;
    engine::Ref<engine::GameObject> precompleteContainer;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::RectTransform> gaugebar;
    float maxcount = 3;
    float currentcount = 0;
    float maxlength = 125.4f;

    // The bar's width for a count: its share of the full length, never below 0 nor past the full length;
    // 0 when there is no maximum.
    static float BarWidth(float current, float max, float length);

    void Init();
    void Clear();
    void InstantRefresh();
    void OnChangeValue() { InstantRefresh(); }
    void Collect(float amount);
    void OnMoveButton();
    void ShowNextGuide();
    void HideNextGuide();

  private:
    int _buttonToken = 0;
};
