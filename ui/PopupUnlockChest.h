#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/AbstractPopup.h"
#include "ui/BoardSuspendHold.h"

class CampObjectBase;
namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// A coin-priced unlock window for a board object: a dimmer, a panel that pops in, the price, and a buy
// button that spends the coins and unlocks the object, or plays a hint when the coins are short.
class PopupUnlockChest : public AbstractPopup {
  public:
    static constexpr float DIMMER_ALPHA = 0.6f;
    static constexpr float SHOW_SECONDS = 0.6f;

    // What a buy press did.
    enum class Outcome { Unlocked, ShortOfCoins, Refused };

    engine::Ref<engine::Image> imageBlocker;
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Button> buttonBuy;
    bool isClosing = false;
    float amplitude = 1;
    float period = 0.3f;
    engine::Ref<engine::Text> textPrice;
    engine::Ref<engine::GameObject> chestPanel;
    engine::Ref<engine::GameObject> eggnestPanel;
    engine::Ref<CampObjectBase> targetObject;
    // The target's save record when it was set: a pooled object handed out again is not the target.
    int targetUid = 0;
    int price = 0;
    engine::Ref<engine::Animator> atMoreCoin;

    // Holds the board of the target's cell until the window hides.
    void SetObject(CampObjectBase* target, int price);
    void Show() override;
    void Hide() override;
    void OnButtonClose() { Hide(); }
    Outcome OnButtonPlay();

  protected:
    void VornalisAwake() override;
    void VornalisOnDisable() override;
    void VornalisOnDestroy() override;

  private:
    void EnableButtons(bool enable);
    void KillPopIn();
    CampObjectBase* LiveTarget() const;

    BoardSuspendHold _hold;
    engine::Tween _fadeTween;
    engine::Tween _scaleTween;
};
