#include "content/LobbyHudService.h"

#include "board/CampCell.h"
#include "board/CampLandView.h"
#include "board/objects/CampObjectBase.h"
#include "creatures/DragonBase.h"
#include "engine/core/GameObject.h"
#include "scenes/Lobby.h"
#include "ui/PopupObjectUnlock.h"
#include "ui/UIAreaUnlock.h"
#include "ui/UILifeGauge.h"

void LobbyHudService::PlayGaugeHeal(CampCell& cell, int value, std::function<void()> onComplete) {
    CampLandView* view = engine::GameObject::FindObjectOfType<CampLandView>();
    engine::GameObject* object = view ? view->HealGaugeOf(cell) : nullptr;
    UILifeGauge* gauge = object ? object->GetComponent<UILifeGauge>() : nullptr;
    if (!gauge) {
        if (onComplete) onComplete();
        return;
    }
    if (gauge->maxlife != cell.intRequiredHeal) gauge->Setup(cell.intRequiredHeal, gauge->showinglife);
    gauge->COMPLETE.Clear();
    gauge->COMPLETE.Add(std::move(onComplete));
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
                                       std::function<void()> onSuccess, std::function<void()> onFail) {
    PopupObjectUnlock::ShowOffer(chest, spec, std::move(onSuccess), std::move(onFail));
    return true;
}

namespace {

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

void LobbyHudService::ShowBubbleInfo(Bubble&) {
    if (Lobby* lobby = LiveLobby()) lobby->ShowBubbleInfo();
}

void LobbyHudService::CancelInfo() {
    if (Lobby* lobby = LiveLobby()) lobby->CancelInfo();
}
