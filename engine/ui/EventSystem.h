#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class World;
class GameObject;
class Component;
class Canvas;
class Graphic;
class InputField;

// Sends the pointer to the UI once per frame, right after input is latched. A press goes to the topmost
// raycast target under the pointer (screen-space canvases before world-space ones; later canvases and later
// siblings are on top; canvas groups with blocks-raycasts off and rect masks let the pointer through) and
// from there to the nearest handler above it. The release clicks it when it lands on the same handler, or
// when the pointer stayed within the drag threshold and no other handler lies under it. Input::mousePosition
// stays readable by game code whatever the UI does with it.
class EventSystem {
  public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    // The topmost raycast target at a screen point (origin bottom-left), or none.
    static Graphic* RaycastTop(Vector2 screenPoint, const Canvas** canvasOut = nullptr);
    // The handler a press at a screen point goes to (the nearest pointer handler above the topmost raycast
    // target), or none; hitOut gets the raycast target.
    static Component* PressHandlerAt(Vector2 screenPoint, Graphic** hitOut = nullptr,
                                     const Canvas** canvasOut = nullptr);
    // True while the pointer is over a UI raycast target.
    bool IsPointerOverGameObject() const;
    // The press of pointer button 0 that is held (or was released this frame) began on a UI raycast target,
    // screen space or world space. Such a press belongs to the UI: the board and the touch camera leave it.
    bool pressBeganOnUi() const { return pressOnUi_; }
    GameObject* pressedObject() const;

    InputField* focusedField() const;
    void SetFocusedField(InputField* field);
    // Typed text for the focused input field.
    void SubmitText(const std::string& text);

    void Process();

  private:
    World& world_;
    int token_ = 0;
    Ref<Component> pressed_;   // the handler the press went to
    Ref<Component> dragging_;  // the handler that takes the drag
    bool dragStarted_ = false;
    bool pressOnUi_ = false;
    Vector2 pressPosition_, lastPosition_;
    Ref<InputField> focused_;
};

}  // namespace engine
