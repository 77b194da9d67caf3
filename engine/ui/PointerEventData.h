#pragma once

#include "engine/core/Math.h"

namespace engine {

class Canvas;

// One pointer step as the UI sees it; positions are screen pixels (origin bottom-left) and canvas units.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    Vector2 canvasPosition;
    Vector2 canvasDelta;
    const Canvas* canvas = nullptr;
};

// UI components that take the pointer. The event system calls these on the nearest handler above the
// topmost raycast target.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) {}
    virtual void OnPointerUp(const PointerEventData& e) {}
    // Press and release on the same handler, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& e) {}
    // Drags start once the pointer moves past the threshold; a drag cancels the click.
    virtual bool WantsDrag() const { return false; }
    // Drags from the press on (a slider follows the pointer at once).
    virtual bool DragsImmediately() const { return false; }
    virtual void OnBeginDrag(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) {}
    virtual void OnEndDrag(const PointerEventData& e) {}
};

}  // namespace engine
