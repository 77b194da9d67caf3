/*
 * Keeps a value inside a range and shows it through anchors. Value, range and rounding changes all
 * end in Set, which clamps, stores, updates the visuals and then notifies. Pointer input enters as
 * a fraction of the slider's width and takes the same path.
 */
#include "engine/ui/Slider.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Slider::fillRect() const {
    return fill_.Get();
}
RectTransform* Slider::handleRect() const {
    return handle_.Get();
}

float Slider::Clamp(float v) const {
    // Ordering the bounds lets the range run backwards, with min above max.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool w) {
    whole_ = w;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0. A reversed one works: min 10, max 0
    // and value 7 give 0.3.
    return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}
void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * n);
}

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    bool changed = next != value_;
    value_ = next;
    // Runs even for an unchanged value, because a new min or max alone moves the normalised
    // position.
    UpdateVisuals();
    if (changed && notify) onValueChanged_(value_);
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (RectTransform* f = fill_.Get())
        f->SetAnchors({f->anchorMin().x, f->anchorMin().y}, {n, f->anchorMax().y});
    if (RectTransform* h = handle_.Get()) h->SetAnchors({n, h->anchorMin().y}, {n, h->anchorMax().y});
}

void Slider::FollowPointer(const PointerEventData& e) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    Rect r = rt->CanvasRect();
    if (r.width <= 0) return;
    // A pointer at -50 on a rect from -100, 200 wide, gives 0.25; with a range of 0 to 10 that is
    // 2.5. Pointers beyond the ends are clamped in Set.
    SetNormalizedValue((e.canvasPosition.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    FollowPointer(e);
}

}  // namespace engine
