/*
 * Shows an egg for sale and hands a purchase request to the shop's callback. SetSlot finds the
 * egg, then fills in texts, price, icon, button and colours; the price comes from the purchase
 * count stored under the chain's key. A click only checks the coins and calls back, and neither
 * spends nor counts anything here. After coins or the count change, Refresh brings the price and
 * colours up to date.
 */
#include "ui/EggSlot.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>

#include "board/objects/ObjectSkin.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EnumNames.h"
#include "framework/GameConfig.h"
#include "ui/UISkinIcon.h"

namespace {

// A purchase count as stored: decimal digits, not negative.
bool ParseCount(const std::string& text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts a minus sign and stops quietly at the first bad character, hence the
    // tests for "-3" and "12a". A number too large for int sets ec. On failure out keeps its
    // value.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

std::string EggSlot::KeyOf(ObjectChainType chain) {
    return EggPurchaseJournal::CountKeyOf(chain);
}

void EggSlot::SetSlot(ObjectChainType type_, OnClick onclick_) {
    ObjectSpec* found = nullptr;
    SpecManager* specs = SpecManager::Instance();
    _hasSpec = specs && specs->TryGetObjectSpec(Utils::MakeObjectID(type_, 1), found) && found;
    if (_hasSpec) {
        spec = *found;
    } else {
        // Replaces any egg from an earlier call, but keeps the chain so that GetKey still gives
        // the right key.
        spec = ObjectSpec();
        spec.chainType = type_;
        spec.objectID = Utils::MakeObjectID(type_, 1);
        spec.level = 1;
        engine::Log::Error(fmt::format("[EggSlot] no level-1 egg of chain {}; the slot sells nothing",
                                       Vornalis::EnumName(type_)));
    }
    _onClick = std::move(onclick_);
    if (engine::Button* b = btnBuy.Get()) b->gameObject()->SetName("ButtonBuy" + Vornalis::EnumName(type_));
    // The order matters from here: SetCost reads the chain from spec, and SetEnable compares the
    // coins with the cost just set.
    SetName();
    SetCost();
    SetIcon();
    SetButton();
    SetEnable();
}

void EggSlot::SetName() {
    if (engine::Text* t = txtName.Get())
        t->SetText(_hasSpec ? Utils::GetLocalString(spec.strIdChainName) : "");
    if (engine::Text* t = txtDescription.Get())
        t->SetText(_hasSpec ? Utils::GetLocalString(spec.strIdObjDesc) : "");
}

void EggSlot::SetCost() {
    cost = EggPurchaseJournal::PriceFor(GetBoughtCount());
    if (engine::Text* t = txtCost.Get()) t->SetText(std::to_string(cost));
}

std::string EggSlot::GetKey() const {
    return KeyOf(spec.chainType);
}

// Can write to the saved pairs, so even showing a price may store a first count. Without the
// container it returns 0 and writes nothing.
int EggSlot::GetBoughtCount() {
    KeyValuePairDataContainer* pairs = DataManager::KeyValuePairData();
    if (!pairs) return 0;
    std::string stored;
    int n = 0;
    if (pairs->TryGetValue(GetKey(), stored) && ParseCount(stored, n)) return n;
    pairs->SetValue(GetKey(), "0");
    return 0;
}

// Gives only the rise above BASE_PRICE: three purchases give three times the increase. The product
// is formed in long long and capped so that adding BASE_PRICE still fits an int.
int EggSlot::GetCumulativePrice() {
    const long long price = static_cast<long long>(INCREASE_PRICE_PER_PURCHASE) * GetBoughtCount();
    return price > INT_MAX - BASE_PRICE ? INT_MAX - BASE_PRICE : static_cast<int>(price);
}

void EggSlot::SetIcon() {
    if (engine::GameObject* old = displaySkin.Get()) engine::Object::DestroyImmediate(old);
    // Cleared before the early returns, so a slot without an egg or assets holds no icon.
    displaySkin = nullptr;
    AssetManager* assets = AssetManager::HasInstance() ? AssetManager::Instance() : nullptr;
    if (!_hasSpec || !assets) return;
    engine::GameObject* skin = assets->GetObjectSkinWithoutCollider(spec.skinName, spec.level);
    if (!skin) return;
    UISkinIcon::Place(skin, iconContainer.Get(), ICON_SCALE);
    displaySkin = skin;
}

void EggSlot::SetButton() {
    engine::Button* b = btnBuy.Get();
    // A non-zero token means the listener is attached; adding another would ask for two purchases
    // per click. It need not be renewed for a new egg, because OnBuyButton reads spec and cost
    // when clicked.
    if (!b || _buyToken != 0) return;
    _buyToken = b->onClick().Add([this] { OnBuyButton(); });
}

// Affordability changes only the colours. The button stays clickable, and OnBuyButton does the
// refusing.
void EggSlot::SetEnable() {
    if (engine::GameObject* locked = goFrameLocked.Get()) locked->SetActive(false);
    if (engine::GameObject* unlocked = goFrameUnlocked.Get()) unlocked->SetActive(true);
    BasicUserDataContainer* user = DataManager::UserData();
    const bool affordable = _hasSpec && user && user->IsEnoughToSpendCoin(cost);
    if (engine::Image* panel = imgPanel.Get()) panel->SetColor(affordable ? PANEL_ENABLED : PANEL_DISABLED);
    if (engine::Text* t = txtCost.Get()) t->SetColor(affordable ? COST_ENABLED : COST_DISABLED);
}

void EggSlot::Refresh() {
    SetCost();
    SetEnable();
}

void EggSlot::AddCumulativeCount() {
    KeyValuePairDataContainer* pairs = DataManager::KeyValuePairData();
    if (!pairs) return;
    const int n = GetBoughtCount();
    // "7" becomes "8"; at INT_MAX the count stays put instead of overflowing. The displayed cost
    // is unchanged until SetCost runs again.
    pairs->SetValue(GetKey(), std::to_string(n == INT_MAX ? n : n + 1));
}

void EggSlot::OnBuyButton() {
    BasicUserDataContainer* user = DataManager::UserData();
    // The coins are checked again because they may have changed since the colours were set.
    if (!_hasSpec || !user || !user->IsEnoughToSpendCoin(cost)) return;
    // The shop counts the purchase together with the coins and the egg, so the three are saved as one.
    if (_onClick) _onClick(spec, cost);
}

void EggSlot::Destroy() {
    if (engine::GameObject* skin = displaySkin.Get()) engine::Object::DestroyImmediate(skin);
    displaySkin = nullptr;
    // Clear drops all of the button's listeners, and the zero token lets a later SetButton attach
    // again.
    if (engine::Button* b = btnBuy.Get()) b->onClick().Clear();
    _buyToken = 0;
}

void EggSlot::OnDestroy() {
    // The listener holds a pointer to this slot, so it must not outlive it.
    if (engine::Button* b = btnBuy.Get()) b->onClick().Remove(_buyToken);
    _buyToken = 0;
}
