/*
 * Corrects a sprite's size and scale once, at construction, so the world-size getters can divide
 * without checks.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

// A scale of zero, below zero or NaN becomes 100, so a width of 50 then measures 0.5 world units.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, int x, int y, int width, int height,
               float pivotX, float pivotY, float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      x_(x),
      y_(y),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      pivotX_(pivotX),
      pivotY_(pivotY),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::Whole(std::string name, std::shared_ptr<Texture> texture,
                                      float pixelsPerUnit) {
    // Read the size before the move below empties the pointer; a null texture gives a 0 by 0
    // sprite.
    int w = texture ? texture->Width() : 0;
    int h = texture ? texture->Height() : 0;
    return std::make_shared<Sprite>(std::move(name), std::move(texture), 0, 0, w, h, 0.5f, 0.5f,
                                    pixelsPerUnit);
}

}  // namespace engine
