#pragma once

#include <functional>
#include <memory>

namespace engine {

class World;
class Backend;
class Painter;

// Draws the loaded scenes once per frame in the world's render stage: every enabled camera by depth
// (sprite renderers and particle systems on the layers it sees, and the canvases bound to it), then the
// overlay canvases, then the overlay hook (toasts). Within a pass, higher sorting orders draw later; equal
// orders draw farther objects first (by z, or along the camera's custom sort axis), then in tree order
// (sprites before particle systems, canvases last). Sprite renderers below a canvas are drawn in the
// canvas's space.
//
// The lists it draws from are kept between frames: they are rebuilt from the scene trees only when the
// scene structure changes, a renderer's world bounds are recomputed only when it or its transform chain
// changed, the draw order of each pass is kept sorted by insertion, and a world sprite outside a camera's
// view costs one bounds test. On a software renderer with a surface of its own, a frame that would draw
// what the last one drew draws nothing, and the first camera's still land comes from a kept picture.
class RenderSystem {
  public:
    RenderSystem(World& world, Backend& backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void DrawFrame();
    void SetOverlay(std::function<void(Painter&)> overlay) { overlay_ = std::move(overlay); }
    Painter& painter() { return *painter_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

    // What the last frame did, for tests and benchmarks.
    struct FrameStats {
        int renderers = 0;  // sprite renderers and particle systems in the lists
        int culled = 0;     // world sprites skipped by a camera's bounds test
        int boundsUpdated = 0;
        bool rebuilt = false;  // the lists were gathered again from the scene trees
        bool resorted = false;
        bool stillFromPicture = false;  // the first camera's still layer came from its kept picture
        bool frameKept = false;         // the same as the last frame: nothing drawn
    };
    const FrameStats& lastFrameStats() const { return stats_; }

    struct State;  // the lists kept between frames (in the source)

  private:
    void Refresh();
    void PrepareCameras();

    World& world_;
    Backend& backend_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<State> state_;
    std::function<void(Painter&)> overlay_;
    int token_ = 0;
    int lastDrawCalls_ = 0;
    FrameStats stats_;
};

}  // namespace engine
