#pragma once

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
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    GreyTint greyTint() const { return tint_; }

    // World-space size of the sprite with the object's scale (none: zero).
    Vector2 size() const;

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white;
    bool flipX_ = false, flipY_ = false;
    int sortingOrder_ = 0;
    MaterialPropertyBlock block_;
    GreyTint tint_;
};

}  // namespace engine
