#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// Layout of a UI element inside its parent's rectangle: anchors (fractions of the parent), pivot (fraction
// of itself) and a size delta. The anchored position is the offset of the pivot from the anchor point; it
// reads and writes the transform's local position, so moves of the transform and of the anchored position
// are one and the same. The rect transform of a canvas's own object spans the canvas.
class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    // Both anchors at one point.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // The rectangle in the units of the canvas above (origin at the canvas centre); none: the local rect.
    Rect CanvasRect() const;
    Canvas* canvas() const;

  private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;  // the anchor point in the parent's local units

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
