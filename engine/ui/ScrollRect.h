#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;

// Drags its content inside the viewport (its own rect when none is set). Clamped movement keeps the
// content covering the viewport; the normalised position is 0 at the left/bottom end and 1 at the
// right/top end.
class ScrollRect : public Component, public PointerHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content() const;
    void SetContent(RectTransform* c);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool h) { horizontal_ = h; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movement_; }
    void SetMovementType(MovementType m) { movement_ = m; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;

  private:
    void MoveContent(Vector2 delta);
    // How far the content may move on each axis from its current place: [lo, hi] of the allowed delta.
    void Limits(float& loX, float& hiX, float& loY, float& hiY) const;

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = false, vertical_ = true;
    MovementType movement_ = MovementType::Clamped;
    Event<Vector2> onValueChanged_;
};

}  // namespace engine
