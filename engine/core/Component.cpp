/*
 * Takes a component through its life and keeps the per-frame update lists. The awake, enable,
 * disable and start steps in ComponentAccess set their flags first and then call the virtual hook.
 * Enable queues a component for its first Start, and Start puts it on the update lists.
 * RunUpdateList walks a list in registration order; joins and leaves made during the walk are
 * noted in the masks listed_ and present_, and SettleUpdateList applies them afterwards.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldImpl.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

struct TypeNames {
    std::string full;  // dots between namespaces
    std::string shortName;
};

// Results stay in a static cache that never erases, so the string_views from TypeName and
// FullTypeName outlive the call. A type a::Box<b::C> gives the full name "a.Box<b.C>" and the
// short name "Box<b.C>".
const TypeNames& NamesOf(const std::type_info& info) {
    static std::unordered_map<std::type_index, std::unique_ptr<TypeNames>> cache;
    auto it = cache.find(std::type_index(info));
    if (it != cache.end()) return *it->second;
    int status = 0;
    // The demangler returns a malloc'ed buffer, so the text is copied out before the free; on
    // failure the raw type name is used.
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string text = (status == 0 && demangled) ? demangled : info.name();
    std::free(demangled);
    // Drop template arguments for the short name's search, keep them in the full name.
    auto names = std::make_unique<TypeNames>();
    std::string full;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "::") == 0) {
            full += '.';
            ++i;
        } else {
            full += text[i];
        }
    }
    names->full = full;
    // Cutting at the first '<' keeps dots inside template arguments out of the search: on
    // "a.Box<b.C>" a plain rfind would land in the arguments and give "C>".
    std::size_t cut = full.find('<');
    std::string head = full.substr(0, cut);
    std::size_t dot = head.rfind('.');
    names->shortName = dot == std::string::npos ? head : head.substr(dot + 1);
    if (cut != std::string::npos) names->shortName += full.substr(cut);
    auto& stored = *names;
    cache.emplace(std::type_index(info), std::move(names));
    return stored;
}

}  // namespace

Component::Component() = default;
Component::~Component() = default;

// The bit set here makes RunUpdateList drop the component after this call and JoinUpdateLists skip
// the list from then on.
void Component::Update() {
    noHook_ |= 1u << kUpdateList;
}
void Component::LateUpdate() {
    noHook_ |= 1u << kLateUpdateList;
}
void Component::FixedUpdate() {
    noHook_ |= 1u << kFixedUpdateList;
}

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return this->tag() == tag;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroying() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObjectAccess::StructureChanged();
    // Before Awake the flag alone is stored; the object's activation hooks read it later.
    if (IsDestroying() || !gameObject_ || !awoken_) return;
    if (enabled && gameObject_->activeInHierarchy() && !enabledState_)
        ComponentAccess::Enable(*this);
    else if (!enabled && enabledState_)
        ComponentAccess::Disable(*this);
}

std::string_view Component::TypeName() const {
    return NamesOf(typeid(*this)).shortName;
}
std::string_view Component::FullTypeName() const {
    return NamesOf(typeid(*this)).full;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World* world = World::Current();
    if (!world) {
        Log::Error("StartCoroutine: no world is running");
        return {};
    }
    if (IsDestroying() || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return world->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (World* world = World::Current()) world->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (routineCount_ == 0) return;
    if (World* world = World::Current()) world->routines().StopAll(this);
}

// Hooks run before MarkDestroyed, OnDisable ahead of OnDestroy, and a component that never woke
// gets no OnDestroy. Memory isn't released here: a running update pass may still hold the pointer,
// so the component goes to pendingComponents.
void Component::DestroyRequested(bool immediate) {
    GameObjectAccess::StructureChanged();
    World::Impl* world = CurrentWorldImpl();
    if (enabledState_) ComponentAccess::Disable(*this);
    StopAllCoroutines();
    if (awoken_) ComponentAccess::DestroyHook(*this);
    ComponentAccess::LeaveUpdateLists(*this);
    MarkDestroyed();
    if (world) world->pendingComponents.push_back(this);
}

// Hook calls -----------------------------------------------------------------

void ComponentAccess::Awake(Component& c) {
    // Set ahead of the hook, so SetEnabled called inside Awake takes effect at once and a nested
    // activation doesn't wake it twice.
    c.awoken_ = true;
    c.Awake();
}

void ComponentAccess::Enable(Component& c) {
    GameObjectAccess::StructureChanged();
    c.enabledState_ = true;
    // A component that hasn't started stays off the update lists; Start adds it, so no frame hook
    // comes before Start.
    if (c.started_) JoinUpdateLists(c);
    if (!c.started_ && !c.startQueued_) {
        if (World::Impl* world = CurrentWorldImpl()) {
            c.startQueued_ = true;
            world->startQueue.push_back(&c);
        }
    }
    c.OnEnable();
}

void ComponentAccess::Disable(Component& c) {
    GameObjectAccess::StructureChanged();
    c.enabledState_ = false;
    LeaveUpdateLists(c);
    // A queued start waits for the next enable; its entry is dropped by the start pass.
    if (!c.started_) c.startQueued_ = false;
    c.OnDisable();
}

void ComponentAccess::DestroyHook(Component& c) {
    c.OnDestroy();
}
void ComponentAccess::Start(Component& c) {
    c.started_ = true;
    // Joining before the hook lets a Start that disables its component take it back off the lists.
    if (c.enabledState_) JoinUpdateLists(c);
    c.Start();
}
void ComponentAccess::Update(Component& c) {
    c.Update();
}
void ComponentAccess::LateUpdate(Component& c) {
    c.LateUpdate();
}
void ComponentAccess::FixedUpdate(Component& c) {
    c.FixedUpdate();
}
void ComponentAccess::Focus(Component& c, bool hasFocus) {
    c.OnApplicationFocus(hasFocus);
}
void ComponentAccess::Pause(Component& c, bool paused) {
    c.OnApplicationPause(paused);
}
void ComponentAccess::Quit(Component& c) {
    c.OnApplicationQuit();
}
bool ComponentAccess::started(const Component& c) {
    return c.started_;
}
bool ComponentAccess::awoken(const Component& c) {
    return c.awoken_;
}
bool ComponentAccess::enabledState(const Component& c) {
    return c.enabledState_;
}
int ComponentAccess::routineCount(const Component& c) {
    return c.routineCount_;
}
void ComponentAccess::AddRoutines(Component& c, int delta) {
    c.routineCount_ += delta;
}
uint64_t ComponentAccess::order(const Component& c) {
    return c.order_;
}
bool ComponentAccess::startQueued(const Component& c) {
    return c.startQueued_;
}
void ComponentAccess::SetStartQueued(Component& c, bool queued) {
    c.startQueued_ = queued;
}

// Update lists ----------------------------------------------------------------

namespace {

// Needs items sorted by order. With orders 3, 5, 9 in the list, 12 is appended without a search
// and 7 goes in before 9.
void InsertInOrder(std::vector<Component*>& items, Component* c, uint64_t order) {
    if (items.empty() || ComponentAccess::order(*items.back()) < order) {
        items.push_back(c);
        return;
    }
    auto at = std::lower_bound(items.begin(), items.end(), order,
                               [](Component* e, uint64_t o) { return ComponentAccess::order(*e) < o; });
    items.insert(at, c);
}

}  // namespace

void ComponentAccess::Register(World::Impl& w, Component& c) {
    if (c.order_ == 0) c.order_ = ++w.lastOrder;
}

// Skips hooks known to be missing and lists already joined, so Enable and Start can both call it
// without adding a duplicate.
void ComponentAccess::JoinUpdateLists(Component& c) {
    World::Impl* w = CurrentWorldImpl();
    if (!w || c.IsDestroying()) return;
    for (int k = 0; k < kUpdateListCount; ++k) {
        const uint8_t bit = static_cast<uint8_t>(1u << k);
        if ((c.noHook_ & bit) || (c.listed_ & bit)) continue;
        // A component that leaves and rejoins in one pass loses listed_ but keeps present_;
        // setting listed_ alone revives the old entry. A second entry would update it twice a
        // pass.
        c.listed_ |= bit;
        if (c.present_ & bit) continue;  // left during a pass and back before the sweep: same place
        c.present_ |= bit;
        UpdateList& list = w->updateLists[static_cast<size_t>(k)];
        // items must not grow or shift under a running pass, which walks it by index, so newcomers
        // wait in joining until it ends.
        if (list.passing)
            list.joining.push_back(&c);
        else
            InsertInOrder(list.items, &c, c.order_);
    }
}

// Clears the bits and asks for a sweep; the pointers stay in items until SettleUpdateList, so
// leaving from inside a hook doesn't disturb the walk.
void ComponentAccess::LeaveUpdateLists(Component& c) {
    if (c.listed_ == 0) return;
    World::Impl* w = CurrentWorldImpl();
    for (int k = 0; k < kUpdateListCount; ++k) {
        const uint8_t bit = static_cast<uint8_t>(1u << k);
        if (!(c.listed_ & bit)) continue;
        c.listed_ &= static_cast<uint8_t>(~bit);
        if (w) w->updateLists[static_cast<size_t>(k)].sweep = true;
    }
}

void ComponentAccess::RunUpdateList(World::Impl& w, UpdateListKind kind) {
    UpdateList& list = w.updateLists[kind];
    const uint8_t bit = static_cast<uint8_t>(1u << kind);
    list.passing = true;
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        // Catches components that left earlier in this pass, whose entries are still in items.
        if (!(c->listed_ & bit) || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case kUpdateList:
                c->Update();
                break;
            case kLateUpdateList:
                c->LateUpdate();
                break;
            default:
                c->FixedUpdate();
                break;
        }
        // Tested after the call because the base-class hook sets the bit while it runs.
        if (c->noHook_ & bit) {
            c->listed_ &= static_cast<uint8_t>(~bit);
            list.sweep = true;
        }
    }
    list.passing = false;
    SettleUpdateList(list, kind);
}

void ComponentAccess::SettleUpdateList(UpdateList& list, UpdateListKind kind) {
    const uint8_t bit = static_cast<uint8_t>(1u << kind);
    // True for an entry that must go, and clears its bits on the way; a stale present_ bit would
    // make JoinUpdateLists skip a later insert.
    auto gone = [bit](Component* c) {
        if ((c->listed_ & bit) && !c->IsDestroyed()) return false;
        c->listed_ &= static_cast<uint8_t>(~bit);
        c->present_ &= static_cast<uint8_t>(~bit);
        return true;
    };
    if (list.sweep) {
        std::erase_if(list.items, gone);
        list.sweep = false;
    }
    if (list.joining.empty()) return;
    std::vector<Component*> joining;
    joining.swap(list.joining);
    // A component that joined and left in the same pass is dropped here; the rest are merged by
    // order, not by arrival.
    for (Component* c : joining)
        if (!gone(c)) InsertInOrder(list.items, c, c->order_);
    joining.clear();
    if (list.joining.empty()) list.joining.swap(joining);  // keep the capacity
}

}  // namespace engine
