/*
 * Sells the unlock of a board object for coins. SetObject records the target, its UID and the
 * price, and holds the board. Show plays the pop-in with the buttons off until the panel settles.
 * OnButtonPlay checks the target again, spends the coins, unlocks and hides. Both tweens are kept
 * so that showing again, hiding or destruction can stop a pop-in halfway.
 */
#include "ui/PopupUnlockChest.h"

#include <string>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "data/Static.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AnimationPlayer.h"

void PopupUnlockChest::VornalisAwake() {
    engine::Ref<PopupUnlockChest> self(this);
    if (engine::Button* b = buttonClose.Get())
        b->onClick().Add([self] {
            if (PopupUnlockChest* p = self.Get()) p->OnButtonClose();
        });
    if (engine::Button* b = buttonBuy.Get())
        b->onClick().Add([self] {
            if (PopupUnlockChest* p = self.Get()) p->OnButtonPlay();
        });
}

// An object whose ChainType is NONE shows the chest panel, any other the egg nest panel, and a
// null target neither. The hold is taken only when the target has a cell with a camp and an
// engine.
void PopupUnlockChest::SetObject(CampObjectBase* target, int price_) {
    targetObject = target;
    targetUid = target ? target->GetUID() : 0;
    price = price_;
    if (engine::Text* t = textPrice.Get()) t->SetText(std::to_string(price));
    bool chest = target && target->ChainType() == ObjectChainType::NONE;
    if (engine::GameObject* panel = chestPanel.Get()) panel->SetActive(chest);
    if (engine::GameObject* panel = eggnestPanel.Get()) panel->SetActive(target && !chest);
    if (!target) {
        engine::Log::Error("[PopupUnlockChest] no object to unlock");
        return;
    }
    CampCell* cell = target->campcell();
    if (cell && cell->camp && cell->camp->engine) _hold.Take(cell->camp->engine);
}

void PopupUnlockChest::Show() {
    AbstractPopup::Show();
    // A pop-in from an earlier showing would otherwise go on driving the same alpha and scale.
    KillPopIn();
    if (engine::Image* dimmer = imageBlocker.Get()) {
        dimmer->rectTransform()->SetSizeDelta({Static::uisizedelta.x, Static::uisizedelta.y});
        engine::Color c = dimmer->color();
        c.a = 0;
        dimmer->SetColor(c);
        _fadeTween = engine::DOFade(dimmer, DIMMER_ALPHA, SHOW_SECONDS);
    }
    EnableButtons(false);
    engine::GameObject* panel = popupPanel.Get();
    // With no panel there is no tween to complete, so the buttons are enabled here or they would
    // stay off.
    if (!panel) {
        EnableButtons(true);
        return;
    }
    panel->transform()->SetLocalScale({0, 0, 0});
    engine::Ref<PopupUnlockChest> self(this);
    _scaleTween = engine::DOScale(panel->transform(), 1.0f, SHOW_SECONDS)
                      .SetEase(engine::Ease::OutElastic, amplitude, period)
                      .OnComplete([self] {
                          if (PopupUnlockChest* p = self.Get()) p->EnableButtons(true);
                      });
}

void PopupUnlockChest::Hide() {
    AbstractPopup::Hide();
    // Shown again from its own hide callback: that showing stands.
    if (bNowShow) return;
    // A pop-in cut short must not enable the buttons of a hidden window.
    KillPopIn();
    EnableButtons(false);
    _hold.Release();
}

// The target is checked at the press, since the object may have been terminated or reused while
// the window was open. Too few coins leave the window open and the object locked; a refusal closes
// it.
PopupUnlockChest::Outcome PopupUnlockChest::OnButtonPlay() {
    CampObjectBase* target = LiveTarget();
    if (!target || price < 0) {
        engine::Log::Error("[PopupUnlockChest] nothing to unlock for " + std::to_string(price) + " coins");
        Hide();
        return Outcome::Refused;
    }
    BasicUserDataContainer* user = DataManager::UserData();
    if (!user || !user->IsEnoughToSpendCoin(price)) {
        AnimationPlayer::PlayAnimatorState(atMoreCoin.Get(), "PLAY");
        return Outcome::ShortOfCoins;
    }
    // A price of 0 unlocks without touching the balance. Hide comes last, so a board hold lasts
    // until Unlock has returned.
    if (price > 0) user->SpendCoin(price);
    target->Unlock();
    Hide();
    return Outcome::Unlocked;
}

// The Ref alone is not enough, as a reused object can still resolve. If the target was set with
// UID 12 and the object now has 15, this returns null.
CampObjectBase* PopupUnlockChest::LiveTarget() const {
    CampObjectBase* target = targetObject.Get();
    if (!target || target->IsTerminated() || target->GetUID() != targetUid) return nullptr;
    return target;
}

void PopupUnlockChest::EnableButtons(bool enable) {
    if (engine::Button* b = buttonClose.Get()) b->SetInteractable(enable);
    if (engine::Button* b = buttonBuy.Get()) b->SetInteractable(enable);
}

void PopupUnlockChest::KillPopIn() {
    _fadeTween.Kill();
    _scaleTween.Kill();
}

void PopupUnlockChest::VornalisOnDisable() {
    _hold.Release();
    AbstractPopup::VornalisOnDisable();
}

void PopupUnlockChest::VornalisOnDestroy() {
    KillPopIn();
    _hold.Release();
    AbstractPopup::VornalisOnDestroy();
}
