/*
 * Asks the player to confirm giving up one board object and reports the answer through callbacks.
 * SetObject comes before Show and stores the callbacks, the object and its UID, then builds the
 * icon. Selling goes on only if LiveTarget still finds that object, while cancel and close share
 * one path.
 */
#include "ui/PopupObjectSell.h"

#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectSkin.h"
#include "data/registries/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "framework/GameConfig.h"
#include "ui/UISkinIcon.h"

void PopupObjectSell::VornalisAwake() {
    if (engine::Button* b = btnClose.Get()) b->onClick().Add([this] { OnButtonClose(); });
    if (engine::Button* b = btnSell.Get()) b->onClick().Add([this] { OnButtonSell(); });
    if (engine::Button* b = btnCancel.Get()) b->onClick().Add([this] { OnButtonCancel(); });
}

void PopupObjectSell::SetObject(CampObjectBase* object, Confirmed OnSuccess, std::function<void()> OnFail) {
    successCallback = std::move(OnSuccess);
    failCallback = std::move(OnFail);
    targetObject = object;
    targetUid = object ? object->GetUID() : 0;
    SetIcon();
}

// The UID is compared as well as the reference, so an object that now carries another UID counts
// as gone.
CampObjectBase* PopupObjectSell::LiveTarget() const {
    CampObjectBase* object = targetObject.Get();
    if (!object || object->IsTerminated() || object->GetUID() != targetUid) return nullptr;
    return object;
}

// The old skin goes first, so an early return leaves the icon empty instead of showing the
// previous object.
void PopupObjectSell::SetIcon() {
    if (engine::GameObject* old = displaySkin.Get()) engine::Object::DestroyImmediate(old);
    displaySkin = nullptr;
    CampObjectBase* object = targetObject.Get();
    AssetManager* assets = AssetManager::HasInstance() ? AssetManager::Instance() : nullptr;
    if (!object || !assets) return;
    engine::GameObject* skin = assets->GetObjectSkinWithoutCollider(object->Spec().skinName, object->Level());
    if (!skin) return;
    UISkinIcon::Place(skin, iconContainer.Get(), 200);
    displaySkin = skin;
}

void PopupObjectSell::Show() {
    _hold.Take(campEngine.Get());
    AbstractPopup::Show();
}

void PopupObjectSell::OnButtonSell() {
    Hide();
    // Checked at the click and not at opening, since the object may have ended in between.
    CampObjectBase* object = LiveTarget();
    if (!object) {
        engine::Log::Warning("[PopupObjectSell] the object shown is gone; nothing sold");
        return;
    }
    if (successCallback) successCallback(*object);
}

void PopupObjectSell::OnButtonCancel() {
    Hide();
    if (failCallback) failCallback();
}

// Hide is not overridden here, so the hold is released on disable, or at the latest on destroy.
void PopupObjectSell::VornalisOnDisable() {
    _hold.Release();
    AbstractPopup::VornalisOnDisable();
}

void PopupObjectSell::VornalisOnDestroy() {
    _hold.Release();
    if (engine::GameObject* old = displaySkin.Get()) engine::Object::Destroy(old);
    AbstractPopup::VornalisOnDestroy();
}
