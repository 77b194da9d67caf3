#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameObject.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    tint_ = GreyTint{};
    block_.TryGetFloat("_BnWAmount", tint_.amount);
    block_.TryGetFloat("_GreyFactorR", tint_.r);
    block_.TryGetFloat("_GreyFactorG", tint_.g);
    block_.TryGetFloat("_GreyFactorB", tint_.b);
}

Vector2 SpriteRenderer::size() const {
    if (!sprite_) return Vector2::zero;
    Vector3 s = transform()->lossyScale();
    return {sprite_->worldWidth() * std::fabs(s.x), sprite_->worldHeight() * std::fabs(s.y)};
}

}  // namespace engine
