/*
 * Builds, searches, activates and destroys the object tree. Ownership runs downward through
 * unique_ptr: a scene holds its roots, an object its children and components; parent_ and scene_
 * are back pointers that must match the list holding the object. Propagate carries a change of
 * activity down the tree and fires the hooks due. DestroyRequested runs the closing hooks and
 * marks the tree, while the memory goes later through the world's queues. Hooks may change the
 * tree under way, so the loops around them go by index and test the state again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {

// Hooks are held back while buildDepth is above zero: Attach and SetActive then only record state,
// and RunActivationHooks can deliver what is owed.
bool HooksOn() {
    World::Impl* w = CurrentWorldImpl();
    return w && w->buildDepth == 0;
}

void StopRoutinesOf(Component& c) {
    if (ComponentAccess::routineCount(c) > 0) c.StopAllCoroutines();
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform bypasses Attach, so it gets no Awake and no registration here. Sitting at
    // index 0, it is the last one the destructor pops.
    auto t = std::unique_ptr<Transform>(new Transform());
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = transform_;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components (the transform last).
    children_.clear();
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObjectAccess::New(std::string name, Scene* scene, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->scene_ = scene;
    go->parent_ = parent;
    go->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        scene->roots_.push_back(std::move(owned));
    return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World::Impl* w = CurrentWorldImpl();
    if (!w) {
        Log::Error("GameObject::Create('" + name + "'): no world is running");
        return nullptr;
    }
    GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    if (parentObject && parentObject->IsDestroying()) {
        Log::Warning("GameObject::Create('" + name + "'): the parent is destroyed; created as a root");
        parentObject = nullptr;
    }
    // A parent's scene wins, then the scene being built, then the active one, so a child is
    // created in its parent's scene even during a build.
    Scene* scene = parentObject ? parentObject->scene_ : (w->buildTarget ? w->buildTarget : w->scenes.active);
    if (!scene) {
        Log::Error("GameObject::Create('" + name + "'): no scene is loaded");
        return nullptr;
    }
    return GameObjectAccess::New(std::move(name), scene, parentObject);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    World::Impl* w = CurrentWorldImpl();
    if (!obj || obj->IsDestroying() || !w) return;
    GameObject* root = obj;
    while (root->parent_)
        root = root->parent_;
    if (root != obj)
        Log::Warning("DontDestroyOnLoad only works for root GameObjects; moving the root of '" + obj->name_ +
                     "'");
    Scene* target = w->scenes.dontDestroy.get();
    if (root->scene_ == target) return;
    auto& roots = root->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [root](auto& p) { return p.get() == root; });
    if (it == roots.end()) return;
    // Ownership has to move out before the erase, which would otherwise free the object. SetScene
    // then walks the descendants, as each holds its own scene pointer.
    target->roots_.push_back(std::move(*it));
    roots.erase(it);
    GameObjectAccess::SetScene(*root, target);
}

namespace {
uint64_t gStructureVersion = 1;
}  // namespace

uint64_t GameObject::StructureVersion() {
    return gStructureVersion;
}

void GameObjectAccess::StructureChanged() {
    ++gStructureVersion;
}

void GameObjectAccess::SetScene(GameObject& go, Scene* scene) {
    StructureChanged();
    go.scene_ = scene;
    for (auto& child : go.children_)
        SetScene(*child, scene);
}

namespace {

// Depth first, a parent before its children. An inactive object hides its whole subtree, since
// nothing below it can be active in the hierarchy.
GameObject* SearchTree(GameObject* go, std::string_view name) {
    if (go->IsDestroying() || !go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (int i = 0; i < go->childCount(); ++i)
        if (GameObject* hit = SearchTree(go->GetChild(i), name)) return hit;
    return nullptr;
}

// fn returns an object to stop the walk or null to go on. Roots kept by DontDestroyOnLoad come
// after those of the loaded scenes.
template <class F>
GameObject* EachRoot(World::Impl& w, F&& fn) {
    for (auto& scene : w.scenes.loaded)
        if (scene->isLoaded())
            for (GameObject* root : scene->GetRootGameObjects())
                if (GameObject* hit = fn(root)) return hit;
    for (GameObject* root : w.scenes.dontDestroy->GetRootGameObjects())
        if (GameObject* hit = fn(root)) return hit;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    World::Impl* w = CurrentWorldImpl();
    if (!w || path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    // Without a slash the name is looked for at any depth. "/Map/Door/Knob" has lost its leading
    // slash by now; "Map" must be a root, and "Door/Knob" goes to FindChild.
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        return EachRoot(*w, [path](GameObject* root) { return SearchTree(root, path); });
    }
    std::string_view first = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    return EachRoot(*w, [first, rest](GameObject* root) -> GameObject* {
        if (root->name() != first || !root->activeInHierarchy()) return nullptr;
        GameObject* hit = root->FindChild(rest);
        return hit && hit->activeInHierarchy() ? hit : nullptr;
    });
}

void GameObject::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) {
    World::Impl* w = CurrentWorldImpl();
    if (!w) return;
    EachRoot(*w, [&](GameObject* root) -> GameObject* {
        bool goOn = root->VisitTree(includeInactive,
                                    [&fn](const GameObject& go) { return fn(const_cast<GameObject&>(go)); });
        // Returning the root counts as a hit in EachRoot, so a false from fn ends the walk over
        // the remaining roots too.
        return goOn ? nullptr : root;
    });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World::Impl* w = CurrentWorldImpl();
    if (!w) return nullptr;
    return EachRoot(*w, [tag](GameObject* root) -> GameObject* {
        GameObject* found = nullptr;
        root->VisitTree(false, [&found, tag](const GameObject& go) {
            if (go.tag() == tag) found = const_cast<GameObject*>(&go);
            return found == nullptr;
        });
        return found;
    });
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("GetChild(" + std::to_string(index) + ") of '" + name_ + "': out of bounds");
        return nullptr;
    }
    return children_[index].get();
}

// Takes the first child matching a part and doesn't go back: with two children "A", of which only
// the second has a "B", "A/B" finds nothing. An empty path gives null, not the object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : at->children_)
            if (!child->IsDestroying() && child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[index].get();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    GameObjectAccess::StructureChanged();
    components_.push_back(std::move(component));
    World::Impl* w = CurrentWorldImpl();
    if (w) {
        c->inBehaviourList_ = true;
        w->behaviours.push_back(c);
        ComponentAccess::Register(*w, *c);
    }
    if (IsDestroying()) {
        Log::Warning("AddComponent on the destroyed object '" + name_ + "'");
        return;
    }
    if (!activeInHierarchy_ || !HooksOn()) return;
    ComponentAccess::Awake(*c);
    // Awake may have switched off the object, disabled or destroyed this component, or enabled it
    // already through SetEnabled, so the state is tested again.
    if (activeInHierarchy_ && c->enabled_ && !c->IsDestroying() && !c->enabledState_)
        ComponentAccess::Enable(*c);
}

namespace {

// Awake/OnEnable due on one active object, in component order.
void ObjectActivationHooks(GameObject& go) {
    // The count is read anew on each turn, as a hook may add components. Attach has by then run
    // the hooks due on them, so the flags make this loop pass over them.
    for (int i = 0; i < go.componentCount(); ++i) {
        if (!go.activeInHierarchy() || go.IsDestroying()) return;
        Component* c = go.GetComponentAt(i);
        if (c->IsDestroying()) continue;
        if (!ComponentAccess::awoken(*c)) ComponentAccess::Awake(*c);
        if (go.activeInHierarchy() && c->enabled() && !c->IsDestroying() &&
            !ComponentAccess::enabledState(*c))
            ComponentAccess::Enable(*c);
    }
}

void ObjectDeactivationHooks(GameObject& go) {
    for (int i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        // Going by enabledState rather than enabled() keeps OnDisable paired with an earlier
        // OnEnable. Routines stop even on disabled components.
        if (ComponentAccess::enabledState(*c)) ComponentAccess::Disable(*c);
        StopRoutinesOf(*c);
    }
}

}  // namespace

void GameObject::SetActive(bool active) {
    if (IsDestroying()) return;
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent this only stores the flag: Propagate finds the result false as
    // before and returns.
    GameObjectAccess::Propagate(*this, parent_ ? parent_->activeInHierarchy_ : true, HooksOn());
}

void GameObjectAccess::Propagate(GameObject& go, bool parentActive, bool hooks) {
    bool now = go.activeSelf_ && parentActive && !go.IsDestroying();
    // A child's activity rests on this result and its own flag, so an unchanged result leaves the
    // subtree as it is.
    if (now == go.activeInHierarchy_) return;
    StructureChanged();
    go.activeInHierarchy_ = now;
    if (hooks) {
        if (now)
            ObjectActivationHooks(go);
        else
            ObjectDeactivationHooks(go);
    }
    // Passes the current value, not now, because a hook may have flipped the object. If it did,
    // the nested call has already set the children and this one finds nothing to change.
    for (std::size_t i = 0; i < go.children_.size(); ++i)
        Propagate(*go.children_[i], go.activeInHierarchy_, hooks);
}

// Delivers Awake and OnEnable to a tree whose active flags were set while hooks were off.
// Components already awake and enabled are passed over, so a second run repeats no hook.
void GameObjectAccess::RunActivationHooks(GameObject& root) {
    if (root.IsDestroying() || !root.activeInHierarchy_) return;
    ObjectActivationHooks(root);
    for (std::size_t i = 0; i < root.children_.size(); ++i)
        RunActivationHooks(*root.children_[i]);
}

namespace {

struct DestroyWalk {
    static void MarkPending(GameObject& go, std::vector<GameObject*>& order) {
        order.push_back(&go);
        for (int i = 0; i < go.childCount(); ++i)
            MarkPending(*go.GetChild(i), order);
    }
};

}  // namespace

void GameObject::DestroyRequested(bool immediate) {
    GameObjectAccess::StructureChanged();
    World::Impl* w = CurrentWorldImpl();
    std::vector<GameObject*> tree;
    DestroyWalk::MarkPending(*this, tree);
    // The whole tree is marked before the first hook runs, so no hook sees it half marked.
    for (GameObject* go : tree) {
        go->SetDestroyPending(true);
        for (auto& c : go->components_)
            c->SetDestroyPending(true);
    }
    // Disable hooks (pre-order) for what was active, then destroy hooks for what was ever awake.
    for (GameObject* go : tree) {
        bool wasActive = go->activeInHierarchy_;
        go->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (wasActive && c->enabledState_) ComponentAccess::Disable(*c);
            c->enabledState_ = false;
            StopRoutinesOf(*c);
        }
    }
    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->awoken_) ComponentAccess::DestroyHook(*c);
        }
    for (GameObject* go : tree) {
        for (auto& c : go->components_) {
            ComponentAccess::LeaveUpdateLists(*c);
            c->MarkDestroyed();
        }
        go->MarkDestroyed();
    }
    if (!w) return;
    // The owning pointer moves to the graveyard instead of being freed, because this function is
    // still running on the object.
    if (immediate) {
        auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        if (it != siblings.end()) {
            w->graveyard.push_back(std::move(*it));
            siblings.erase(it);
            parent_ = nullptr;
            return;
        }
    }
    // The object stays in its sibling list for now, which is why lookups such as FindChild skip
    // destroying objects.
    w->pendingObjects.push_back(this);
}

bool GameObjectAccess::HooksAllowed() {
    return HooksOn();
}
// Changes the back pointer alone; the caller has to move the owning pointer between the lists, or
// DetachAndFree will search the wrong one.
void GameObjectAccess::SetParent(GameObject& go, GameObject* parent) {
    go.parent_ = parent;
}

void WorldAccess::RemoveComponent(GameObject& owner, Component* component) {
    GameObjectAccess::StructureChanged();
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [component](auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
}

// Frees the object with its subtree, so go is invalid afterwards. One no longer in the list, as
// after an immediate destroy, is left alone.
void WorldAccess::DetachAndFree(GameObject& go) {
    GameObjectAccess::StructureChanged();
    auto& siblings = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&go](auto& p) { return p.get() == &go; });
    if (it != siblings.end()) siblings.erase(it);
}

void GameObjectAccess::DestroyForTeardown(GameObject& go) {
    Object::Destroy(&go);
}

}  // namespace engine
