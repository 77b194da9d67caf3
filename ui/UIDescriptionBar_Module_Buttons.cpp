/*
 * Decides which of the sell and discard buttons a selected board object gets, and runs the
 * confirmation that removes it. Selecting sets currentMode together with the target; a click is
 * routed by currentMode, and only an object leads to a popup, while a dragon logs an error.
 * SellRule is applied both when the buttons are shown and again on the click. Init has to run
 * before clicks can arrive, since it adds the handlers.
 */
#include "ui/UIDescriptionBar_Module_Buttons.h"

#include <set>
#include <vector>

#include "board/Camp.h"
#include "board/ICampObject.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "data/Static.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "ui/PopupObjectSell.h"

// Turns type, price and house count into the two flags. A house priced 50 gets neither button when
// it is the only one, and both when two stand. Other objects get one button at most: price 50
// gives sell, 0 gives discard, -1 gives neither, and -2 falls through to discard.
UIDescriptionBar_Module_Buttons::SellButtons UIDescriptionBar_Module_Buttons::SellRule(bool isHouse,
                                                                                       int price,
                                                                                       int distinctHouses) {
    if (isHouse) {
        if (distinctHouses < 2) return {};
        return {price > 0, true};
    }
    if (price > 0) return {true, false};
    if (price == 0) return {false, true};
    if (price == -1) return {};
    return {false, true};
}

// Each handler's earlier token is removed before the new one is added, so a repeated Init does not
// make one click act twice.
void UIDescriptionBar_Module_Buttons::Init() {
    if (engine::Button* b = btnShowInfo.Get()) {
        b->onClick().Remove(_tokenInfo);
        _tokenInfo = b->onClick().Add([this] { OnBtnShowInfo(); });
    }
    if (engine::Button* b = btnTrash.Get()) {
        b->onClick().Remove(_tokenTrash);
        _tokenTrash = b->onClick().Add([this] { OnBtnTrash(); });
    }
    if (engine::Button* b = btnSell.Get()) {
        b->onClick().Remove(_tokenSell);
        _tokenSell = b->onClick().Add([this] { OnBtnSell(); });
    }
}

// The handlers capture this, so they are taken off here; a button that outlived the module would
// otherwise call into a destroyed object.
void UIDescriptionBar_Module_Buttons::OnDestroy() {
    if (engine::Button* b = btnShowInfo.Get()) b->onClick().Remove(_tokenInfo);
    if (engine::Button* b = btnTrash.Get()) b->onClick().Remove(_tokenTrash);
    if (engine::Button* b = btnSell.Get()) b->onClick().Remove(_tokenSell);
}

void UIDescriptionBar_Module_Buttons::ShowAllButtons(bool isshow) {
    ShowButtons({isshow, isshow});
}

void UIDescriptionBar_Module_Buttons::ShowButtons(SellButtons buttons) {
    if (engine::Button* b = btnSell.Get()) b->gameObject()->SetActive(buttons.sell);
    if (engine::Button* b = btnTrash.Get()) b->gameObject()->SetActive(buttons.discard);
}

void UIDescriptionBar_Module_Buttons::SetButtonsForCreature(engine::Component& creature) {
    currentCreature = &creature;
    currentMode = E_DESCTYPE::DRAGON;
    ShowAllButtons(false);
}

// Collects the pointers in a set, so a list holding A, A, B counts as 2. Without a board, a camp
// or a list the count is 0, which SellRule treats as too few to part with a house.
int UIDescriptionBar_Module_Buttons::DistinctHouses() const {
    CampEngine* board = campEngine.Get();
    if (!board) board = CampEngine::Active();
    Camp* camp = board ? board->camp() : nullptr;
    if (!camp) return 0;
    std::vector<ICreatureHouse*> houses;
    if (!camp->TryGetAllCreatureHouse(houses)) return 0;
    return static_cast<int>(std::set<ICreatureHouse*>(houses.begin(), houses.end()).size());
}

void UIDescriptionBar_Module_Buttons::SetButtonsForObject(CampObjectBase& object) {
    currentMode = E_DESCTYPE::OBJECT;
    currentObject = &object;
    bool isHouse = object.ChainType() == ObjectChainType::CreatureHouse;
    int price = object.Spec().price;
    ShowButtons(SellRule(isHouse, price, isHouse ? DistinctHouses() : 0));
    if (engine::Text* t = textPrice.Get()) t->SetText(std::to_string(price));
}

// With the mode at NONE both click handlers do nothing, although the object and creature
// references stay set.
void UIDescriptionBar_Module_Buttons::Cancel() {
    currentMode = E_DESCTYPE::NONE;
    ShowAllButtons(false);
}

void UIDescriptionBar_Module_Buttons::ClearButtonsForObject() {
    if (currentMode != E_DESCTYPE::OBJECT) return;
    // The mode stays OBJECT, so the null reference is what stops a later click, in OpenSellPopup.
    currentObject = nullptr;
    ShowAllButtons(false);
}

void UIDescriptionBar_Module_Buttons::ClearButtonsForCreature() {
    // Without this guard, clearing an old dragon selection after an object was picked would hide
    // the object's buttons.
    if (currentMode != E_DESCTYPE::DRAGON) return;
    currentCreature = nullptr;
    ShowAllButtons(false);
}

void UIDescriptionBar_Module_Buttons::OnBtnSell() {
    if (currentMode == E_DESCTYPE::OBJECT)
        OpenSellPopup(true);
    else if (currentMode == E_DESCTYPE::DRAGON)
        engine::Log::Error("[ERROR] 크리쳐판매는 지원하지 않습니다.");
}

void UIDescriptionBar_Module_Buttons::OnBtnTrash() {
    if (currentMode == E_DESCTYPE::OBJECT)
        OpenSellPopup(false);
    else if (currentMode == E_DESCTYPE::DRAGON)
        engine::Log::Error("[ERROR] 크리쳐버리기는 지원하지 않습니다.");
}

// The confirmation acts on the object the popup shows, which the popup checks is still the same live
// object; the price is the one shown when the popup opened.
void UIDescriptionBar_Module_Buttons::OpenSellPopup(bool sell) {
    CampObjectBase* object = currentObject.Get();
    if (!object) return;
    // Checked again because the number of houses can change between showing the buttons and the
    // click.
    SellButtons allowed =
        SellRule(object->ChainType() == ObjectChainType::CreatureHouse, object->Spec().price,
                 object->ChainType() == ObjectChainType::CreatureHouse ? DistinctHouses() : 0);
    if ((sell && !allowed.sell) || (!sell && !allowed.discard)) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    auto* popup = popups->Get<PopupObjectSell>(Vornalis::E_Resource::PopupObjectSell);
    if (!popup) return;
    CampEngine* board = campEngine.Get();
    if (!board) board = CampEngine::Active();
    popup->campEngine = board;
    int price = object->Spec().price;
    // The callback holds the flag and the price by value, so it does not depend on this module or
    // its current selection. Terminate runs for a sale and a discard alike; coins are earned only
    // for a sale.
    popup->SetObject(object,
                     [sell, price](CampObjectBase& confirmed) {
                         if (sell)
                             if (BasicUserDataContainer* user = DataManager::UserData())
                                 user->EarnCoin(price);
                         confirmed.Terminate();
                     },
                     {});
    popups->Show<PopupObjectSell>(Vornalis::E_Resource::PopupObjectSell);
}
