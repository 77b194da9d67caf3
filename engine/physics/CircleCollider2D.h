/*
 * A circular hit shape sized by a radius; changing the radius marks the world shape stale, so the
 * next point query or simulation step recomputes it.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        InvalidateShape();
    }

  protected:
    void ComputeWorldShape() override;
    bool ContainsWorldPoint(Vector2 worldPoint) const override;

  private:
    float radius_;
    Vector2 center_;
    float worldRadius_ = 0;
};

}  // namespace engine
