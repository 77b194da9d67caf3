#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/GreyTint.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A rectangle in screen pixels, origin top-left.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Draws textured quads and rectangles on an SDL renderer (a window or a software surface).
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);

    SDL_Renderer* renderer() const { return renderer_; }
    void Clear(Rgba8 color);

    // dst is where the sprite lands before rotation; it turns by angle degrees (counter-clockwise on
    // screen) around (pivotX, pivotY) given in pixels from dst's top-left.
    void DrawSprite(const Sprite& sprite, const PixelRect& dst, float angle, float pivotX, float pivotY,
                    bool flipX, bool flipY, Rgba8 color, const GreyTint& tint = {});
    // Part of a sprite: the source rectangle (x, y, width, height) in its texture's pixels, unturned.
    void DrawSpritePart(const Sprite& sprite, int x, int y, int width, int height, const PixelRect& dst,
                        Rgba8 color);
    void DrawTexture(Texture& texture, const PixelRect& dst, Rgba8 color);
    void FillRect(const PixelRect& rect, Rgba8 color);

    // Clipping for scroll views; rectangles nest by intersection.
    void PushClip(const PixelRect& rect);
    void PopClip();

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }
    bool software() const { return software_; }

    // One thing handed to the renderer: a copy, with the texture state it is made with, a clear, a filled
    // rectangle or a clip (w < 0: none). id names what a copy's texture holds (a baked copy's serial), so
    // that two equal lists draw the same pixels; 0 when unknown.
    struct Copy {
        enum class Op : uint8_t { Copy, Clear, Fill, Clip };
        Op op = Op::Copy;
        SDL_Texture* texture = nullptr;
        long id = 0;
        int sx = 0, sy = 0, sw = -1, sh = -1;  // sw < 0: the whole texture
        float x = 0, y = 0, w = 0, h = 0;
        float angle = 0, pivotX = 0, pivotY = 0;
        int flip = 0;
        Rgba8 color;
        bool blend = true;
        bool exact = false;  // whole pixels, unscaled
        bool operator==(const Copy& o) const;
    };
    // While recording, draws go into the list instead of the renderer; Replay makes them (into the frame,
    // when one is kept), ReplayNow at once.
    void StartRecording(std::vector<Copy>& into) { recording_ = &into; }
    void StopRecording() { recording_ = nullptr; }
    void Replay(const std::vector<Copy>& copies);
    void ReplayNow(const std::vector<Copy>& copies);
    // A software renderer drawing into a surface of its own (no window) keeps what it drew: between
    // BeginFrame and EndFrame the frame's draws are kept, and EndFrame draws again only the parts of the
    // screen where the draws that reach them differ from the last frame's (each part clipped, with the
    // same pixels as drawing the whole frame). lastFrameKept: the last EndFrame drew nothing.
    void BeginFrame();
    void EndFrame();
    bool lastFrameKept() const { return lastKept_; }
    // Screen pixels the last EndFrame drew again.
    long lastFramePixels() const { return lastPixels_; }
    // Off: every frame is drawn whole (for comparisons).
    void SetKeepsFrames(bool keep);

  private:
    void ApplyClip();
    void DrawRegion(Texture& texture, int sx, int sy, int sw, int sh, const PixelRect& dst, float angle,
                    float pivotX, float pivotY, bool flipX, bool flipY, Rgba8 color, const GreyTint& tint);
    // pivotX, pivotY: the point of the rectangle (fractions from its top-left) that stays put.
    bool CopyBaked(const Texture::BakedCopy& baked, int x, int y, int w, int h, float pivotX, float pivotY,
                   uint8_t alpha);
    static bool Opaque(Texture& texture, uint8_t alpha);
    void Issue(const Copy& copy);
    void Execute(const Copy& copy);

    SDL_Renderer* renderer_;
    bool software_ = false;  // software renderers draw pre-scaled, pre-coloured copies (much faster)
    PixelRect clips_[16];
    int clipDepth_ = 0;
    int drawCalls_ = 0;
    std::vector<Copy>* recording_ = nullptr;
    bool keepsFrames_ = false;
    bool inFrame_ = false;
    bool lastKept_ = false;
    long lastPixels_ = 0;
    std::vector<Copy> frame_;
    // The screen in cells: a hash of the draws reaching each, in order, for the last frame and this one.
    struct Cells {
        int width = 0, height = 0, columns = 0, rows = 0;
        std::vector<uint64_t> hash;
        std::vector<uint8_t> scaled;  // reached by a copy that is scaled or turned: never drawn in parts
    };
    struct Box {
        int x0, y0, x1, y1;
    };
    void MapCells(Cells& cells, std::vector<Box>& boxes, int width, int height) const;
    void ReplayInside(const Box& area);
    Cells cells_, lastCells_;
    std::vector<Box> boxes_;
};

}  // namespace engine
