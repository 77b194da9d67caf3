/*
 * Shows one of two windows, coins or pearls, with the player's balance as it stands at that
 * moment. The caller picks the window with ShowCoin or ShowPearl, and the close button hides the
 * popup.
 */
#include "ui/PopupSoftCurrencyShortage.h"

#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIFormat.h"

void PopupSoftCurrencyShortage::VornalisAwake() {
    if (engine::Button* b = btnClose.Get()) b->onClick().Add([this] { OnButtonClose(); });
}

// Switches the pearl window off as well, since an earlier call may have left it on; without user
// data the balance reads as 0.
void PopupSoftCurrencyShortage::ShowCoin() {
    if (engine::GameObject* w = windowCoin.Get()) w->SetActive(true);
    if (engine::GameObject* w = windowPearl.Get()) w->SetActive(false);
    BasicUserDataContainer* user = DataManager::UserData();
    if (engine::Text* t = textCoinAmount.Get()) t->SetText(UIFormat::N0(user ? user->coin() : 0));
}

void PopupSoftCurrencyShortage::ShowPearl() {
    if (engine::GameObject* w = windowPearl.Get()) w->SetActive(true);
    if (engine::GameObject* w = windowCoin.Get()) w->SetActive(false);
    BasicUserDataContainer* user = DataManager::UserData();
    if (engine::Text* t = textPearlAmount.Get()) t->SetText(UIFormat::N0(user ? user->pearl() : 0));
}
