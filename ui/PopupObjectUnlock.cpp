/*
 * Offers to unlock a chest for its price and tells a listener whether it was paid or refused.
 * ShowOffer prepares the shared popup and opens it; the buy button then checks the chest, charges
 * the player and reports the outcome. The listener is held weakly, so it may vanish while the
 * popup is open and is then simply not told.
 */
#include "ui/PopupObjectUnlock.h"

#include <fmt/format.h>

#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "data/Static.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/ToastService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "ui/PopupSoftCurrencyShortage.h"

namespace {

// Ties a currency to the user data methods that test and spend it and to the outcome for a
// shortage, so Charge needs no branch per currency.
struct CurrencyRule {
    CurrencyType currency;
    bool (BasicUserDataContainer::*isEnough)(int) const;
    int (BasicUserDataContainer::*spend)(int);
    PopupObjectUnlock::Outcome shortage;
};

constexpr CurrencyRule CURRENCY_RULES[] = {
    {CurrencyType::GEM_STONE, &BasicUserDataContainer::IsEnoughToSpendDiamon,
     &BasicUserDataContainer::SpendDiamon, PopupObjectUnlock::Outcome::ShortOfDiamonds},
    {CurrencyType::PEARL, &BasicUserDataContainer::IsEnoughToSpendPearl, &BasicUserDataContainer::SpendPearl,
     PopupObjectUnlock::Outcome::ShortOfPearls},
    {CurrencyType::COIN, &BasicUserDataContainer::IsEnoughToSpendCoin, &BasicUserDataContainer::SpendCoin,
     PopupObjectUnlock::Outcome::ShortOfCoins},
};

}  // namespace

// Tests before spending, so a short player loses nothing. For a coin price of 50 it asks
// IsEnoughToSpendCoin(50), then calls SpendCoin(50) and answers Paid. Missing user data counts as
// a shortage, a price of 0 passes the test without a spend, and a currency outside the table
// answers Free.
PopupObjectUnlock::Outcome PopupObjectUnlock::Charge(CurrencyType currency, int price) {
    for (const CurrencyRule& rule : CURRENCY_RULES) {
        if (rule.currency != currency) continue;
        BasicUserDataContainer* user = DataManager::UserData();
        if (!user || !(user->*rule.isEnough)(price)) return rule.shortage;
        if (price > 0) (user->*rule.spend)(price);
        return Outcome::Paid;
    }
    return Outcome::Free;
}

void PopupObjectUnlock::ShowOffer(CampObjectBase& chest, const ChestSpec& spec,
                                  std::weak_ptr<ChestUnlockListener> listener) {
    PopupManager* popups = PopupManager::Instance();
    auto* popup = popups ? popups->Get<PopupObjectUnlock>(Vornalis::E_Resource::PopupObjectUnlock) : nullptr;
    if (!popup) {
        // Without a popup no button can ever answer, so the listener is refused at once instead of
        // being left waiting.
        if (auto told = listener.lock()) told->OnChestUnlockRefused();
        return;
    }
    // The board and chest are set before Show, because Show takes its hold from campEngine.
    popup->campEngine = CampEngine::Active();
    popup->SetObject(&chest, &spec, std::move(listener));
    popups->Show<PopupObjectUnlock>(Vornalis::E_Resource::PopupObjectUnlock);
}

void PopupObjectUnlock::VornalisAwake() {
    if (engine::Button* b = btnClose.Get()) b->onClick().Add([this] { OnButtonClose(); });
    if (engine::Button* b = btnBuy.Get()) b->onClick().Add([this] { OnButtonPlay(); });
}

void PopupObjectUnlock::SetObject(CampObjectBase* object, const ChestSpec* chestspec,
                                  std::weak_ptr<ChestUnlockListener> unlockListener) {
    chestObject_ = object;
    chestUid = object ? object->GetUID() : 0;
    // The row is copied, so the popup does not depend on the caller's spec staying alive.
    chestSpec = chestspec ? std::optional<ChestSpec>(*chestspec) : std::nullopt;
    listener = std::move(unlockListener);
    SetPrice();
}

void PopupObjectUnlock::TellRefused() {
    if (auto told = listener.lock()) told->OnChestUnlockRefused();
}

void PopupObjectUnlock::SetPrice() {
    // Icons are matched by position: the one whose index equals the currency's enum value is shown
    // and the others are hidden. Without a spec, -1 matches none.
    int currency = chestSpec ? static_cast<int>(chestSpec->unlockCurrencyType) : -1;
    for (size_t i = 0; i < listCurrencyIcon.size(); ++i)
        if (engine::GameObject* icon = listCurrencyIcon[i].Get())
            icon->SetActive(static_cast<int>(i) == currency);
    if (engine::Text* t = textPrice.Get())
        t->SetText(chestSpec ? std::to_string(chestSpec->unlockPrice) : "");
}

void PopupObjectUnlock::Show() {
    _hold.Take(campEngine.Get());
    AbstractPopup::Show();
}

void PopupObjectUnlock::OnButtonClose() {
    Hide();
    TellRefused();
}

// A short player is told so; the chest stays locked and its flow ends as refused, so nothing waits on it.
void PopupObjectUnlock::OnButtonPlay() {
    CampObjectBase* chest = chestObject_.Get();
    // The same test as in the sell popup: the reference, the terminated flag and the UID must
    // agree before money is taken.
    bool live = chest && !chest->IsTerminated() && chest->GetUID() == chestUid;
    if (!chestSpec || !live) {
        engine::Log::Error("[PopupObjectUnlock] no chest or chest row to unlock");
        OnButtonClose();
        return;
    }
    Outcome outcome = Charge(chestSpec->unlockCurrencyType, chestSpec->unlockPrice);
    // The popup closes before the result is handled, so a shortage window or the listener's next
    // step does not open beneath it.
    Hide();
    if (outcome == Outcome::ShortOfDiamonds) {
        // No shortage window is made for diamonds: a toast says why.
        engine::Services::Toast().Show(fmt::format(DIAMONDS_SHORT_TOAST, chestSpec->unlockPrice));
        TellRefused();
        return;
    }
    if (outcome == Outcome::ShortOfCoins || outcome == Outcome::ShortOfPearls) {
        if (PopupManager* popups = PopupManager::Instance())
            if (auto* shortage = popups->Show<PopupSoftCurrencyShortage>(
                    Vornalis::E_Resource::PopupSoftCurrencyShortage)) {
                if (outcome == Outcome::ShortOfCoins)
                    shortage->ShowCoin();
                else
                    shortage->ShowPearl();
            }
        TellRefused();
        return;
    }
    // Reached for both Paid and Free, so a chest whose currency has no rule unlocks without a
    // charge.
    if (auto told = listener.lock()) told->OnChestUnlockPaid();
}

void PopupObjectUnlock::VornalisOnDisable() {
    _hold.Release();
    AbstractPopup::VornalisOnDisable();
}

void PopupObjectUnlock::VornalisOnDestroy() {
    _hold.Release();
    AbstractPopup::VornalisOnDestroy();
}
