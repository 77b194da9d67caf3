/*
 * Fills a scrolling row with one egg slot per chain on sale and passes a slot's click on to the
 * purchase. The row is built at the first Show and kept; later openings only refresh the slots
 * already there. A click arrives with a spec and a cost, is checked against the slot of the same
 * chain, and goes to EggShopPurchase together with the board. That board is also the one held
 * still from Show until the popup is hidden, disabled or destroyed.
 */
#include "ui/PopupDragonEggShop.h"

#include <fmt/format.h>

#include <cmath>

#include "board/EggShopPurchase.h"
#include "board/engine/CampEngine.h"
#include "data/Static.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/E_Resource.h"
#include "framework/EnumNames.h"
#include "framework/ResourceManager.h"
#include "ui/EggSlot.h"

void PopupDragonEggShop::VornalisAwake() {
    if (engine::Button* b = btnClose.Get()) _closeToken = b->onClick().Add([this] { OnCloseBtn(); });
}

CampEngine* PopupDragonEggShop::Board() const {
    if (CampEngine* board = campEngine.Get()) return board;
    return CampEngine::Active();
}

// The hold is taken before the popup appears. ClearPrevious does nothing at the first opening,
// since no slots exist yet, and refreshes the kept slots at later ones.
void PopupDragonEggShop::Show() {
    _hold.Take(Board());
    AbstractPopup::Show();
    ClearPrevious();
    BuildDragonTypeTab();
    // Opens on the first slot.
    engine::GameObject* content = typeScrollItemContainer.Get();
    engine::Transform* viewport = content ? content->transform()->parent() : nullptr;
    if (auto* scroll = viewport ? viewport->gameObject()->GetComponent<engine::ScrollRect>() : nullptr)
        scroll->SetNormalizedPosition({0, 0});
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

// Centres the row on zero. With a gap of 235, three slots stand at -235, 0 and 235; four start at
// 117.5 - 470 = -352.5 and end at 352.5. The halving of n is integer division, which the half gap
// for even counts makes up for.
float PopupDragonEggShop::SlotX(int n, int i) {
    const float x0 = (n % 2 == 1 ? 0.0f : GAP_TYPE_X / 2) - GAP_TYPE_X * static_cast<float>(n / 2);
    return x0 + GAP_TYPE_X * static_cast<float>(i);
}

// Runs once per popup: the flag is set before the work starts, so later calls return at once and
// never add a second row.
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
            // An instance without the EggSlot script is of no use, so it is destroyed instead of
            // being left in the row.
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

// The spec comes from the clicked slot, yet its chain is looked up again, so an egg without a
// filled slot is refused before money is involved. Slots are refreshed only after a completed
// purchase.
void PopupDragonEggShop::OnTypeTabButtonClicked(ObjectSpec spec_, int cost_) {
    EggSlot* slot = FindSlot(spec_.chainType);
    if (!slot || !slot->HasEgg()) {
        engine::Log::Error(fmt::format("[PopupDragonEggShop] egg {} cannot be sold here", spec_.objectID));
        return;
    }
    if (EggShopPurchase::Buy(Board(), spec_, cost_) == EggShopPurchase::Result::Bought) RefreshSlots();
}

void PopupDragonEggShop::VornalisOnDisable() {
    _hold.Release();
    AbstractPopup::VornalisOnDisable();
}

void PopupDragonEggShop::VornalisOnDestroy() {
    _hold.Release();
    // The handler captures this popup, so it must leave the button before the popup is gone.
    if (engine::Button* b = btnClose.Get()) b->onClick().Remove(_closeToken);
    AbstractPopup::VornalisOnDestroy();
}
