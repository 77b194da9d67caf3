/*
 * Decides when the two lobby buttons appear and keeps the mergeable badge current. Awake shows
 * each button at once if its condition is already met, and otherwise waits: the shop for the coin
 * tutorial through OnTutorialFinished, the collection for area 1 through the save container's
 * notifier. Power and egg events only set a flag, which Update turns into a badge check. Every
 * subscription keeps its token, because the handlers capture a plain this and OnDestroy has to
 * remove them.
 */
#include "ui/UIBottomButtons.h"

#include "board/objects/CampObjectManager.h"
#include "creatures/DragonManager.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "ui/TutorialProgress.h"
#include "ui/UIServices.h"

void UIBottomButtons::Awake() {
    if (engine::Button* b = btnShopDragon.Get())
        _shopToken = b->onClick().Add([this] { OnButtonShopDragon(); });
    if (engine::Button* b = btnMyDragon.Get())
        _myDragonToken = b->onClick().Add([this] { OnButtonMyDragon(); });
    _powerToken = DragonManager::Instance().TOTALDRAGONPOWER_CHANGED.Add([this] { OnDragonPowerChanged(); });
    _eggToken = CampObjectManager::Instance()->EGG_MADE.Add([this] { OnEggMade(); });

    if (UIServices::Tutorials().IsTutorialDone(TUTORIALCOINAPPEAR)) {
        ShowShopIcon(true);
    } else {
        ShowShopIcon(false);
        // Only a player for whom the button started hidden gets the guide arrow when the tutorial
        // ends.
        _waitingForCoinTutorial = true;
    }

    CampUserDataContainer* camp = DataManager::CampData();
    if (camp && camp->IsAreadAreaUnlocked(1)) {
        ShowMyDragonIcon(true);
    } else {
        ShowMyDragonIcon(false);
        if (camp) {
            _areaSource = camp;
            _areaToken = camp->AreaUnlockNotifier.Add([this] { OnAreaUnlocked(); });
        }
    }
}

void UIBottomButtons::OnDestroy() {
    if (engine::Button* b = btnShopDragon.Get()) b->onClick().Remove(_shopToken);
    if (engine::Button* b = btnMyDragon.Get()) b->onClick().Remove(_myDragonToken);
    DragonManager::Instance().TOTALDRAGONPOWER_CHANGED.Remove(_powerToken);
    CampObjectManager::Instance()->EGG_MADE.Remove(_eggToken);
    StopListeningToArea();
}

void UIBottomButtons::StopListeningToArea() {
    // The stored pointer is compared before it is used, as the container may have been replaced
    // since; a replaced one is just forgotten.
    if (_areaSource && _areaSource == DataManager::CampData())
        _areaSource->AreaUnlockNotifier.Remove(_areaToken);
    _areaSource = nullptr;
    _areaToken = 0;
}

void UIBottomButtons::OnTutorialFinished(int type) {
    // Other tutorials, and a repeat of this one, change nothing: the first finish clears the
    // waiting flag.
    if (type != TUTORIALCOINAPPEAR || !_waitingForCoinTutorial) return;
    _waitingForCoinTutorial = false;
    ShowShopIcon(true);
    ShowShopIconGuideArrow();
}

void UIBottomButtons::OnAreaUnlocked() {
    CampUserDataContainer* camp = DataManager::CampData();
    // The notice does not say which area was unlocked, so area 1 is checked again and listening
    // goes on until it is open.
    if (!camp || !camp->IsAreadAreaUnlocked(1)) return;
    StopListeningToArea();
    ShowMyDragonIcon(true);
}

void UIBottomButtons::Update() {
    if (!MyDragonRefreshRequested) return;
    // Several events between updates cost one check. The flag is cleared first, so a request
    // raised during the check is kept for the next update.
    MyDragonRefreshRequested = false;
    bool mergeable =
        DragonManager::Instance().CheckMergeable() || CampObjectManager::Instance()->CheckMergeableEgg();
    if (engine::GameObject* badge = iconmergeable.Get()) badge->SetActive(mergeable);
}

void UIBottomButtons::OnButtonShopDragon() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Show(Vornalis::E_Resource::PopupDragonEggShop);
    if (engine::GameObject* arrow = shopDragonGuideArrow.Get()) arrow->SetActive(false);
}

void UIBottomButtons::OnButtonMyDragon() {
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(Vornalis::E_Resource::PopupMyDragons);
}

void UIBottomButtons::ShowShopIcon(bool bShow) {
    if (engine::Button* b = btnShopDragon.Get()) b->gameObject()->SetActive(bShow);
}

void UIBottomButtons::ShowMyDragonIcon(bool bShow) {
    if (engine::Button* b = btnMyDragon.Get()) b->gameObject()->SetActive(bShow);
}

void UIBottomButtons::ShowShopIconGuideArrow() {
    if (engine::GameObject* arrow = shopDragonGuideArrow.Get()) arrow->SetActive(true);
}
