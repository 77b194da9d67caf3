/*
 * Each Draw compares the copies just recorded with those of the previous Draw. If they differ they
 * are replayed directly; if they match, they are drawn once into a target texture, which is then
 * replayed as a single copy. Record through copies() before each Draw, because Draw empties the
 * list.
 */
#include "engine/render/StillLayer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// A single copy with id 0 makes the frame count as changed; an empty list passes.
bool Known(const std::vector<Painter::Copy>& copies) {
    return std::all_of(copies.begin(), copies.end(), [](const Painter::Copy& c) { return c.id != 0; });
}

bool SameColour(Rgba8 a, Rgba8 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Drawn at one pixel a pixel over the whole output (no logical size scaling it).
bool Unscaled(SDL_Renderer* renderer, int width, int height) {
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer, &view);
    return sx == 1.0f && sy == 1.0f && view.x == 0 && view.y == 0 && view.w == width && view.h == height;
}

}  // namespace

void StillLayer::Draw(Painter& painter, Rgba8 clear, int width, int height) {
    fromPicture_ = false;
    SDL_Renderer* renderer = painter.renderer();
    const bool same =
        next_ == shown_ && SameColour(clear, clear_) && width == width_ && height == height_ && Known(next_);
    if (!same) valid_ = false;
    // The swap makes this frame's copies the ones to compare with next time, and hands the old
    // list's storage to the next recording.
    shown_.swap(next_);
    next_.clear();
    clear_ = clear;
    width_ = width;
    height_ = height;
    // Drawn straight while it changes.
    SDL_Texture* picture = nullptr;
    if (same && renderer && Unscaled(renderer, width, height)) {
        if (!picture_ || picture_->Width() != width || picture_->Height() != height)
            picture_ = Texture::Target(width, height, "still layer");
        bool fresh = false;
        picture = picture_ ? picture_->GetTarget(renderer, fresh) : nullptr;
        if (fresh) valid_ = false;
    }
    if (!picture) {
        painter.Replay(shown_);
        return;
    }
    // Reached with valid_ false after a change or with a fresh target; otherwise the picture is
    // reused as it is.
    if (!valid_) {
        if (SDL_SetRenderTarget(renderer, picture) != 0) {
            painter.Replay(shown_);
            return;
        }
        Painter::Copy wipe;
        wipe.op = Painter::Copy::Op::Clear;
        wipe.color = clear;
        painter.ReplayNow({wipe});
        painter.ReplayNow(shown_);
        SDL_SetRenderTarget(renderer, nullptr);
        valid_ = true;
        static long drawn = 0;
        serial_ = ++drawn;  // with the picture's texture: what it shows now
    }
    Painter::Copy whole;
    whole.texture = picture;
    // The counter is shared by all layers, so each drawing has its own id: the third gives -3.
    whole.id = -serial_;  // apart from the serials of textures
    whole.w = static_cast<float>(width);
    whole.h = static_cast<float>(height);
    whole.blend = false;
    whole.exact = true;
    painter.Replay({whole});
    fromPicture_ = true;
}

}  // namespace engine
