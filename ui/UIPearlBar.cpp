/*
 * Feeds the shared currency bar with the user's pearl count and the matching change event.
 */
#include "ui/UIPearlBar.h"

#include "data/saves/BasicUserDataContainer.h"

int UIPearlBar::SavedValue(const BasicUserDataContainer& user) const {
    return user.pearl();
}

engine::Event<>& UIPearlBar::Notifier(BasicUserDataContainer& user) const {
    return user.PearlNotifier;
}
