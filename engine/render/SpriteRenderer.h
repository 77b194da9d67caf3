#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/GreyTint.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Sprite;

// Draws a sprite at its object's transform. Higher sorting orders draw later (on top).
// The property block's "_BnWAmount", "_GreyFactorR", "_GreyFactorG", "_GreyFactorB" give its grey tint.
class SpriteRenderer : public Component {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    GreyTint greyTint() const { return tint_; }

    // World-space size of the sprite with the object's scale (none: zero).
    Vector2 size() const;

    // Where the renderer was last seen by the render system, kept with the renderer so that it can never
    // outlive it. Valid while neither the renderer nor its transform chain changed after `stamp`.
    struct DrawCache {
        uint64_t stamp = 0;
        Vector3 position;
        Vector3 scale;
        float rotation = 0;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // world bounds of the quad
    };
    DrawCache& drawCache() const { return cache_; }
    // The transform stamp of the last change of sprite, flip or sorting order.
    uint64_t changeStamp() const { return stamp_; }

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white;
    bool flipX_ = false, flipY_ = false;
    int sortingOrder_ = 0;
    MaterialPropertyBlock block_;
    GreyTint tint_;
    uint64_t stamp_ = 0;
    mutable DrawCache cache_;
};

}  // namespace engine
