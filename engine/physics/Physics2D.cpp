/*
 * Answers which colliders lie under a world point and which of them is in front. Raycast and
 * OverlapPoint both go through OverlapPointAll, which filters the world's collider list by active
 * state and layer, tests each shape and sorts the hits with IsInFront. The collider list, the
 * sorting key provider and the auto-simulation flag live in the current World; without one,
 * queries find nothing and setters do nothing.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldImpl.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

// The index in this array is the rank returned by TagRank, so reordering entries changes which
// object wins a hit.
constexpr std::array<std::string_view, 4> kTagOrder{"Creature", "Bubble", "ChestIsland", "CampObject"};

PhysicsData* Data() {
    World::Impl* w = CurrentWorldImpl();
    return w ? &w->physics : nullptr;
}

int64_t SortingKey(const GameObject& go) {
    PhysicsData* d = Data();
    return d && d->sortingKey ? d->sortingKey(go) : 0;
}

// Scene index, then sibling indices from the root down.
std::vector<int> DrawPath(const GameObject& go) {
    std::vector<int> path;
    for (const GameObject* at = &go; at; at = at->parent())
        path.push_back(at->transform()->GetSiblingIndex());
    int sceneIndex = 0;
    if (World::Impl* w = CurrentWorldImpl()) {
        auto& loaded = w->scenes.loaded;
        // A scene not found in the loaded list keeps this index, one past the last, and so sorts
        // in front of the loaded ones.
        sceneIndex = static_cast<int>(loaded.size());
        for (std::size_t i = 0; i < loaded.size(); ++i)
            if (loaded[i].get() == go.scene()) sceneIndex = static_cast<int>(i);
    }
    path.push_back(sceneIndex);
    // The path was gathered from the object up; reversed, it compares scene first, then root, then
    // each deeper level.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void SimulatePhysics(World::Impl& w) {
    // Recomputes shapes already marked valid too, so colliders whose transforms have moved are
    // tested at their new place.
    for (Collider2D* c : w.physics.colliders)
        c->RefreshWorldShape();
}

Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

bool Physics2D::autoSimulation() {
    PhysicsData* d = Data();
    return d ? d->autoSimulation : true;
}

void Physics2D::SetAutoSimulation(bool on) {
    if (PhysicsData* d = Data()) d->autoSimulation = on;
}

void Physics2D::Simulate(float) {
    if (World::Impl* w = CurrentWorldImpl()) SimulatePhysics(*w);
}

void Physics2D::SyncTransforms() {
    Simulate(0);
}

int Physics2D::TagRank(std::string_view tag) {
    for (std::size_t i = 0; i < kTagOrder.size(); ++i)
        if (kTagOrder[i] == tag) return static_cast<int>(i);
    return static_cast<int>(kTagOrder.size());
}

bool Physics2D::IsInFront(const Collider2D& a, const Collider2D& b) {
    const GameObject& ga = *a.gameObject();
    const GameObject& gb = *b.gameObject();
    int64_t ka = SortingKey(ga), kb = SortingKey(gb);
    if (ka != kb) return ka > kb;
    int ra = TagRank(ga.tag()), rb = TagRank(gb.tag());
    if (ra != rb) return ra < rb;
    // Two colliders on one object rank equal, as the sort needs; neither is in front of the other.
    if (&ga == &gb) return false;
    // Later in draw order is in front; an ancestor is drawn before its children.
    return DrawPath(gb) < DrawPath(ga);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> hits;
    PhysicsData* d = Data();
    if (!d) return hits;
    for (Collider2D* c : d->colliders) {
        if (!c->isActiveAndEnabled()) continue;
        int layer = c->gameObject()->layer();
        // A layer outside 0 to 31 has no bit in the mask; it skips the shift, which would be
        // undefined, and is never filtered out.
        if (layer >= 0 && layer < 32 && !(layerMask & (1 << layer))) continue;
        if (c->OverlapPoint(point)) hits.push_back(c);
    }
    // Stable, so hits that rank equal keep their order in the collider list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](Collider2D* a, Collider2D* b) { return IsInFront(*a, *b); });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto hits = OverlapPointAll(point, layerMask);
    return hits.empty() ? nullptr : hits.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float, int layerMask) {
    if (direction != Vector2::zero) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("Physics2D::Raycast: only point casts are supported; casting at the origin");
        }
    }
    RaycastHit2D hit;
    hit.collider = OverlapPoint(origin, layerMask);
    hit.point = origin;
    return hit;
}

void Physics2D::SetSortingKeyProvider(SortingKeyProvider provider) {
    if (PhysicsData* d = Data()) d->sortingKey = std::move(provider);
}

}  // namespace engine
