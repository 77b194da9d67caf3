#include "ui/PopupDragonEggShop.h"

#include <fmt/format.h>

#include <cmath>

#include "analytics/AppEventManager.h"
#include "board/engine/CampEngine.h"
#include "data/BasicUserDataContainer.h"
#include "data/DataManager.h"
#include "data/E_Resource.h"
#include "data/EggPurchaseJournal.h"
#include "data/KeyValuePairDataContainer.h"
#include "data/ResourceManager.h"
#include "data/SpecManager.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/EnumNames.h"
#include "ui/EggSlot.h"

void PopupDragonEggShop::VornalisAwake() {
    if (engine::Button* b = btnClose.Get()) _closeToken = b->onClick().Add([this] { OnCloseBtn(); });
}

CampEngine* PopupDragonEggShop::Board() const {
    if (CampEngine* board = campEngine.Get()) return board;
    return CampEngine::Active();
}

void PopupDragonEggShop::Show() {
    _hold.Take(Board());
    AbstractPopup::Show();
    ClearPrevious();
    BuildDragonTypeTab();
}

void PopupDragonEggShop::Hide() {
    AbstractPopup::Hide();
    _hold.Release();
}

void PopupDragonEggShop::ClearPrevious() {
    if (_tabBuilt) RefreshSlots();
}

void PopupDragonEggShop::RefreshSlots() {
    for (const engine::Ref<EggSlot>& ref : _listEggSlotScripts)
        if (EggSlot* slot = ref.Get()) slot->Refresh();
}

float PopupDragonEggShop::SlotX(int n, int i) {
    const float x0 = (n % 2 == 1 ? 0.0f : GAP_TYPE_X / 2) - GAP_TYPE_X * static_cast<float>(n / 2);
    return x0 + GAP_TYPE_X * static_cast<float>(i);
}

void PopupDragonEggShop::BuildDragonTypeTab() {
    if (_tabBuilt) return;
    _tabBuilt = true;
    SpecManager* specs = SpecManager::Instance();
    engine::GameObject* container = typeScrollItemContainer.Get();
    if (!specs || !container) {
        engine::Log::Error("[PopupDragonEggShop] no design data or no slot container; the shop is empty");
        return;
    }
    std::vector<int> chains;
    for (const Raw_CreatureChainSpec& chain : specs->GetCreatureChainList())
        if (chain.chainID <= LAST_REGULAR_CHAIN) chains.push_back(chain.chainID);
    const int n = static_cast<int>(chains.size());
    if (auto* rect = container->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({GAP_TYPE_X * static_cast<float>(n), rect->sizeDelta().y});
    for (int i = 0; i < n; ++i) {
        engine::GameObject* made = Vornalis::ResourceManager::Instance()->Instantiate(
            Vornalis::E_Resource::EggSlot, container->transform());
        EggSlot* slot = made ? made->GetComponent<EggSlot>() : nullptr;
        if (!slot) {
            engine::Log::Error("[PopupDragonEggShop] no egg slot template");
            if (made) engine::Object::Destroy(made);
            return;
        }
        made->SetName("EggSlot" + Vornalis::EnumName(static_cast<ObjectChainType>(chains[i])));
        made->transform()->SetLocalPosition({SlotX(n, i), 0, 0});
        slot->SetSlot(static_cast<ObjectChainType>(chains[i]), [this](ObjectSpec spec_, int cost_) {
            OnTypeTabButtonClicked(std::move(spec_), cost_);
        });
        _listEggSlotScripts.emplace_back(slot);
    }
}

EggSlot* PopupDragonEggShop::FindSlot(ObjectChainType eggChain) const {
    for (const engine::Ref<EggSlot>& ref : _listEggSlotScripts)
        if (EggSlot* slot = ref.Get(); slot && slot->spec.chainType == eggChain) return slot;
    return nullptr;
}

// The purchase reaches three saves (the count, the coins, the egg). They are first saved as they are,
// then a record of the purchase is written, then the purchase is made and everything saved again, and
// the record removed. A run killed in between completes the purchase from the record at the next start.
void PopupDragonEggShop::OnTypeTabButtonClicked(ObjectSpec spec_, int cost_) {
    BasicUserDataContainer* user = DataManager::UserData();
    DataManager* data = DataManager::Instance();
    EggSlot* slot = FindSlot(spec_.chainType);
    CampEngine* board = Board();
    if (!user || !data || !DataManager::KeyValuePairData() || !slot || !slot->HasEgg()) {
        engine::Log::Error(fmt::format("[PopupDragonEggShop] egg {} cannot be sold here", spec_.objectID));
        return;
    }
    if (cost_ <= 0 || !user->IsEnoughToSpendCoin(cost_)) return;
    if (!board || !board->camp()) {
        engine::Log::Error("[PopupDragonEggShop] no board to drop the egg on; nothing bought");
        return;
    }
    if (!data->SaveAll()) {
        engine::Log::Error("[PopupDragonEggShop] the saves cannot be written; nothing bought");
        return;
    }
    EggPurchaseJournal::Entry entry;
    entry.countKey = slot->GetKey();
    entry.countBefore = slot->GetBoughtCount();
    entry.coinsBefore = user->coin();
    entry.cost = cost_;
    entry.objectID = spec_.objectID;
    entry.eggsBefore = EggPurchaseJournal::SavedCount(spec_.objectID);
    if (!EggPurchaseJournal::Write(entry)) return;

    if (board->MakeAndDropDragonEgg(spec_.chainType, 1) < 1) {
        engine::Log::Error(
            fmt::format("[PopupDragonEggShop] egg {} could not be made; nothing bought", spec_.objectID));
        EggPurchaseJournal::Clear();
        return;
    }
    slot->AddCumulativeCount();
    user->SpendCoin(cost_);
    RefreshSlots();
    if (AppEventManager::HasInstance()) AppEventManager::Instance()->EggPurchased(spec_.objectID, cost_);
    // Should this save fail, the record stays and the next start completes the purchase.
    if (data->SaveAll()) EggPurchaseJournal::Clear();
}

void PopupDragonEggShop::VornalisOnDisable() {
    _hold.Release();
    AbstractPopup::VornalisOnDisable();
}

void PopupDragonEggShop::VornalisOnDestroy() {
    _hold.Release();
    if (engine::Button* b = btnClose.Get()) b->onClick().Remove(_closeToken);
    AbstractPopup::VornalisOnDestroy();
}
