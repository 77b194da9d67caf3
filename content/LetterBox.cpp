/*
 * Four bars cover whatever part of the canvas falls outside the design shape. Awake and LateUpdate
 * both run Layout, which stops early unless the canvas size or a bar reference differs from its
 * last pass. Otherwise BarSizes gives the two thicknesses, and a table of anchors and pivots pins
 * the bars to their edges.
 */
#include "content/LetterBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// At most one result is above zero. A 1280x1280 canvas gives side (1280 - 720) / 2 = 280, while
// topBottom comes out negative and is clamped to 0.
void LetterBox::BarSizes(float canvasWidth, float canvasHeight, float& side, float& topBottom) {
    side = std::max(0.0f, (canvasWidth - canvasHeight * DESIGN_ASPECT) * 0.5f);
    topBottom = std::max(0.0f, (canvasHeight - canvasWidth / DESIGN_ASPECT) * 0.5f);
}

void LetterBox::Layout() {
    engine::Canvas* c = canvas.Get();
    if (!c) return;
    engine::Vector2 size = c->size();
    engine::RectTransform* const rects[4] = {left.Get(), right.Get(), top.Get(), bottom.Get()};
    // The references are compared too, so a bar assigned or lost later forces a new layout at an
    // unchanged size.
    if (size == laidOutSize_ && std::equal(rects, rects + 4, laidOut_)) return;
    laidOutSize_ = size;
    std::copy(rects, rects + 4, laidOut_);
    float side = 0, topBottom = 0;
    BarSizes(size.x, size.y, side, topBottom);
    struct Bar {
        engine::RectTransform* rect;
        engine::Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        bool shown;
    };
    const Bar bars[] = {
        {left.Get(), {0, 0}, {0, 1}, {0, 0.5f}, {side, 0}, side > 0},
        {right.Get(), {1, 0}, {1, 1}, {1, 0.5f}, {side, 0}, side > 0},
        {top.Get(), {0, 1}, {1, 1}, {0.5f, 1}, {0, topBottom}, topBottom > 0},
        {bottom.Get(), {0, 0}, {1, 0}, {0.5f, 0}, {0, topBottom}, topBottom > 0},
    };
    for (const Bar& bar : bars) {
        if (!bar.rect) continue;
        bar.rect->SetAnchors(bar.anchorMin, bar.anchorMax);
        bar.rect->SetPivot(bar.pivot);
        bar.rect->SetSizeDelta(bar.sizeDelta);
        bar.rect->SetAnchoredPosition({0, 0});
        if (bar.rect->gameObject()->activeSelf() != bar.shown) bar.rect->gameObject()->SetActive(bar.shown);
    }
}
