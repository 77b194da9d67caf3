/*
 * Keeps a world-space circle for point tests.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void CircleCollider2D::ComputeWorldShape() {
    Transform* t = transform();
    center_ = t->TransformPoint(offset());
    Vector3 s = t->lossyScale();
    // The larger axis wins, so the circle stays round: radius 1 at scale (2, -3) gives 3.
    worldRadius_ = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::ContainsWorldPoint(Vector2 p) const {
    // The small factor keeps rim points inside despite rounding.
    return (p - center_).sqrMagnitude() <= worldRadius_ * worldRadius_ * (1 + 1e-6f);
}

}  // namespace engine
