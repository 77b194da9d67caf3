#pragma once

#include "engine/core/Ref.h"
#include "framework/AbstractPopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// Tells the player that coins or pearls are short, with the balance.
class PopupSoftCurrencyShortage : public AbstractPopup {
  public:
    engine::Ref<engine::GameObject> windowCoin;
    engine::Ref<engine::GameObject> windowPearl;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> textCoinAmount;
    engine::Ref<engine::Text> textPearlAmount;

    void ShowCoin();
    void ShowPearl();
    void OnButtonClose() { Hide(); }

  protected:
    void VornalisAwake() override;
};
