/*
 * Turns sprite, texture, fill and clip calls into Copy commands and runs them on an SDL renderer.
 * Issue sends each command to a recording, to the pending frame or straight to Execute. Between
 * BeginFrame and EndFrame, a painter that keeps frames only collects; EndFrame then hashes what
 * reaches each screen cell, compares that with the previous frame and redraws just the changed
 * areas where it can. This relies on the target still holding the previous picture, and on every
 * property that affects pixels being part of the hash.
 */
#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A window's surface may be lost or remade between frames; a surface of our own is not.
    SetKeepsFrames(true);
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
    // Sizes are clamped to 0 because Execute reads a negative source width as the whole texture.
    // The part's x and y are texture coordinates, passed on without the sprite's own offset.
    DrawRegion(*sprite.texture(), x, y, std::max(0, width), std::max(0, height), dst, 0, 0, 0, false, false,
               color, {});
}

// Draws part of a texture. A software renderer first tries a copy already baked at the final pixel
// size when nothing is turned; otherwise, or when there is none, the general scaled copy is
// issued.
void Painter::DrawRegion(Texture& texture, int sx, int sy, int sw, int sh, const PixelRect& dst, float angle,
                         float pivotX, float pivotY, bool flipX, bool flipY, Rgba8 color,
                         const GreyTint& tint) {
    if (!renderer_ || color.a == 0 || dst.w == 0 || dst.h == 0) return;
    SDL_Rect src{sx, sy, sw, sh};
    SDL_FRect out{dst.x, dst.y, dst.w, dst.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Negative sizes come from negative scales: draw the positive rect mirrored.
    if (out.w < 0) {
        // The pivot is measured from the left edge, so it moves along with it: x 100, width -20
        // and pivot -5 become x 80, width 20 and pivot 15, both turning about 95.
        out.x += out.w;
        out.w = -out.w;
        pivotX += out.w;
        // Toggled, not set: a negative width on a sprite that is already flipped cancels out.
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (out.h < 0) {
        out.y += out.h;
        out.h = -out.h;
        pivotY += out.h;
        flip ^= SDL_FLIP_VERTICAL;
    }
    // Alpha is left out of the baked colour and applied when drawing, so a fade asks for the same
    // baked copy.
    uint32_t rgb = 0xff000000u | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    if (software_ && angle == 0.0f) {
        // Edges are rounded, not sizes, so neighbours that share an edge leave no gap: x 10.4 with
        // width 10.2 ends at pixel 21, where a sprite starting at 20.6 begins.
        int x0 = static_cast<int>(std::lround(out.x)), y0 = static_cast<int>(std::lround(out.y));
        int x1 = static_cast<int>(std::lround(out.x + out.w)),
            y1 = static_cast<int>(std::lround(out.y + out.h));
        if (x1 <= x0 || y1 <= y0) return;
        // The pivot is passed as a fraction of the size, with 0 for an empty size to avoid
        // dividing by it.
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
    // Identifies the texture for the frame comparison in addition to its address; EndFrame treats
    // 0 as not comparable.
    copy.id = Texture::SerialOf(copy.texture);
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

// Draws the whole texture, with the same baked shortcut as DrawRegion but with its centre as the
// pivot.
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
    copy.id = Texture::SerialOf(copy.texture);
    copy.x = dst.x;
    copy.y = dst.y;
    copy.w = dst.w;
    copy.h = dst.h;
    copy.color = color;
    copy.blend = !Opaque(texture, color.a);
    Issue(copy);
}

// Returns false when there is no baked texture, which tells the caller to draw the general way.
bool Painter::CopyBaked(const Texture::BakedCopy& baked, int x, int y, int w, int h, float pivotX,
                        float pivotY, uint8_t alpha) {
    if (!baked.texture) return false;
    // A copy a step larger (the size is changing) grows around the pivot.
    if (baked.width != w) x = static_cast<int>(std::lround(x + pivotX * static_cast<float>(w - baked.width)));
    // For example y 100, height 50, a baked height of 54 and pivot 0.5 give y 98, so the centre
    // stays in place.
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

// Recording comes first: while it is on, commands reach neither the frame nor the renderer until
// they are replayed.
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

// Runs one command at once, bypassing recording and frame. Callers make sure there is a renderer.
// Fills and texture copies count as draw calls; clears and clips do not.
void Painter::Execute(const Copy& c) {
    switch (c.op) {
        case Copy::Op::Clear:
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            // SDL clears the entire target here whatever the clip is, which MapCells and
            // ReplayInside have to allow for.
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
            // A negative width stands for no clip at all.
            SDL_RenderSetClipRect(renderer_, c.w < 0 ? nullptr : &rect);
            return;
        }
        case Copy::Op::Copy:
            break;
    }
    // Colour, alpha and blend mode are state of the texture itself, so they are set again for each
    // copy or an earlier draw's values would carry over.
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
    const SDL_Rect* part = c.sw < 0 ? nullptr : &src;
    // Exact copies already have whole pixel positions and sizes, so they take the integer call.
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
            // SDL turns clockwise for positive angles; the minus sign makes a positive angle here
            // turn counter-clockwise.
            SDL_RenderCopyExF(renderer_, c.texture, part, &out, -c.angle, &center,
                              static_cast<SDL_RendererFlip>(c.flip));
        }
    }
    ++drawCalls_;
}

// Goes through Issue, so copies replayed during a frame join that frame and its comparison.
void Painter::Replay(const std::vector<Copy>& copies) {
    for (const Copy& c : copies)
        Issue(c);
}

// Goes straight to the renderer, which is how EndFrame draws the commands it has collected.
void Painter::ReplayNow(const std::vector<Copy>& copies) {
    for (const Copy& c : copies)
        Execute(c);
}

// Keeping frames needs a software renderer without a window, whatever the caller asks for.
// Forgetting the last cells makes the next kept frame draw in full.
void Painter::SetKeepsFrames(bool keep) {
    keepsFrames_ = keep && software_ && renderer_ && SDL_RenderGetWindow(renderer_) == nullptr;
    lastCells_ = {};
}

// Without frame keeping, inFrame_ stays false and the following commands execute immediately.
void Painter::BeginFrame() {
    frame_.clear();
    inFrame_ = keepsFrames_;
}

namespace {

constexpr int kCell = 32;  // pixels

// Depends on order: folding in the same two draws the other way round gives another value, as it
// must when they overlap.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 31);
}

// Uses the exact bit pattern, so 0 and -0 count as different; that costs at most an extra redraw.
uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Covers each field that can change pixels, plus the clip in force. A field added to Copy must be
// mixed in here too, or a change in it alone would leave the old picture standing.
uint64_t HashOf(const Painter::Copy& c, uint64_t clip) {
    uint64_t h = Mix(clip, static_cast<uint64_t>(c.op));
    h = Mix(h, reinterpret_cast<uintptr_t>(c.texture));
    h = Mix(h, static_cast<uint64_t>(c.id));
    h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(c.sx)) << 32) | static_cast<uint32_t>(c.sy));
    h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(c.sw)) << 32) | static_cast<uint32_t>(c.sh));
    h = Mix(h, (Bits(c.x) << 32) | Bits(c.y));
    h = Mix(h, (Bits(c.w) << 32) | Bits(c.h));
    h = Mix(h, (Bits(c.angle) << 32) | Bits(c.pivotX));
    h = Mix(h, (Bits(c.pivotY) << 32) | static_cast<uint32_t>(c.flip));
    return Mix(
        h, (uint64_t{c.color.r} << 24 | uint64_t{c.color.g} << 16 | uint64_t{c.color.b} << 8 | c.color.a) |
               (uint64_t{c.blend} << 32) | (uint64_t{c.exact} << 33));
}

}  // namespace

// What each draw reaches (a little wider where it is not whole pixels), inside its clip and the screen.
void Painter::MapCells(Cells& cells, std::vector<Box>& boxes, int width, int height) const {
    cells.width = width;
    cells.height = height;
    // Rounded up so a partial cell at the edge counts: a width of 100 gives 4 columns, the last
    // only 4 pixels wide.
    cells.columns = (width + kCell - 1) / kCell;
    cells.rows = (height + kCell - 1) / kCell;
    cells.hash.assign(static_cast<size_t>(cells.columns) * cells.rows, 0);
    cells.scaled.assign(cells.hash.size(), 0);
    boxes.clear();
    Box clip{0, 0, width, height};
    uint64_t clipHash = 0;
    for (const Copy& c : frame_) {
        Box b{0, 0, width, height};
        bool scaled = false;
        switch (c.op) {
            case Copy::Op::Clip:
                if (c.w < 0) {
                    clip = {0, 0, width, height};
                } else {
                    clip = {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.x + c.w),
                            static_cast<int>(c.y + c.h)};
                }
                // A clip reaches no cell itself; its hash goes into each later draw, so moving a
                // clip marks the cells of the draws under it.
                clipHash = Mix(Bits(c.x) << 32 | Bits(c.y), Bits(c.w) << 32 | Bits(c.h));
                // An empty box keeps boxes at the same indexes as frame_, which ReplayInside
                // relies on.
                boxes.push_back({0, 0, 0, 0});
                continue;
            case Copy::Op::Clear:
                break;
            case Copy::Op::Fill:
            case Copy::Op::Copy:
                if (c.op == Copy::Op::Copy && c.exact) {
                    b = {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.x + c.w),
                         static_cast<int>(c.y + c.h)};
                } else if (c.angle == 0.0f) {
                    b = {static_cast<int>(std::floor(c.x)) - 2, static_cast<int>(std::floor(c.y)) - 2,
                         static_cast<int>(std::ceil(c.x + c.w)) + 2,
                         static_cast<int>(std::ceil(c.y + c.h)) + 2};
                    scaled = c.op == Copy::Op::Copy;
                } else {
                    // Turned about its pivot: within the circle through its farthest corner.
                    const float px = c.x + c.pivotX, py = c.y + c.pivotY;
                    // The larger distance on each axis leads to the farthest corner: a 40 by 30
                    // rect turned about its top left corner gives 40 and 30, so a radius of 50
                    // plus the margin of 2.
                    const float dx = std::max(std::fabs(c.pivotX), std::fabs(c.w - c.pivotX));
                    const float dy = std::max(std::fabs(c.pivotY), std::fabs(c.h - c.pivotY));
                    const float r = std::sqrt(dx * dx + dy * dy) + 2;
                    b = {static_cast<int>(std::floor(px - r)), static_cast<int>(std::floor(py - r)),
                         static_cast<int>(std::ceil(px + r)), static_cast<int>(std::ceil(py + r))};
                    scaled = true;
                }
                break;
        }
        // A clear is exempt because SDL ignores the clip for it.
        if (c.op != Copy::Op::Clear) {
            b = {std::max(b.x0, clip.x0), std::max(b.y0, clip.y0), std::min(b.x1, clip.x1),
                 std::min(b.y1, clip.y1)};
        }
        b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
        boxes.push_back(b);
        // A draw that is off screen or fully clipped has its box stored but touches no hash, so
        // changing it causes no redraw.
        if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        const uint64_t h = HashOf(c, clipHash);
        // The far edge is exclusive, hence the minus 1: a box from 0 to 32 touches only the first
        // cell.
        for (int cy = b.y0 / kCell; cy <= (b.y1 - 1) / kCell; ++cy)
            for (int cx = b.x0 / kCell; cx <= (b.x1 - 1) / kCell; ++cx) {
                const size_t at = static_cast<size_t>(cy) * cells.columns + cx;
                // Draws are folded in frame order, so a cell's hash stands for the whole sequence
                // that reaches it.
                cells.hash[at] = Mix(cells.hash[at], h);
                cells.scaled[at] |= scaled ? 1 : 0;
            }
    }
}

// The frame's draws that reach the area, clipped to it; a clear fills it.
void Painter::ReplayInside(const Box& area) {
    // Each clip of the frame is narrowed to the area, so replayed draws cannot touch pixels
    // outside it.
    auto apply = [this, &area](const Box& clip) {
        const Box b{std::max(area.x0, clip.x0), std::max(area.y0, clip.y0), std::min(area.x1, clip.x1),
                    std::min(area.y1, clip.y1)};
        const SDL_Rect rect{b.x0, b.y0, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0)};
        SDL_RenderSetClipRect(renderer_, &rect);
    };
    // Uses the size MapCells has just stored, so the map must be built before this runs.
    const Box whole{0, 0, cells_.width, cells_.height};
    apply(whole);
    for (size_t i = 0; i < frame_.size(); ++i) {
        const Copy& c = frame_[i];
        if (c.op == Copy::Op::Clip) {
            apply(c.w < 0 ? whole
                          : Box{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.x + c.w),
                                static_cast<int>(c.y + c.h)});
            continue;
        }
        const Box& b = boxes_[i];
        // Boxes exclude their far edges, so one that merely touches the area is skipped.
        if (b.x1 <= area.x0 || b.x0 >= area.x1 || b.y1 <= area.y0 || b.y0 >= area.y1) continue;
        // A real clear would wipe the kept pixels around the area, so it becomes an unblended fill
        // of the area alone.
        if (c.op == Copy::Op::Clear) {
            Copy fill;
            fill.op = Copy::Op::Fill;
            fill.x = static_cast<float>(area.x0);
            fill.y = static_cast<float>(area.y0);
            fill.w = static_cast<float>(area.x1 - area.x0);
            fill.h = static_cast<float>(area.y1 - area.y0);
            fill.color = c.color;
            fill.blend = false;
            Execute(fill);
            continue;
        }
        Execute(c);
    }
}

// Ends collecting and brings the target up to date in one of three ways: a full replay, nothing at
// all when no cell changed, or a replay of the changed areas. lastKept_ and lastPixels_ record
// which it was and how many pixels it covered.
void Painter::EndFrame() {
    if (!inFrame_) {
        lastKept_ = false;
        return;
    }
    inFrame_ = false;
    lastKept_ = false;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // A texture copy without an id cannot be told apart from another between frames, so a single
    // one rules out the comparison.
    const bool known = std::all_of(frame_.begin(), frame_.end(),
                                   [](const Copy& c) { return c.op != Copy::Op::Copy || c.id != 0; });
    MapCells(cells_, boxes_, width, height);
    // After a reset or a change of size the old hashes do not match this grid, and everything is
    // drawn.
    bool whole = !known || lastCells_.width != width || lastCells_.height != height ||
                 lastCells_.hash.size() != cells_.hash.size();
    std::vector<uint8_t> dirty(cells_.hash.size(), 0);
    long count = 0;
    if (!whole) {
        for (size_t i = 0; i < dirty.size(); ++i) {
            // An equal hash is taken to mean the same draws in the same order under the same
            // clips, so the cell's pixels are left as they are.
            if (cells_.hash[i] == lastCells_.hash[i]) continue;
            dirty[i] = 1;
            ++count;
            // One changed cell that a scaled or turned copy reaches makes the whole frame replay.
            // Partial replays therefore contain only exact copies, fills and clears.
            whole = whole || cells_.scaled[i] != 0;
        }
    }
    if (whole) {
        ReplayNow(frame_);
        lastPixels_ = static_cast<long>(width) * height;
    } else if (count == 0) {
        lastKept_ = true;
        lastPixels_ = 0;
    } else {
        // Runs of changed cells along each row, grown downwards while the row below has the same run.
        std::vector<Box> areas;
        // Indexes into areas, not pointers, since areas may move its elements as it grows. `open`
        // holds the areas that ended at the previous row, `next` those that reach the current one.
        std::vector<size_t> open, next;
        lastPixels_ = 0;
        for (int cy = 0; cy < cells_.rows; ++cy) {
            next.clear();
            for (int cx = 0; cx < cells_.columns;) {
                if (!dirty[static_cast<size_t>(cy) * cells_.columns + cx]) {
                    ++cx;
                    continue;
                }
                int end = cx;
                while (end < cells_.columns && dirty[static_cast<size_t>(cy) * cells_.columns + end])
                    ++end;
                // Cells are turned into pixels and cut at the screen edge. Changed cells 1 and 2
                // in rows 0 and 1 become one area from x 32 to 96 and y 0 to 64.
                const Box run{cx * kCell, cy * kCell, std::min(end * kCell, width),
                              std::min((cy + 1) * kCell, height)};
                // Only a run with exactly the same sides extends an area, so areas stay rectangles
                // and never overlap; nothing is blended twice.
                auto above = std::find_if(open.begin(), open.end(), [&](size_t a) {
                    return areas[a].x0 == run.x0 && areas[a].x1 == run.x1 && areas[a].y1 == run.y0;
                });
                if (above != open.end()) {
                    areas[*above].y1 = run.y1;
                    next.push_back(*above);
                } else {
                    areas.push_back(run);
                    next.push_back(areas.size() - 1);
                }
                cx = end;
            }
            open.swap(next);
        }
        for (const Box& area : areas) {
            ReplayInside(area);
            lastPixels_ += static_cast<long>(area.x1 - area.x0) * (area.y1 - area.y0);
        }
        // The clip the frame left, as a whole replay would leave it.
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Each clip replaces the one before it, so only the last one needs to be run.
        for (auto it = frame_.rbegin(); it != frame_.rend(); ++it)
            if (it->op == Copy::Op::Clip) {
                Execute(*it);
                break;
            }
    }
    // Swapping keeps both sets of buffers for reuse; MapCells overwrites the old ones next time.
    // After an unknown texture the map is dropped, so the next frame is drawn whole as well.
    if (known)
        std::swap(lastCells_, cells_);
    else
        lastCells_ = {};
    frame_.clear();
}

// Blending may be skipped only when neither the texture nor the alpha modulation lets anything
// show through.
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

// Narrows the clip to what it shares with the one around it, so a nested clip can never widen it.
// Each push needs a matching PopClip.
void Painter::PushClip(const PixelRect& rect) {
    PixelRect r = rect;
    if (clipDepth_ > 0) {
        const PixelRect& p = clips_[clipDepth_ - 1];
        float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        float x1 = std::min(r.x + r.w, p.x + p.w), y1 = std::min(r.y + r.h, p.y + p.h);
        // An outer clip from 0 to 100 and an inner one from 80 to 130 leave 80 to 100; clips that
        // do not meet get size 0, not a negative one.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    if (clipDepth_ < 16) clips_[clipDepth_] = r;
    ++clipDepth_;
    ApplyClip();
}

// A pop without a push leaves the depth at 0 and just issues the unclipped state again.
void Painter::PopClip() {
    if (clipDepth_ > 0) --clipDepth_;
    ApplyClip();
}

// Issued as a command like any draw, so a clip keeps its place among the draws in recordings and
// collected frames.
void Painter::ApplyClip() {
    if (!renderer_) return;
    Copy clip;
    clip.op = Copy::Op::Clip;
    if (clipDepth_ == 0) {
        // The negative size that Execute, MapCells and ReplayInside read as no clip.
        clip.w = clip.h = -1;
    } else {
        const PixelRect& r = clips_[std::min(clipDepth_, 16) - 1];
        clip.x = std::floor(r.x);
        clip.y = std::floor(r.y);
        // At least 1, so a stored clip cannot be mistaken for that marker.
        clip.w = static_cast<float>(std::max(1, static_cast<int>(std::ceil(r.w))));
        clip.h = static_cast<float>(std::max(1, static_cast<int>(std::ceil(r.h))));
    }
    Issue(clip);
}

}  // namespace engine
