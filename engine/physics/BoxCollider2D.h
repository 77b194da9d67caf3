/*
 * A box collider whose local size is turned into cached world corners for point tests.
 */
#pragma once

#include <array>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vector2 size = Vector2::one) : size_(size) {}
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) {
        size_ = size;
        // corners_ derive from size_, so the computed shape no longer matches.
        InvalidateShape();
    }

  protected:
    void ComputeWorldShape() override;
    bool ContainsWorldPoint(Vector2 worldPoint) const override;

  private:
    Vector2 size_;
    std::array<Vector2, 4> corners_{};
};

}  // namespace engine
