#pragma once

#include "engine/core/Component.h"

// A scene component that shows and hides its object.
class DisplayBehaviour : public engine::Component {
  public:
    virtual void Show();
    virtual void Hide();
    bool IsShowInHierarchy() const;
    bool IsShowSelf() const;

  protected:
    virtual void VornalisAwake() {}
    virtual void VornalisOnDestroy() {}
    void Awake() override { VornalisAwake(); }
    void OnDestroy() override { VornalisOnDestroy(); }
};
