#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/WorldImpl.h"

namespace engine {

Collider2D::Collider2D() = default;

// The world's list is unordered: each collider knows its place, so enabling and disabling one is constant
// time however many there are.
void Collider2D::OnEnable() {
    shapeValid_ = false;
    if (World::Impl* w = CurrentWorldImpl()) {
        auto& list = w->physics.colliders;
        const bool listed = listIndex_ < list.size() && list[listIndex_] == this;
        if (!listed) {
            listIndex_ = list.size();
            list.push_back(this);
        }
    }
}

void Collider2D::OnDisable() {
    World::Impl* w = CurrentWorldImpl();
    if (!w) return;
    auto& list = w->physics.colliders;
    if (listIndex_ >= list.size() || list[listIndex_] != this) {
        std::erase(list, this);
        return;
    }
    list[listIndex_] = list.back();
    list[listIndex_]->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = static_cast<size_t>(-1);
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
