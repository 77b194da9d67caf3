/*
 * Computes a UI rectangle from its parent's rectangle, its anchors, pivot and size delta. Sizes
 * resolve upwards: rect asks the parent for its rect, and so on until a root canvas supplies its
 * own size or no parent rectangle is found. Nothing is cached, so each query reflects the current
 * hierarchy. Position lives in the transform, and the anchored position is derived from it through
 * AnchorReference.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Looks at the direct parent only; a plain object in between breaks the chain, and the child then
// has no parent rectangle.
const RectTransform* ParentRect(const RectTransform& rt) {
    GameObject* parent = rt.gameObject()->parent();
    if (!parent) return nullptr;
    if (RectTransform* p = parent->GetComponent<RectTransform>()) return p;
    Canvas* c = parent->GetComponent<Canvas>();
    return c ? c->rectTransform() : nullptr;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 a) {
    Vector2 pos = anchoredPosition();
    anchorMin_ = a;
    SetAnchoredPosition(pos);
}

void RectTransform::SetAnchorMax(Vector2 a) {
    Vector2 pos = anchoredPosition();
    anchorMax_ = a;
    SetAnchoredPosition(pos);
}

// The anchored position must be read before the anchors change, as it is measured from them. In a
// centred parent 200 wide, moving both anchors from 0.5 to 0 shifts the reference from 0 to -100,
// so an offset of 10 moves local x from 10 to -90.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Vector2 pos = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(pos);
}

void RectTransform::SetPivot(Vector2 p) {
    Vector2 pos = anchoredPosition();
    pivot_ = p;
    SetAnchoredPosition(pos);
}

Vector2 RectTransform::ParentSize() const {
    if (const RectTransform* p = ParentRect(*this)) {
        Rect r = p->rect();
        return {r.width, r.height};
    }
    return Vector2::zero;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(*this);
    if (!p || GetComponent<Canvas>()) return Vector2::zero;
    Rect pr = p->rect();
    // With split anchors the pivot picks the point between them: anchors 0 and 1 with pivot 0.25
    // give a quarter of the parent's width.
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = transform()->localPosition();
    Vector2 ref = AnchorReference();
    return {local.x - ref.x, local.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector3 local = transform()->localPosition();
    Vector2 ref = AnchorReference();
    transform()->SetLocalPosition({ref.x + p.x, ref.y + p.y, local.z});
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
        size = c->size();
    } else {
        Vector2 ps = ParentRect(*this) ? ParentSize() : Vector2::zero;
        // The size delta adds to the anchored span: anchors 0 and 1 in a parent 200 wide with a
        // delta of -20 give 180.
        size = {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
                (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    }
    Vector2 pv = GetComponent<Canvas>() ? Vector2{0.5f, 0.5f} : pivot_;
    return {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

Rect RectTransform::CanvasRect() const {
    Rect r = rect();
    Canvas* c = canvas();
    if (!c) return r;
    Transform* ct = c->transform();
    Vector3 p = ct->InverseTransformPoint(transform()->position());
    Vector3 s = transform()->lossyScale();
    Vector3 cs = ct->lossyScale();
    // Scale relative to the canvas; a zero canvas scale collapses the size instead of dividing by
    // zero.
    float sx = cs.x != 0 ? s.x / cs.x : 0;
    float sy = cs.y != 0 ? s.y / cs.y : 0;
    Rect out{p.x + r.x * sx, p.y + r.y * sy, r.width * sx, r.height * sy};
    // Negative scale mirrors the rect, so it is normalised: x 30 with width -50 becomes x -20 with
    // width 50. Rect::Contains relies on a non-negative size.
    if (out.width < 0) {
        out.x += out.width;
        out.width = -out.width;
    }
    if (out.height < 0) {
        out.y += out.height;
        out.height = -out.height;
    }
    return out;
}

}  // namespace engine
