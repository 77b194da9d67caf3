#include "ui/UIPearlBar.h"

#include "data/BasicUserDataContainer.h"

int UIPearlBar::SavedValue(const BasicUserDataContainer& user) const {
    return user.pearl();
}

engine::Event<>& UIPearlBar::Notifier(BasicUserDataContainer& user) const {
    return user.PearlNotifier;
}
