/*
 * Shows one currency and counts toward each new balance. The subclass supplies the saved value and
 * its notifier; Init writes the value at once and subscribes, OnValueChanged starts a tween from
 * the number on screen, and Clear ends both. _intCurrentCount is the balance being counted toward,
 * _intCurrentShowingCount the number on screen.
 */
#include "ui/UICurrencyBar.h"

#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AnimationPlayer.h"
#include "ui/UIFormat.h"

void UICurrencyBar::Awake() {
    if (engine::Button* shop = btnShop.Get()) _shopToken = shop->onClick().Add([this] { OnButtonShop(); });
}

void UICurrencyBar::OnDestroy() {
    Clear();
    if (engine::Button* shop = btnShop.Get()) shop->onClick().Remove(_shopToken);
}

void UICurrencyBar::Init() {
    BasicUserDataContainer* user = DataManager::UserData();
    if (!user) {
        engine::Log::Warning("[HUD] no user data to show");
        return;
    }
    // Clear also zeroes both counts, so it has to run before the saved value is loaded.
    if (_subscribed) Clear();
    _intCurrentCount = _intCurrentShowingCount = SavedValue(*user);
    WriteCount();
    _subscribed = user;
    _token = Notifier(*user).Add([this] { OnValueChanged(); });
}

void UICurrencyBar::Clear() {
    // The container may have been replaced since; only the one heard is unsubscribed.
    if (_subscribed && _subscribed == DataManager::UserData()) Notifier(*_subscribed).Remove(_token);
    _subscribed = nullptr;
    _token = 0;
    _showingTween.Kill();
    _showingTween = {};
    _intCurrentCount = _intCurrentShowingCount = 0;
}

void UICurrencyBar::OnValueChanged() {
    BasicUserDataContainer* user = DataManager::UserData();
    if (!user || user != _subscribed) return;
    int saved = SavedValue(*user);
    // Compares with the count's goal, not the number on screen, so a repeated notice does not
    // restart a running count.
    if (_intCurrentCount == saved) return;
    _intCurrentCount = saved;
    if (_showingTween) _showingTween.Kill();
    _showingTween = {};
    engine::Ref<UICurrencyBar> self(this);
    // The count goes on from the number on screen: if 120 shows on the way from 100 to 150 and the
    // balance becomes 200, it runs from 120 to 200 in COUNT_SECONDS.
    _showingTween = engine::DOValue<int>([self] { return self ? self->_intCurrentShowingCount : 0; },
                                         [self](int v) {
                                             if (UICurrencyBar* bar = self.Get()) {
                                                 bar->_intCurrentShowingCount = v;
                                                 bar->WriteCount();
                                             }
                                         },
                                         _intCurrentCount, COUNT_SECONDS, engine::TweenTarget::Of(this));
    if (PlaysAnimation()) AnimationPlayer::PlayAnimatorState(animator.Get(), "PLAY");
}

void UICurrencyBar::WriteCount() {
    engine::Text* text = count.Get();
    if (!text) return;
    // Zero is written out below and not taken from GroupedOrEmpty.
    std::string shown = UIFormat::GroupedOrEmpty(_intCurrentShowingCount);
    text->SetText(_intCurrentShowingCount == 0 ? "0" : shown);
}
