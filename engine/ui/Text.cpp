/*
 * Draws a string as one rasterised texture inside its canvas rectangle. Draw converts the
 * rectangle to window pixels, scales the font size to match, has TextRaster render the string at
 * that size and places the texture by the anchor. The preferred sizes ask the same rasteriser with
 * the unscaled font size, so they do not depend on the canvas scale.
 */
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

Text::Text() {
    SetColor({0.196f, 0.196f, 0.196f, 1});
}

float Text::preferredWidth() const {
    int w = 0, h = 0;
    TextRaster::Instance().Measure(text_, fontSize_, w, h);
    return static_cast<float>(w);
}

float Text::preferredHeight() const {
    int w = 0, h = 0;
    TextRaster::Instance().Measure(text_, fontSize_, w, h);
    return static_cast<float>(h);
}

void Text::Draw(Painter& painter, const Canvas& canvas, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Rgba8 rgba = ToRgba8(color(), alpha);
    if (rgba.a == 0) return;
    PixelRect box = CanvasRectToWindow(canvas, rt->CanvasRect(), Input::screenHeight());
    // The canvas's own scale is in its scale factor already.
    float canvasScale = std::fabs(canvas.transform()->lossyScale().y);
    float ownScale = std::fabs(transform()->lossyScale().y);
    // With an own scale of 3, a canvas scale of 2 and a scale factor of 2, the text is drawn at 2
    // * 3 / 2 = 3 times its font size. A canvas flattened to zero gives 0, and the size check
    // below then draws nothing.
    float scale = canvas.scaleFactor() * (canvasScale > 0 ? ownScale / canvasScale : 0);
    int px = static_cast<int>(std::lround(fontSize_ * scale));
    if (px < 1) return;
    // TextAnchor runs row by row with three values to a row, so MiddleRight (5) gives column 2 and
    // row 1. Reordering the enum would break this.
    int column = static_cast<int>(alignment_) % 3;
    int row = static_cast<int>(alignment_) / 3;
    TextLineAlign lineAlign = column == 0   ? TextLineAlign::Left
                              : column == 1 ? TextLineAlign::Center
                                            : TextLineAlign::Right;
    int wrapWidth = wrap_ == HorizontalWrapMode::Wrap ? static_cast<int>(std::floor(box.w)) : 0;
    auto tex = TextRaster::Instance().Render(text_, px, wrapWidth > 0 ? wrapWidth : 0, lineAlign);
    if (!tex) return;
    float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - h) * 0.5f : box.y + box.h - h;
    // Centring can land on half a pixel; whole positions keep the glyphs from blurring.
    painter.DrawTexture(*tex, {std::round(x), std::round(y), w, h}, rgba);
}

}  // namespace engine
