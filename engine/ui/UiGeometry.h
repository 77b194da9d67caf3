/*
 * Helpers that UI drawing uses to turn canvas rectangles into window pixels and float colours into
 * bytes.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Canvas rectangles to window pixels (origin top-left) and colours to bytes.
inline PixelRect CanvasRectToWindow(const Canvas& canvas, const Rect& r, int screenHeight) {
    Vector2 a = canvas.CanvasToScreen({r.x, r.y});
    Vector2 b = canvas.CanvasToScreen({r.x + r.width, r.y + r.height});
    // Screen y grows upwards here, so the upper corner b gives the top edge: at height 720, b.y =
    // 700 becomes y = 20.
    return {a.x, static_cast<float>(screenHeight) - b.y, b.x - a.x, b.y - a.y};
}

inline Rgba8 ToRgba8(Color c, float alphaScale = 1) {
    // Clamping comes first so that a value above 1 cannot wrap round in the byte.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alphaScale)};
}

}  // namespace engine
