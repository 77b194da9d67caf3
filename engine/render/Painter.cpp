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
}

void Painter::Clear(Rgba8 color) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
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
    SDL_Texture* tex = nullptr;
    if (tint.IsNone()) {
        tex = texture.Get(renderer_);
        if (!tex) return;
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    } else {
        // The colour goes into the greyed copy; alpha stays a modulation.
        tex = texture.Get(renderer_, tint, rgb);
        if (!tex) return;
        SDL_SetTextureColorMod(tex, 255, 255, 255);
    }
    SDL_SetTextureAlphaMod(tex, color.a);
    SDL_SetTextureBlendMode(tex, Opaque(texture, color.a) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FPoint center{pivotX, pivotY};
    if (angle == 0.0f && flip == 0)
        SDL_RenderCopyF(renderer_, tex, &src, &out);
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &out, -angle, &center, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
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
    SDL_Texture* tex = texture.Get(renderer_);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    SDL_SetTextureBlendMode(tex, Opaque(texture, color.a) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect out{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, tex, nullptr, &out);
    ++drawCalls_;
}

bool Painter::CopyBaked(const Texture::BakedCopy& baked, int x, int y, int w, int h, float pivotX,
                        float pivotY, uint8_t alpha) {
    if (!baked.texture) return false;
    // A copy a step larger (the size is changing) grows around the pivot.
    if (baked.width != w) x = static_cast<int>(std::lround(x + pivotX * static_cast<float>(w - baked.width)));
    if (baked.height != h)
        y = static_cast<int>(std::lround(y + pivotY * static_cast<float>(h - baked.height)));
    w = baked.width;
    h = baked.height;
    SDL_SetTextureAlphaMod(baked.texture, alpha);
    // Opaque pixels at full alpha are copied, not blended: same result, much less work.
    SDL_SetTextureBlendMode(baked.texture,
                            baked.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect rect{x, y, w, h};
    SDL_RenderCopy(renderer_, baked.texture, nullptr, &rect);
    ++drawCalls_;
    return true;
}

bool Painter::Opaque(Texture& texture, uint8_t alpha) {
    return alpha == 255 && texture.IsOpaque();
}

void Painter::FillRect(const PixelRect& rect, Rgba8 color) {
    if (!renderer_ || color.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_FRect out{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &out);
    ++drawCalls_;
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
    if (clipDepth_ == 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& r = clips_[std::min(clipDepth_, 16) - 1];
    SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  std::max(1, static_cast<int>(std::ceil(r.w))),
                  std::max(1, static_cast<int>(std::ceil(r.h)))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine
