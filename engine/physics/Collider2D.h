#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A 2D shape on an object, hit by point queries (Physics2D). The object's tag names what was hit.
// The world shape is refreshed by Physics2D::Simulate / SyncTransforms (or on first query).
class Collider2D : public Component {
  public:
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) {
        offset_ = offset;
        shapeValid_ = false;
    }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // Against the current world shape.
    bool OverlapPoint(Vector2 worldPoint);
    void RefreshWorldShape();

  protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;
    virtual void ComputeWorldShape() = 0;
    virtual bool ContainsWorldPoint(Vector2 worldPoint) const = 0;
    void InvalidateShape() { shapeValid_ = false; }

  private:
    Vector2 offset_;
    bool isTrigger_ = false;
    bool shapeValid_ = false;
    size_t listIndex_ = static_cast<size_t>(-1);  // place in the world's collider list
};

}  // namespace engine
