/*
 * Turns a sprite or a plain colour into painter calls. Draw takes the element's canvas rectangle,
 * shrinks it to keep the aspect ratio when asked, cuts it for a partial fill, and converts it to
 * window coordinates last, so all layout arithmetic stays in canvas units with y up.
 */
#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

void Image::SetFillAmount(float f) {
    fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (sprite_ && rectTransform())
        rectTransform()->SetSizeDelta(
            {static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
}

void Image::Draw(Painter& painter, const Canvas& canvas, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->CanvasRect();
    Rgba8 rgba = ToRgba8(color(), alpha);
    if (rgba.a == 0) return;
    if (!sprite_) {
        painter.FillRect(CanvasRectToWindow(canvas, r, Input::screenHeight()), rgba);
        return;
    }
    int sx = sprite_->x(), sy = sprite_->y(), sw = sprite_->width(), sh = sprite_->height();
    // The smaller scale wins, so the whole sprite fits: 50x50 in a 200x100 rect gives k = 2, a
    // 100x100 result moved in by 50 on the left.
    if (preserveAspect_ && sw > 0 && sh > 0) {
        float k = std::min(r.width / sw, r.height / sh);
        float w = sw * k, h = sh * k;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    // A full fill falls through to the plain sprite draw below.
    if (type_ == Type::Filled && fillAmount_ < 1) {
        if (fillAmount_ <= 0) return;
        // Cut the sprite and the rect by the same fraction.
        int px = sx, py = sy, pw = sw, ph = sh;
        // At 0.25, a 64-pixel-wide sprite gives 16 source columns and a quarter of the rect; from
        // the right, both start three quarters along, which keeps the picture in place instead of
        // squeezing it.
        if (fillMethod_ == FillMethod::Horizontal) {
            int cut = static_cast<int>(std::lround(sw * fillAmount_));
            float w = r.width * fillAmount_;
            if (fillOrigin_ == 1) {
                px = sx + sw - cut;
                r.x += r.width - w;
            }
            pw = cut;
            r.width = w;
        } else {
            int cut = static_cast<int>(std::lround(sh * fillAmount_));
            float h = r.height * fillAmount_;
            // Texture rows run top-down; canvas y runs up.
            if (fillOrigin_ == 1)
                r.y += r.height - h;
            else
                py = sy + sh - cut;
            ph = cut;
            r.height = h;
        }
        painter.DrawSpritePart(*sprite_, px, py, pw, ph, CanvasRectToWindow(canvas, r, Input::screenHeight()),
                               rgba);
        return;
    }
    painter.DrawSprite(*sprite_, CanvasRectToWindow(canvas, r, Input::screenHeight()), 0, 0, 0, false, false,
                       rgba);
}

}  // namespace engine
