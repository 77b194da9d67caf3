#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// A UI control that can be switched off: interactable and allowed by every canvas group above it.
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    bool IsInteractable() const;
    // Held down by the pointer right now.
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

  private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
