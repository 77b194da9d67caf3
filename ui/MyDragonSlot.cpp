/*
 * Shows either an egg or a creature, with a merge button when enough of them are held. SetEggSlot
 * and SetCreatureSlot look up their own spec and set _bEgg, then share SetCommon for the texts,
 * icon and button. From then on _bEgg decides which of the two specs is read. A click passes the
 * id, the kind and the count to the callback, and the merging is left to it.
 */
#include "ui/MyDragonSlot.h"

#include "board/objects/ObjectSkin.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "framework/InterfaceTexts.h"
#include "ui/UISkinIcon.h"

namespace {
// Both strings are passed through InterfaceTexts::Get before they are shown.
constexpr const char* kMerge3 = "Merge 3!";
constexpr const char* kMerge5 = "Merge 5!";
}  // namespace

void MyDragonSlot::SetEggSlot(int id_, int mergecount_, OnClickMerge onclick_) {
    targetID = id_;
    _bEgg = true;
    ObjectSpec* spec = nullptr;
    if (SpecManager::HasInstance() && SpecManager::Instance()->TryGetObjectSpec(id_, spec) && spec)
        _objectSpec = *spec;
    else
        engine::Log::Error("[MyDragonSlot] no object spec: " + std::to_string(id_));
    // Eggs have no power of their own, so a value left by an earlier creature is reset.
    _intPower = 0;
    SetCommon(mergecount_, std::move(onclick_));
}

void MyDragonSlot::SetCreatureSlot(int id_, int mergecount_, OnClickMerge onclick_) {
    targetID = id_;
    _bEgg = false;
    CreatureSpec* spec = nullptr;
    if (SpecManager::HasInstance() && SpecManager::Instance()->TryGetCreatureSpec(id_, spec) && spec)
        _creatureSpec = *spec;
    else
        engine::Log::Error("[MyDragonSlot] no creature spec: " + std::to_string(id_));
    _intPower = _creatureSpec.power;
    SetCommon(mergecount_, std::move(onclick_));
}

// Expects _bEgg, the matching spec and _intPower to be set already, as the name, icon and button
// depend on them.
void MyDragonSlot::SetCommon(int mergecount_, OnClickMerge onclick_) {
    _mergecount = mergecount_;
    _onClick = std::move(onclick_);
    if (engine::Text* t = powerText.Get()) t->SetText(std::to_string(_intPower));
    if (engine::Text* t = txtName.Get())
        t->SetText(Utils::GetLocalString(_bEgg ? _objectSpec.strIdObjName : _creatureSpec.strIdName));
    SetIcon();
    SetButton();
}

void MyDragonSlot::SetIcon() {
    // Runs before the asset check, so the previous icon goes even if no new one can be made.
    ReleaseSkins();
    AssetManager* assets = AssetManager::HasInstance() ? AssetManager::Instance() : nullptr;
    if (!assets) return;
    if (_bEgg) {
        displaySkin =
            UISkinIcon::Place(assets->GetObjectSkinWithoutCollider(_objectSpec.skinName, _objectSpec.level),
                              iconContainer.Get(), ICON_SCALE);
    } else {
        displayCreatureSkin = UISkinIcon::Place(
            assets->GetCreatureSkinWithoutCollider(_creatureSpec.skinName, _creatureSpec.level),
            iconContainer.Get(), CREATURE_ICON_SCALE);
    }
}

void MyDragonSlot::SetButton() {
    // The button and the power box take turns: a count of 2, or any count at the highest level,
    // shows the power.
    const bool mergeable = _mergecount >= 3 && !IsMaxLevel();
    if (engine::GameObject* box = btnContainer.Get()) box->SetActive(mergeable);
    if (engine::GameObject* box = powerContainer.Get()) box->SetActive(!mergeable);
    engine::Button* button = btnMerge.Get();
    // The old listener goes even when the slot is no longer mergeable; otherwise a reused slot
    // would keep it or collect several.
    if (button && _mergeToken) button->onClick().Remove(_mergeToken);
    _mergeToken = 0;
    if (!mergeable) return;
    if (button) _mergeToken = button->onClick().Add([this] { OnMergeButton(); });
    // Counts of 3 and 4 offer the merge of three, and 5 or more the merge of five.
    if (engine::Text* t = btnText.Get()) t->SetText(InterfaceTexts::Get(_mergecount < 5 ? kMerge3 : kMerge5));
}

void MyDragonSlot::OnMergeButton() {
    // The callback may destroy this slot: keep what it needs.
    OnClickMerge onClick = _onClick;
    if (onClick) onClick(targetID, _bEgg, _mergecount);
}

// Clears both icons whatever _bEgg says, because the slot may just have changed from egg to
// creature or back.
void MyDragonSlot::ReleaseSkins() {
    if (engine::GameObject* skin = displaySkin.Get()) engine::Object::DestroyImmediate(skin);
    if (engine::GameObject* skin = displayCreatureSkin.Get()) engine::Object::DestroyImmediate(skin);
    displaySkin = nullptr;
    displayCreatureSkin = nullptr;
}

// Leaves the slot empty but reusable: with the token at zero, SetButton has no old listener to
// remove.
void MyDragonSlot::Destroy() {
    ReleaseSkins();
    if (engine::Button* button = btnMerge.Get()) button->onClick().Clear();
    _mergeToken = 0;
    _onClick = nullptr;
}

// Covers a slot that goes without Destroy having been called; after Destroy both references are
// empty and nothing happens.
void MyDragonSlot::OnDestroy() {
    if (engine::GameObject* skin = displaySkin.Get()) engine::Object::Destroy(skin);
    if (engine::GameObject* skin = displayCreatureSkin.Get()) engine::Object::Destroy(skin);
}
