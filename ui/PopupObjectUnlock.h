#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/HudService.h"
#include "data/specs/BehaviourSpecs.h"
#include "engine/core/Ref.h"
#include "framework/AbstractPopup.h"
#include "ui/BoardSuspendHold.h"

class CampEngine;
class CampObjectBase;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// Confirms unlocking a locked chest for the price and currency of its chest row, and charges it.
class PopupObjectUnlock : public AbstractPopup {
  public:
    // What a buy press does with the player's balance.
    enum class Outcome { Paid, Free, ShortOfCoins, ShortOfPearls, ShortOfDiamonds };
    // Charges the price when the player can cover it; a currency with no row is free.
    static Outcome Charge(CurrencyType currency, int price);
    // Offers a locked chest's unlock through the popup, on the board engine in play; without the
    // popup the offer is refused at once. The listener, while it lives, hears the answer.
    static void ShowOffer(CampObjectBase& chest, const ChestSpec& spec,
                          std::weak_ptr<ChestUnlockListener> listener);

    // Told when the diamonds do not cover the price ({} is the price).
    static constexpr const char* DIAMONDS_SHORT_TOAST = "Not enough diamonds: {} needed";

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::Text> textPrice;
    // Indexed by CurrencyType.
    std::vector<engine::Ref<engine::GameObject>> listCurrencyIcon;
    engine::Ref<CampObjectBase> chestObject_;
    int chestUid = 0;
    std::optional<ChestSpec> chestSpec;
    std::weak_ptr<ChestUnlockListener> listener;
    engine::Ref<CampEngine> campEngine;

    void SetObject(CampObjectBase* object, const ChestSpec* chestspec,
                   std::weak_ptr<ChestUnlockListener> unlockListener);
    void SetPrice();
    void SetIcon() {}
    void SetText() {}

    void Show() override;
    void OnButtonClose();
    void OnButtonPlay();

  protected:
    void VornalisAwake() override;
    void VornalisOnDisable() override;
    void VornalisOnDestroy() override;

  private:
    BoardSuspendHold _hold;
    void TellRefused();
};
