#pragma once

#include <memory>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class Texture;

// The bottom of a view that rarely changes (the land under a board): the frame's clear and the copies
// drawn over it. Once the same copies are asked for two frames in a row they are drawn into a picture of
// the screen's size, and that picture stands for them, one plain copy a frame, until the copies, the clear
// or the screen size change. The picture holds the very pixels the copies would draw. Software renderers.
class StillLayer {
  public:
    // Where the frame's copies are recorded, before Draw.
    std::vector<Painter::Copy>& copies() { return next_; }
    // Draws the clear and the recorded copies, from the picture where it holds them.
    void Draw(Painter& painter, Rgba8 clear, int width, int height);
    // The last Draw came from the picture.
    bool lastFromPicture() const { return fromPicture_; }

  private:
    std::shared_ptr<Texture> picture_;
    std::vector<Painter::Copy> shown_, next_;
    Rgba8 clear_;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    long serial_ = 0;  // of the picture's drawing
    bool fromPicture_ = false;
};

}  // namespace engine
