/*
 * Builds the box's four world corners through its transform and tests points against that polygon.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/PolygonMath.h"

namespace engine {

void BoxCollider2D::ComputeWorldShape() {
    Transform* t = transform();
    Vector2 h = size_ * 0.5f;
    Vector2 o = offset();
    // Corners run round the outline, so neighbours share an edge; size (2, 1) without offset
    // starts at (-1, -0.5).
    const Vector2 local[4] = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    for (int i = 0; i < 4; ++i)
        corners_[i] = t->TransformPoint(local[i]);
}

bool BoxCollider2D::ContainsWorldPoint(Vector2 p) const {
    return PointInPolygon(corners_.data(), corners_.size(), p);
}

}  // namespace engine
