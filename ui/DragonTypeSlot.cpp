/*
 * Fills a chain tab from its spec and passes clicks on with the chain id. SetSlot may be called
 * again on the same slot: it replaces the old icon and click listener instead of adding to them.
 * Destroy empties the slot early, while OnDestroy removes an icon that is still there when the
 * component goes.
 */
#include "ui/DragonTypeSlot.h"

#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/MyDragonSlot.h"
#include "ui/UISkinIcon.h"

namespace {
constexpr float kTabIconScale = 80;
}

void DragonTypeSlot::SetSlot(const Raw_CreatureChainSpec& spec_, OnClickTab onclick_) {
    _spec = spec_;
    _intChainID = spec_.chainID;
    _onClick = std::move(onclick_);
    // The tab shows the chain's level 1 object.
    const int eggID = Utils::MakeObjectID(_intChainID, 1);
    ObjectSpec* spec = nullptr;
    if (SpecManager::HasInstance() && SpecManager::Instance()->TryGetObjectSpec(eggID, spec) && spec)
        _obSpec = *spec;
    else
        engine::Log::Error("[DragonTypeSlot] no object spec: " + std::to_string(eggID));
    if (engine::Text* t = txtName.Get()) t->SetText(Utils::GetLocalString(_obSpec.strIdObjName));
    if (engine::GameObject* old = displaySkin.Get()) engine::Object::DestroyImmediate(old);
    // Cleared first, so the slot holds no stale icon if there is no AssetManager.
    displaySkin = nullptr;
    if (AssetManager::HasInstance())
        displaySkin = UISkinIcon::Place(
            AssetManager::Instance()->GetObjectSkinWithoutCollider(_obSpec.skinName, _obSpec.level),
            iconContainer.Get(), kTabIconScale);
    if (engine::GameObject* marker = mergeicon.Get()) marker->SetActive(false);
    if (engine::Button* button = btnSelect.Get()) {
        // Without this a reused tab would call back twice for one click.
        if (_clickToken) button->onClick().Remove(_clickToken);
        _clickToken = button->onClick().Add([this] { OnClick(); });
    }
}

void DragonTypeSlot::OnClick() {
    // The copy keeps the callback alive if it calls Destroy, which clears _onClick.
    OnClickTab onClick = _onClick;
    if (onClick) onClick(_intChainID);
}

void DragonTypeSlot::Destroy() {
    if (engine::Button* button = btnSelect.Get()) button->onClick().Clear();
    _clickToken = 0;
    _onClick = nullptr;
    if (engine::GameObject* skin = displaySkin.Get()) engine::Object::DestroyImmediate(skin);
    displaySkin = nullptr;
}

void DragonTypeSlot::OnDestroy() {
    if (engine::GameObject* skin = displaySkin.Get()) engine::Object::Destroy(skin);
}
