/*
 * Runs the life of a reusable popup. Show marks it shown, activates its object and fires the
 * one-shot show callback; hiding clears the mark, fires the hide callback, shows the next popup
 * and only then deactivates the object. Deactivation leads to VornalisOnDisable, where a popup
 * marked destroy-after-use leaves the manager and is destroyed. Subclasses can delay OnShow and
 * OnHide, for example until an animation ends.
 */
#include "framework/AbstractPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/PopupManager.h"

void AbstractPopup::Awake() {
    _destroyAfterUse = false;
    _bApplyAndroidBackButton = true;
    _trans = transform();
    _vecPosition = transform()->localPosition();
    VornalisAwake();
}

engine::Transform* AbstractPopup::cachedTransform() {
    if (!_trans) _trans = transform();
    return _trans.Get();
}

void AbstractPopup::ShowState() {
    bNowShow = true;
    gameObject()->SetActive(true);
}

void AbstractPopup::HideState() {
    bNowShow = false;
}

void AbstractPopup::Show() {
    ShowState();
    OnShow();
}

void AbstractPopup::OnShow() {
    if (!delegateOnShow) return;
    // Emptied before the call, so a callback that sets a new delegateOnShow does not have it wiped
    // afterwards.
    auto callback = std::move(delegateOnShow);
    delegateOnShow = nullptr;
    callback();
}

void AbstractPopup::Hide() {
    HideImmediately();
}

void AbstractPopup::HideImmediately() {
    if (IsHide()) return;
    bNowShow = false;
    OnHide();
}

bool AbstractPopup::IsHide() const {
    return !bNowShow || !gameObject()->activeInHierarchy();
}

void AbstractPopup::OnHide() {
    // The callback or the next popup may destroy this one, so members are touched again only after
    // checking this reference.
    engine::Ref<AbstractPopup> self(this);
    if (delegateOnHide) {
        auto callback = std::move(delegateOnHide);
        delegateOnHide = nullptr;
        callback();
    }
    if (!self) return;
    if (AbstractPopup* next = _nextPopup.Get()) next->Show();
    // Checked again because the next popup's Show can run code that destroys this popup or shows
    // it again.
    if (!self || bNowShow) return;
    gameObject()->SetActive(false);
}

void AbstractPopup::AndroidBackButton() {
    Hide();
}

void AbstractPopup::VornalisOnDisable() {
    if (!_destroyAfterUse) return;
    if (PopupManager::HasInstance()) PopupManager::Instance()->Remove(_eResource);
    engine::Object::Destroy(gameObject());
}

void AbstractPopup::VornalisOnDestroy() {
    _nextPopup.Reset();
    delegateOnShow = nullptr;
    delegateOnHide = nullptr;
}

void AbstractPopup::SetAsLastSibling() {
    if (engine::Transform* t = cachedTransform()) t->SetAsLastSibling();
}

void AbstractPopup::SetAsFirstSibling() {
    if (engine::Transform* t = cachedTransform()) t->SetAsFirstSibling();
}
