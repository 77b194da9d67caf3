/*
 * Moves a content rectangle relative to a viewport, comparing both in canvas units. Drags pass
 * through MoveContent, which drops disabled axes and, when clamped, asks Limits for the permitted
 * travel. SetNormalizedPosition computes its own delta instead. Both paths notify listeners after
 * the move, so the reported position is the new one.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::content() const {
    return content_.Get();
}
void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
}
void ScrollRect::SetViewport(RectTransform* v) {
    viewport_ = v;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Limits(float& loX, float& hiX, float& loY, float& hiY) const {
    loX = hiX = loY = hiY = 0;
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    // Content bigger than the viewport: its edges may not come inside; smaller: it stays where it is put.
    auto axis = [](float cMin, float cMax, float vMin, float vMax, float& lo, float& hi) {
        if (cMax - cMin <= vMax - vMin) {
            lo = hi = 0;
            return;
        }
        // Content 0 to 300 in a viewport 0 to 100 gives lo = -200 and hi = 0: it may move left by
        // 200 until its right edge meets the viewport's.
        lo = vMax - cMax;
        hi = vMin - cMin;
    };
    axis(cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax(), loX, hiX);
    axis(cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax(), loY, hiY);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content_.Get();
    if (!c) return;
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    if (movement_ == MovementType::Clamped) {
        float loX, hiX, loY, hiY;
        Limits(loX, hiX, loY, hiY);
        // Widening the range to include 0 keeps lo <= hi, as std::clamp requires, and lets content
        // that is already out of bounds stay put or move back without being pushed further out.
        // Content at 20 to 320 over 0 to 100 has hi = -20, which becomes 0.
        delta.x = std::clamp(delta.x, std::min(loX, 0.0f), std::max(hiX, 0.0f));
        delta.y = std::clamp(delta.y, std::min(loY, 0.0f), std::max(hiY, 0.0f));
    }
    if (delta == Vector2::zero) return;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    onValueChanged_(normalizedPosition());
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    MoveContent(e.canvasDelta);
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return Vector2::zero;
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        float room = cSize - vSize;
        // Content from -50 to 250 over a viewport 0 to 100 has 200 of room, so the result is 50 /
        // 200 = 0.25. Without room it is 0.
        return room <= 0 ? 0.0f : (vMin - cMin) / room;
    };
    return {axis(cr.x, cr.width, vr.x, vr.width), axis(cr.y, cr.height, vr.y, vr.height)};
}

// Inverts normalizedPosition: the target left or bottom edge minus the current one is the move. It
// acts on both axes, whatever the horizontal and vertical flags say; an axis without room stays
// where it is.
void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize, float t) {
        float room = cSize - vSize;
        if (room <= 0) return 0.0f;
        return (vMin - std::clamp(t, 0.0f, 1.0f) * room) - cMin;
    };
    Vector2 delta{axis(cr.x, cr.width, vr.x, vr.width, n.x), axis(cr.y, cr.height, vr.y, vr.height, n.y)};
    if (delta == Vector2::zero) return;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    onValueChanged_(normalizedPosition());
}

}  // namespace engine
