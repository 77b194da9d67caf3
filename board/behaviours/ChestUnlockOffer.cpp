/*
 * Puts a chest's unlock price to the player and takes the payment. Show first lets the HUD handle
 * the request; otherwise it suspends the board, opens a two-button dialog and, on a yes, pays
 * through TryPay before telling the listener. The listener is held weakly, so the offer does not
 * keep the chest alive.
 */
#include "board/behaviours/ChestUnlockOffer.h"

#include <fmt/format.h>

#include <string>

#include "board/BoardServices.h"
#include "board/HudService.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "data/Static.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/BehaviourSpecs.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/DialogManager.h"

namespace {

// Ties a currency to its display name and to the user data methods that check and spend it, so
// another currency needs only another row.
struct CurrencyRow {
    CurrencyType type;
    const char* name;
    bool (BasicUserDataContainer::*isEnough)(int) const;
    int (BasicUserDataContainer::*spend)(int);
};
constexpr CurrencyRow CURRENCIES[] = {
    {CurrencyType::COIN, "coins", &BasicUserDataContainer::IsEnoughToSpendCoin,
     &BasicUserDataContainer::SpendCoin},
    {CurrencyType::PEARL, "pearls", &BasicUserDataContainer::IsEnoughToSpendPearl,
     &BasicUserDataContainer::SpendPearl},
    {CurrencyType::GEM_STONE, "diamonds", &BasicUserDataContainer::IsEnoughToSpendDiamon,
     &BasicUserDataContainer::SpendDiamon},
};

// Null for a type without a row; TryPay then refuses and the dialog shows "?" as the name.
const CurrencyRow* CurrencyOf(CurrencyType type) {
    for (const CurrencyRow& row : CURRENCIES)
        if (row.type == type) return &row;
    return nullptr;
}

}  // namespace

// A price of 0 or less succeeds without touching the user data. Otherwise the balance is checked
// before spending: a price of 50 against 30 coins returns false and takes nothing.
bool ChestUnlockOffer::TryPay(const ChestSpec& spec) {
    if (spec.unlockPrice <= 0) return true;
    const CurrencyRow* currency = CurrencyOf(spec.unlockCurrencyType);
    BasicUserDataContainer* user = DataManager::UserData();
    if (currency == nullptr || user == nullptr) {
        engine::Log::Error(fmt::format("[Chest] no currency to unlock chest {}", spec.objectID));
        return false;
    }
    if (!(user->*currency->isEnough)(spec.unlockPrice)) return false;
    (user->*currency->spend)(spec.unlockPrice);
    return true;
}

void ChestUnlockOffer::Show(CampObjectBase& chest, const ChestSpec& spec,
                            std::weak_ptr<ChestUnlockListener> listener) {
    // The lobby's popup when there is one, else a plain confirmation dialog.
    if (BoardServices::Current().Hud().ShowObjectUnlock(chest, spec, listener)) return;
    const CurrencyRow* currency = CurrencyOf(spec.unlockCurrencyType);
    const std::string price = spec.unlockPrice <= 0
                                  ? std::string("free")
                                  : fmt::format("{} {}", spec.unlockPrice, currency ? currency->name : "?");
    // A copy, because the answer comes after Show has returned and the chest may have reset its
    // own row by then.
    const ChestSpec held = spec;
    // The board holds still while the player answers.
    engine::Ref<CampEngine> board(CampEngine::Active());
    if (CampEngine* live = board.Get()) live->SetStateSuspend();
    DialogManager::Instance().ShowTwoButton(
        "Unlock", fmt::format("Unlock this chest for {}?", price),
        [held, board, listener = std::move(listener)](bool yes) {
            // Resumes the board before the listener is looked at, so it does not stay suspended
            // when the chest is gone or the answer is no.
            if (CampEngine* live = board.Get()) live->SetStateIdle();
            // A chest gone meanwhile is not charged.
            auto told = listener.lock();
            if (!told) return;
            // A yes that the player cannot cover ends as a refusal.
            if (yes && TryPay(held))
                told->OnChestUnlockPaid();
            else
                told->OnChestUnlockRefused();
        },
        "Unlock", "Cancel");
}
