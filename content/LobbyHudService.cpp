/*
 * Connects the board's requests to the lobby's widgets and popups. Gauge calls look up a widget
 * component on the object concerned, popup calls pass on a listener to be told later, and info
 * calls go to the live Lobby. Listeners are held weakly, so a waiting gauge or popup does not keep
 * them alive. When a widget or lobby is absent, the calls do nothing, except that a heal still
 * reports its end.
 */
#include "content/LobbyHudService.h"

#include "board/CampCell.h"
#include "board/CampLandView.h"
#include "board/objects/CampObjectBase.h"
#include "creatures/DragonBase.h"
#include "engine/core/GameObject.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "scenes/Lobby.h"
#include "ui/PopupObjectUnlock.h"
#include "ui/PopupTutorial.h"
#include "ui/UIAreaUnlock.h"
#include "ui/UILifeGauge.h"

void LobbyHudService::PlayGaugeHeal(CampCell& cell, int value, std::weak_ptr<HealGaugeListener> listener) {
    CampLandView* view = engine::GameObject::FindObjectOfType<CampLandView>();
    engine::GameObject* object = view ? view->HealGaugeOf(cell) : nullptr;
    UILifeGauge* gauge = object ? object->GetComponent<UILifeGauge>() : nullptr;
    // The listener must be told even with nothing to animate, or a heal waiting for the gauge
    // would never finish.
    if (!gauge) {
        if (auto told = listener.lock()) told->OnHealGaugeFilled();
        return;
    }
    // Setup runs again only when the maximum differs, and keeps the life now showing so the fill
    // continues from there. A gauge set for 20 and showing 5 becomes 5 of 30 for a cell that
    // requires 30.
    if (gauge->maxlife != cell.intRequiredHeal) gauge->Setup(cell.intRequiredHeal, gauge->showinglife);
    // Removes the previous heal's callback, which would otherwise fire again along with the new
    // one. It has to come before PlayClarifyAction, as must the Add below.
    gauge->COMPLETE.Clear();
    gauge->COMPLETE.Add([listener = std::move(listener)] {
        if (auto told = listener.lock()) told->OnHealGaugeFilled();
    });
    gauge->PlayClarifyAction(value);
}

void LobbyHudService::HealGaugeShown(const CampCell& cell, engine::GameObject& object) {
    if (auto* gauge = object.GetComponent<UILifeGauge>())
        gauge->Setup(cell.intRequiredHeal, cell.intCurrentHeal);
}

void LobbyHudService::AreaGaugeShown(int current, int required, engine::GameObject& object) {
    if (auto* gauge = object.GetComponent<UIAreaUnlock>()) gauge->SetCurrentStatus(current, required);
}

bool LobbyHudService::ShowObjectUnlock(CampObjectBase& chest, const ChestSpec& spec,
                                       std::weak_ptr<ChestUnlockListener> listener) {
    PopupObjectUnlock::ShowOffer(chest, spec, std::move(listener));
    return true;
}

// False means no page opened; the listener is then dropped without a call, so the caller has to
// carry on by itself.
bool LobbyHudService::ShowTutorialPage(const std::string& picture,
                                       std::weak_ptr<TutorialPageListener> listener) {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) return false;
    auto* popup = popups->Show<PopupTutorial>(Vornalis::E_Resource::PopupTutorial);
    if (popup == nullptr) return false;
    popup->SetImage(picture);
    popup->delegateOnHide = [listener = std::move(listener)] {
        if (auto told = listener.lock()) told->OnTutorialPageClosed();
    };
    return true;
}

namespace {

// Null when no lobby exists. Asking HasInstance first means Instance is not called without one,
// and the info methods below then quietly do nothing.
Lobby* LiveLobby() {
    return Lobby::HasInstance() ? Lobby::Instance() : nullptr;
}

}  // namespace

void LobbyHudService::ShowObjectInfo(CampObjectBase& object) {
    if (Lobby* lobby = LiveLobby()) lobby->ShowObjectInfo(object);
}

void LobbyHudService::ShowQuestInfo(CampObjectBase& object) {
    if (Lobby* lobby = LiveLobby()) lobby->ShowQuestInfo(object);
}

void LobbyHudService::ShowDragonInfo(DragonBase& creature) {
    if (Lobby* lobby = LiveLobby()) lobby->ShowDragonInfo(creature);
}

// The bubble itself is not passed on, so the lobby's text cannot depend on which one was touched.
void LobbyHudService::ShowBubbleInfo(Bubble&) {
    if (Lobby* lobby = LiveLobby()) lobby->ShowBubbleInfo();
}

void LobbyHudService::CancelInfo() {
    if (Lobby* lobby = LiveLobby()) lobby->CancelInfo();
}
