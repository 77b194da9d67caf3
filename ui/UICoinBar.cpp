/*
 * Points the shared currency bar at the coin balance and its change notifier.
 */
#include "ui/UICoinBar.h"

#include "data/saves/BasicUserDataContainer.h"

int UICoinBar::SavedValue(const BasicUserDataContainer& user) const {
    return user.coin();
}

engine::Event<>& UICoinBar::Notifier(BasicUserDataContainer& user) const {
    return user.CoinNotifier;
}
