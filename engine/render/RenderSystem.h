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
// orders draw farther objects first (by z, or along the camera's custom sort axis), then in tree order.
// Sprite renderers below a canvas are drawn in the canvas's space.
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

  private:
    World& world_;
    Backend& backend_;
    std::unique_ptr<Painter> painter_;
    std::function<void(Painter&)> overlay_;
    int token_ = 0;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
