#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/ResourceId.h"

namespace engine {
class Transform;
}

// Base of every popup: a scene object made once from a template and shown and hidden many times, with
// one-shot show and hide callbacks and an optional popup shown after it.
class AbstractPopup : public engine::Component {
  public:
    using DelegateOnShowComplete = std::function<void()>;
    using DelegateOnHideComplete = std::function<void()>;

    DelegateOnShowComplete delegateOnShow;
    DelegateOnHideComplete delegateOnHide;
    bool bNowShow = false;
    std::string assetBundleName;

    bool isApplyAndroidBackButton() const { return _bApplyAndroidBackButton; }
    void SetApplyAndroidBackButton(bool apply) { _bApplyAndroidBackButton = apply; }
    bool destroyAfterUse() const { return _destroyAfterUse; }
    void SetDestroyAfterUse(bool destroy) { _destroyAfterUse = destroy; }
    AbstractPopup* nextPopup() const { return _nextPopup.Get(); }
    void SetNextPopup(AbstractPopup* popup) { _nextPopup = popup; }
    Vornalis::E_Resource eResource() const { return _eResource; }
    void SetResource(Vornalis::E_Resource id) { _eResource = id; }

    virtual void Show();
    virtual void Hide();
    virtual void HideImmediately();
    virtual void AndroidBackButton();

    // Not shown, or its object is not active in the hierarchy.
    bool IsHide() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

  protected:
    virtual void VornalisAwake() {}
    virtual void OnShow();
    // Runs the hide callback, shows the next popup, then deactivates this one, unless the callback showed
    // this popup again.
    virtual void OnHide();
    virtual void VornalisOnDisable();
    virtual void VornalisOnDestroy();

    void ShowState();
    void HideState();
    engine::Transform* cachedTransform();

    void Awake() override;
    void OnDisable() override { VornalisOnDisable(); }
    void OnDestroy() override { VornalisOnDestroy(); }

    engine::Ref<engine::Transform> _trans;
    bool _bApplyAndroidBackButton = true;
    engine::Vector3 _vecPosition;

  private:
    bool _destroyAfterUse = false;
    engine::Ref<AbstractPopup> _nextPopup;
    Vornalis::E_Resource _eResource{};
};
