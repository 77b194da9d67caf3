/*
 * Changing the sprite, a flip or the sorting order takes a new change stamp and reports to the
 * transform, which marks cached draw data as out of date. Setting the value already held does
 * neither.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameObject.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers: another Sprite object with equal contents counts as a change.
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    stamp_ = Transform::NextChangeStamp();
    if (Transform* t = transform()) t->ReportChange();
}

void SpriteRenderer::SetFlipX(bool f) {
    if (f == flipX_) return;
    flipX_ = f;
    stamp_ = Transform::NextChangeStamp();
    if (Transform* t = transform()) t->ReportChange();
}

void SpriteRenderer::SetFlipY(bool f) {
    if (f == flipY_) return;
    flipY_ = f;
    stamp_ = Transform::NextChangeStamp();
    if (Transform* t = transform()) t->ReportChange();
}

void SpriteRenderer::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    stamp_ = Transform::NextChangeStamp();
    if (Transform* t = transform()) t->ReportChange();
}

void SpriteRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    // Starting from a default tint keeps the previous block's values from carrying over.
    tint_ = GreyTint{};
    block_.TryGetFloat("_BnWAmount", tint_.amount);
    block_.TryGetFloat("_GreyFactorR", tint_.r);
    block_.TryGetFloat("_GreyFactorG", tint_.g);
    block_.TryGetFloat("_GreyFactorB", tint_.b);
}

Vector2 SpriteRenderer::size() const {
    if (!sprite_) return Vector2::zero;
    Vector3 s = transform()->lossyScale();
    // A mirrored object still has a positive size: a width of 3 at scale -2 gives 6.
    return {sprite_->worldWidth() * std::fabs(s.x), sprite_->worldHeight() * std::fabs(s.y)};
}

}  // namespace engine
