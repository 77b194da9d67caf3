#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/WorldImpl.h"

namespace engine {

Collider2D::Collider2D() = default;

void Collider2D::OnEnable() {
    shapeValid_ = false;
    if (World::Impl* w = CurrentWorldImpl()) {
        auto& list = w->physics.colliders;
        if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    }
}

void Collider2D::OnDisable() {
    if (World::Impl* w = CurrentWorldImpl()) std::erase(w->physics.colliders, this);
}

void Collider2D::RefreshWorldShape() {
    if (!transform()) return;
    ComputeWorldShape();
    shapeValid_ = true;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) {
    if (!shapeValid_) RefreshWorldShape();
    return shapeValid_ && ContainsWorldPoint(worldPoint);
}

}  // namespace engine
