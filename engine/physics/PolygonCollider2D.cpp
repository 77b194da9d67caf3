/*
 * Caches the polygon's points in world space, with the offset added before the transform so that
 * it scales and rotates too, and tests queries against that cache.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/PolygonMath.h"

namespace engine {

void PolygonCollider2D::ComputeWorldShape() {
    Transform* t = transform();
    world_.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i)
        world_[i] = t->TransformPoint(points_[i] + offset());
}

bool PolygonCollider2D::ContainsWorldPoint(Vector2 p) const {
    return PointInPolygon(world_.data(), world_.size(), p);
}

}  // namespace engine
