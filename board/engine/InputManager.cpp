#include "board/engine/InputManager.h"

#include "engine/input/Input.h"

// Polls mouse button 0 once a frame and raises begin, move and end in that order, skipping events
// without listeners.
void InputManager::Update() {
    if (engine::Input::GetMouseButtonDown(0) && !NotificationTouchBegin.empty()) NotificationTouchBegin();
    if (engine::Input::GetMouseButton(0) && !NotificationTouchMove.empty()) NotificationTouchMove();
    if (engine::Input::GetMouseButtonUp(0) && !NotificationTouchEnd.empty()) NotificationTouchEnd();
}
