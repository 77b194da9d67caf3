#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A window's surface may be lost or remade between frames; a surface of our own is not.
    keepsFrames_ = software_ && SDL_RenderGetWindow(renderer_) == nullptr;
}

void Painter::Clear(Rgba8 color) {
    if (!renderer_) return;
    Copy clear;
    clear.op = Copy::Op::Clear;
    clear.color = color;
    Issue(clear);
}

void Painter::DrawSprite(const Sprite& sprite, const PixelRect& dst, float angle, float pivotX, float pivotY,
                         bool flipX, bool flipY, Rgba8 color, const GreyTint& tint) {
    if (!sprite.texture()) return;
    DrawRegion(*sprite.texture(), sprite.x(), sprite.y(), sprite.width(), sprite.height(), dst, angle, pivotX,
               pivotY, flipX, flipY, color, tint);
}

void Painter::DrawSpritePart(const Sprite& sprite, int x, int y, int width, int height, const PixelRect& dst,
                             Rgba8 color) {
    if (!sprite.texture()) return;
    DrawRegion(*sprite.texture(), x, y, std::max(0, width), std::max(0, height), dst, 0, 0, 0, false, false,
               color, {});
}

void Painter::DrawRegion(Texture& texture, int sx, int sy, int sw, int sh, const PixelRect& dst, float angle,
                         float pivotX, float pivotY, bool flipX, bool flipY, Rgba8 color,
                         const GreyTint& tint) {
    if (!renderer_ || color.a == 0 || dst.w == 0 || dst.h == 0) return;
    SDL_Rect src{sx, sy, sw, sh};
    SDL_FRect out{dst.x, dst.y, dst.w, dst.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Negative sizes come from negative scales: draw the positive rect mirrored.
    if (out.w < 0) {
        out.x += out.w;
        out.w = -out.w;
        pivotX += out.w;
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (out.h < 0) {
        out.y += out.h;
        out.h = -out.h;
        pivotY += out.h;
        flip ^= SDL_FLIP_VERTICAL;
    }
    uint32_t rgb = 0xff000000u | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    if (software_ && angle == 0.0f) {
        int x0 = static_cast<int>(std::lround(out.x)), y0 = static_cast<int>(std::lround(out.y));
        int x1 = static_cast<int>(std::lround(out.x + out.w)),
            y1 = static_cast<int>(std::lround(out.y + out.h));
        if (x1 <= x0 || y1 <= y0) return;
        if (CopyBaked(
                texture.GetBaked(renderer_, src.x, src.y, src.w, src.h, x1 - x0, y1 - y0, flip, rgb, tint),
                x0, y0, x1 - x0, y1 - y0, out.w > 0 ? pivotX / out.w : 0, out.h > 0 ? pivotY / out.h : 0,
                color.a))
            return;
    }
    Copy copy;
    if (tint.IsNone()) {
        copy.texture = texture.Get(renderer_);
        copy.color = color;
    } else {
        // The colour goes into the greyed copy; alpha stays a modulation.
        copy.texture = texture.Get(renderer_, tint, rgb);
        copy.color.a = color.a;
    }
    if (!copy.texture) return;
    copy.sx = src.x;
    copy.sy = src.y;
    copy.sw = src.w;
    copy.sh = src.h;
    copy.x = out.x;
    copy.y = out.y;
    copy.w = out.w;
    copy.h = out.h;
    copy.angle = angle;
    copy.pivotX = pivotX;
    copy.pivotY = pivotY;
    copy.flip = flip;
    copy.blend = !Opaque(texture, color.a);
    Issue(copy);
}

void Painter::DrawTexture(Texture& texture, const PixelRect& dst, Rgba8 color) {
    if (!renderer_ || color.a == 0) return;
    if (software_) {
        int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
        int x1 = static_cast<int>(std::lround(dst.x + dst.w)),
            y1 = static_cast<int>(std::lround(dst.y + dst.h));
        uint32_t rgb = 0xff000000u | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
        if (x1 <= x0 || y1 <= y0) return;
        if (CopyBaked(texture.GetBaked(renderer_, 0, 0, texture.Width(), texture.Height(), x1 - x0, y1 - y0,
                                       0, rgb, {}),
                      x0, y0, x1 - x0, y1 - y0, 0.5f, 0.5f, color.a))
            return;
    }
    Copy copy;
    copy.texture = texture.Get(renderer_);
    if (!copy.texture) return;
    copy.x = dst.x;
    copy.y = dst.y;
    copy.w = dst.w;
    copy.h = dst.h;
    copy.color = color;
    copy.blend = !Opaque(texture, color.a);
    Issue(copy);
}

bool Painter::CopyBaked(const Texture::BakedCopy& baked, int x, int y, int w, int h, float pivotX,
                        float pivotY, uint8_t alpha) {
    if (!baked.texture) return false;
    // A copy a step larger (the size is changing) grows around the pivot.
    if (baked.width != w) x = static_cast<int>(std::lround(x + pivotX * static_cast<float>(w - baked.width)));
    if (baked.height != h)
        y = static_cast<int>(std::lround(y + pivotY * static_cast<float>(h - baked.height)));
    Copy copy;
    copy.texture = baked.texture;
    copy.id = baked.serial;
    copy.x = static_cast<float>(x);
    copy.y = static_cast<float>(y);
    copy.w = static_cast<float>(baked.width);
    copy.h = static_cast<float>(baked.height);
    copy.color.a = alpha;
    // Opaque pixels at full alpha are copied, not blended: same result, much less work.
    copy.blend = !(baked.opaque && alpha == 255);
    copy.exact = true;
    Issue(copy);
    return true;
}

bool Painter::Copy::operator==(const Copy& o) const {
    return op == o.op && texture == o.texture && id == o.id && sx == o.sx && sy == o.sy && sw == o.sw &&
           sh == o.sh && x == o.x && y == o.y && w == o.w && h == o.h && angle == o.angle &&
           pivotX == o.pivotX && pivotY == o.pivotY && flip == o.flip && color.r == o.color.r &&
           color.g == o.color.g && color.b == o.color.b && color.a == o.color.a && blend == o.blend &&
           exact == o.exact;
}

void Painter::Issue(const Copy& c) {
    if (recording_) {
        recording_->push_back(c);
        return;
    }
    if (inFrame_) {
        frame_.push_back(c);
        return;
    }
    Execute(c);
}

void Painter::Execute(const Copy& c) {
    switch (c.op) {
        case Copy::Op::Clear:
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(renderer_);
            return;
        case Copy::Op::Fill: {
            SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            const SDL_FRect out{c.x, c.y, c.w, c.h};
            SDL_RenderFillRectF(renderer_, &out);
            ++drawCalls_;
            return;
        }
        case Copy::Op::Clip: {
            const SDL_Rect rect{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
                                static_cast<int>(c.h)};
            SDL_RenderSetClipRect(renderer_, c.w < 0 ? nullptr : &rect);
            return;
        }
        case Copy::Op::Copy:
            break;
    }
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
    const SDL_Rect* part = c.sw < 0 ? nullptr : &src;
    if (c.exact) {
        const SDL_Rect rect{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
                            static_cast<int>(c.h)};
        SDL_RenderCopy(renderer_, c.texture, part, &rect);
    } else {
        const SDL_FRect out{c.x, c.y, c.w, c.h};
        if (c.angle == 0.0f && c.flip == 0) {
            SDL_RenderCopyF(renderer_, c.texture, part, &out);
        } else {
            const SDL_FPoint center{c.pivotX, c.pivotY};
            SDL_RenderCopyExF(renderer_, c.texture, part, &out, -c.angle, &center,
                              static_cast<SDL_RendererFlip>(c.flip));
        }
    }
    ++drawCalls_;
}

void Painter::Replay(const std::vector<Copy>& copies) {
    for (const Copy& c : copies)
        Issue(c);
}

void Painter::ReplayNow(const std::vector<Copy>& copies) {
    for (const Copy& c : copies)
        Execute(c);
}

void Painter::BeginFrame() {
    frame_.clear();
    inFrame_ = keepsFrames_;
}

void Painter::EndFrame() {
    if (!inFrame_) {
        lastKept_ = false;
        return;
    }
    inFrame_ = false;
    const bool known = std::all_of(frame_.begin(), frame_.end(),
                                   [](const Copy& c) { return c.op != Copy::Op::Copy || c.id != 0; });
    lastKept_ = known && frame_ == lastFrame_;
    if (!lastKept_) ReplayNow(frame_);
    if (known)
        lastFrame_.swap(frame_);
    else
        lastFrame_.clear();
    frame_.clear();
}

bool Painter::Opaque(Texture& texture, uint8_t alpha) {
    return alpha == 255 && texture.IsOpaque();
}

void Painter::FillRect(const PixelRect& rect, Rgba8 color) {
    if (!renderer_ || color.a == 0) return;
    Copy fill;
    fill.op = Copy::Op::Fill;
    fill.x = rect.x;
    fill.y = rect.y;
    fill.w = rect.w;
    fill.h = rect.h;
    fill.color = color;
    fill.blend = color.a != 255;
    Issue(fill);
}

void Painter::PushClip(const PixelRect& rect) {
    PixelRect r = rect;
    if (clipDepth_ > 0) {
        const PixelRect& p = clips_[clipDepth_ - 1];
        float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        float x1 = std::min(r.x + r.w, p.x + p.w), y1 = std::min(r.y + r.h, p.y + p.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    if (clipDepth_ < 16) clips_[clipDepth_] = r;
    ++clipDepth_;
    ApplyClip();
}

void Painter::PopClip() {
    if (clipDepth_ > 0) --clipDepth_;
    ApplyClip();
}

void Painter::ApplyClip() {
    if (!renderer_) return;
    Copy clip;
    clip.op = Copy::Op::Clip;
    if (clipDepth_ == 0) {
        clip.w = clip.h = -1;
    } else {
        const PixelRect& r = clips_[std::min(clipDepth_, 16) - 1];
        clip.x = std::floor(r.x);
        clip.y = std::floor(r.y);
        clip.w = static_cast<float>(std::max(1, static_cast<int>(std::ceil(r.w))));
        clip.h = static_cast<float>(std::max(1, static_cast<int>(std::ceil(r.h))));
    }
    Issue(clip);
}

}  // namespace engine
