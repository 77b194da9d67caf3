#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Raises a touch notification each frame the pointer is pressed, held or released. The lobby scene holds
// none; a scene that wants the notifications adds one.
class InputManager : public engine::Component {
  public:
    static inline engine::Event<> NotificationTouchBegin;
    static inline engine::Event<> NotificationTouchMove;
    static inline engine::Event<> NotificationTouchEnd;

    static void Initialize() {}

  protected:
    void Update() override;
};
