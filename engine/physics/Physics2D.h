#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

// Point queries over the enabled colliders of active objects.
// With several hits the frontmost wins, by this rule, in order:
//   1. the higher sorting key (the render module's provider; 0 without one),
//   2. the tag order "Creature", "Bubble", "ChestIsland", "CampObject", then any other tag,
//   3. the later object in draw order (scenes in load order with "DontDestroyOnLoad" last, then depth-first
//      sibling order: later siblings and children are drawn over earlier ones and their parents).
// The provider belongs to the current World (set it again for a new World).
class Physics2D {
  public:
    using SortingKeyProvider = std::function<int64_t(const GameObject&)>;

    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    // One manual step: refreshes the world shapes of all colliders.
    static void Simulate(float deltaTime);
    static void SyncTransforms();

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = ~0);
    // Every hit, frontmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = ~0);
    // A point query at origin (the game casts with a zero direction); a non-zero direction logs once and is
    // treated the same way.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(), int layerMask = ~0);

    static void SetSortingKeyProvider(SortingKeyProvider provider);
    // Position of a tag in the precedence order (lower wins); tags outside it rank last.
    static int TagRank(std::string_view tag);
    // True when a is in front of b by the rule above.
    static bool IsInFront(const Collider2D& a, const Collider2D& b);
};

}  // namespace engine
