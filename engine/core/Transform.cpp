/*
 * Places objects in a tree: each transform stores local position, rotation and scale, and world
 * values are worked out on demand by walking up the parents, with nothing cached. The tree itself
 * lives in the game objects, whose child lists and the scene's root list own their entries, so
 * reparenting moves ownership from one list to another. Moves are announced by a stamp pushed down
 * the subtree, and transforms put on the watched list wait there until TakeWatchedChanges collects
 * them.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {

// Counterclockwise: (1, 0) by 90 degrees gives (0, 1). Zero returns early and leaves the vector
// exact.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero scale has no inverse; 0 keeps infinities and NaN out of the stored local values.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

}  // namespace

struct TransformAccess {
    // The list that owns the object. It follows parent_ at the time of the call, so the answer
    // changes once the parent is set.
    static std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& go) {
        return go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    }
    static GameObject* parentOf(const GameObject& go) { return go.parent_; }
    static std::vector<std::unique_ptr<GameObject>>& Children(GameObject& go) { return go.children_; }
};

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

// Recurses through the parent's TransformPoint up to the root. Each level walks its ancestors
// again for scale and rotation, so the cost grows with the square of the depth.
Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

namespace {

// Never destroyed: transforms may outlive other statics.
std::vector<Transform*>& Watched() {
    static auto* list = new std::vector<Transform*>;
    return *list;
}

}  // namespace

Transform::~Transform() {
    // Takes the dying pointer off the list; the flag spares unlisted transforms the search.
    if (watchListed_) std::erase(Watched(), this);
}

const std::vector<Transform*>& Transform::WatchedChanges() {
    return Watched();
}

// Does not test watchListed_, so a second call before the list is taken would add a second entry.
void Transform::ListWatched() {
    watchListed_ = true;
    Watched().push_back(this);
}

// Swaps the lists, so the storage of out is reused for the next round. With the flags cleared, a
// destructor no longer removes its pointer from out; use the result before any of these transforms
// is freed.
void Transform::TakeWatchedChanges(std::vector<Transform*>& out) {
    out.clear();
    out.swap(Watched());
    for (Transform* t : out)
        t->watchListed_ = false;
}

// The whole subtree gets the same stamp, since a child's world place changes with its ancestors
// even when its local values do not.
void Transform::PushWorldStamp(uint64_t stamp) {
    worldStamp_ = stamp;
    ReportChange();
    if (GameObject* go = gameObject())
        for (auto& child : TransformAccess::Children(*go))
            child->transform()->PushWorldStamp(stamp);
}

void Transform::Touch() {
    PushWorldStamp(++lastStamp_);
}

// Multiplies scales axis by axis and leaves rotation out, so skew from a rotated child under an
// unevenly scaled parent is not represented.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

// A plain sum in degrees, not wrapped: 270 under 180 reads 450.
float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent())
        r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    Transform* p = parent();
    SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

// Scales, rotates, then shifts. With this transform at (10, 0), turned 90 degrees and scaled by 2,
// local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scale = lossyScale();
    Vector3 origin = position();
    Vector2 flat = Rotate(Vector2(local.x * scale.x, local.y * scale.y), rotation());
    return {origin.x + flat.x, origin.y + flat.y, origin.z + local.z * scale.z};
}

// Undoes TransformPoint in reverse order: (10, 2) becomes (0, 2), then (2, 0), then (1, 0). An
// axis with zero scale gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 scale = lossyScale();
    Vector3 origin = position();
    Vector2 flat = Rotate(Vector2(world.x - origin.x, world.y - origin.y), -rotation());
    return {SafeDivide(flat.x, scale.x), SafeDivide(flat.y, scale.y),
            SafeDivide(world.z - origin.z, scale.z)};
}

// Moves the object, with its subtree, to the end of the new parent's children, or of its scene's
// roots when newParent is null. All refusals come before the first change, so a rejected call
// leaves the tree as it was.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go || go->IsDestroying()) return;
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target && target->IsDestroying()) {
        Log::Error("SetParent of '" + go->name() + "': the new parent is destroyed");
        return;
    }
    // A loop in the tree would make every walk up the parents endless and leave the objects owning
    // each other.
    for (GameObject* up = target; up; up = TransformAccess::parentOf(*up)) {
        if (up == go) {
            Log::Error("SetParent of '" + go->name() + "': the new parent is inside its own tree");
            return;
        }
    }
    // Setting the same parent again keeps the sibling order.
    if (target == go->parent()) return;

    // Read before the move, because these follow the current parent.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();

    auto& from = TransformAccess::Siblings(*go);
    // From the end: the children moved most often are the ones made last.
    auto rit = std::find_if(from.rbegin(), from.rend(), [go](auto& p) { return p.get() == go; });
    if (rit == from.rend()) return;
    // A reverse iterator's base() is one place further on, hence the next: a hit at index 2 has
    // base 3, and next(rit).base() is 2.
    auto it = std::next(rit).base();
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    Scene* scene = target ? target->scene() : go->scene();
    // The parent must be set before Siblings is called again, or the object would go back into its
    // old list.
    GameObjectAccess::SetParent(*go, target);
    TransformAccess::Siblings(*go).push_back(std::move(owned));
    if (scene != go->scene()) GameObjectAccess::SetScene(*go, scene);
    Touch();
    GameObjectAccess::StructureChanged();

    // Solves for local values that give the old world ones: world scale 2 under a parent scale of
    // 4 becomes 0.5. Otherwise the local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        Transform* p = parent();
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        float parentRot = p ? p->rotation() : 0;
        localRotation_ = worldRot - parentRot;
        Vector3 parentScale = p ? p->lossyScale() : Vector3::one;
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    // The active state can change with the parent; a root counts as having an active one.
    GameObjectAccess::Propagate(*go, target ? target->activeInHierarchy() : true,
                                GameObjectAccess::HooksAllowed());
}

int Transform::childCount() const {
    return gameObject() ? gameObject()->childCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return child ? child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* hit = gameObject() ? gameObject()->FindChild(path) : nullptr;
    return hit ? hit->transform() : nullptr;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

// The index in the owning list, with no skipping of entries being destroyed.
int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (!go) return 0;
    auto& siblings = TransformAccess::Siblings(*go);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go) return;
    auto& siblings = TransformAccess::Siblings(*go);
    int from = GetSiblingIndex();
    // Out-of-range values go to the nearest end, which SetAsLastSibling relies on.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    GameObjectAccess::StructureChanged();
    // Rotating shifts only the entries between the two places. In A B C D, moving 0 to 2 gives B C
    // A D, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Refuses either kind of destroy and clears the pending flag, so that IsDestroying does not go on
// reporting true for a transform that stays.
void Transform::DestroyRequested(bool) {
    Log::Error("Destroying the transform of '" + name() + "' is not permitted; destroy the game object");
    SetDestroyPending(false);
}

}  // namespace engine
