#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Calls its click listeners when pressed and released inside its rectangle while interactable.
class Button : public Selectable {
  public:
    Event<>& onClick() { return onClick_; }
    void OnPointerClick(const PointerEventData& e) override;

  private:
    Event<> onClick_;
};

}  // namespace engine
