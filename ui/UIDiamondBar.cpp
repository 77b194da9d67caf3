/*
 * Hands the base currency bar the user's diamond balance and DiamondNotifier event, and opens the
 * egg shop popup when a popup manager exists.
 */
#include "ui/UIDiamondBar.h"

#include "data/saves/BasicUserDataContainer.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"

int UIDiamondBar::SavedValue(const BasicUserDataContainer& user) const {
    return user.diamond();
}

engine::Event<>& UIDiamondBar::Notifier(BasicUserDataContainer& user) const {
    return user.DiamondNotifier;
}

void UIDiamondBar::OnButtonShop() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Show(Vornalis::E_Resource::PopupDragonEggShop);
}
