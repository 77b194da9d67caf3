#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A simple polygon (convex or not) in local space; fewer than three points hit nothing.
class PolygonCollider2D : public Collider2D {
  public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points) {
        points_ = std::move(points);
        InvalidateShape();
    }

  protected:
    void ComputeWorldShape() override;
    bool ContainsWorldPoint(Vector2 worldPoint) const override;

  private:
    std::vector<Vector2> points_;
    std::vector<Vector2> world_;
};

}  // namespace engine
