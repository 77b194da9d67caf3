#pragma once

#include <memory>
#include <string>

namespace engine {

class Texture;

// A named rectangle of a texture with a pivot (0..1, origin bottom-left) and pixels per world unit.
class Sprite {
  public:
    Sprite(std::string name, std::shared_ptr<Texture> texture, int x, int y, int width, int height,
           float pivotX = 0.5f, float pivotY = 0.5f, float pixelsPerUnit = 100.0f);

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Whole(std::string name, std::shared_ptr<Texture> texture,
                                         float pixelsPerUnit = 100.0f);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    float worldWidth() const { return width_ / pixelsPerUnit_; }
    float worldHeight() const { return height_ / pixelsPerUnit_; }

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    int x_, y_, width_, height_;
    float pivotX_, pivotY_, pixelsPerUnit_;
};

}  // namespace engine
