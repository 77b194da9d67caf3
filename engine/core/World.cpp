/*
 * Runs the engine's frame loop and owns a world's life from its first scenes to teardown. Step
 * latches input, advances the clock, then runs starts, fixed steps, updates, routines, stage
 * callbacks and deferred frees in a fixed order over the lists in World::Impl. The passes here fix
 * their length on entry, so work added by a hook waits, and the lists are compacted only
 * afterwards. CurrentWorldImpl hands the same state to the engine's other sources through the
 * current pointer.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {

World* current = nullptr;

// Goes by index, since a hook may register components and reallocate the vector.
template <class F>
void Broadcast(World::Impl& w, F&& fn) {
    std::size_t n = w.behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = w.behaviours[i];
        if (c->isActiveAndEnabled()) fn(*c);
    }
}

// stageCallbacks is a deque, so cb stays valid when a callback adds another. Only the outermost
// stage erases flagged entries, because a nested run would shift them under the outer loop.
void RunStage(World::Impl& w, FrameStage stage) {
    ++w.stageDepth;
    std::size_t n = w.stageCallbacks.size();
    for (std::size_t i = 0; i < n; ++i) {
        StageCallback& cb = w.stageCallbacks[i];
        if (!cb.removed && HasStage(cb.stages, stage) && cb.fn) cb.fn();
    }
    if (--w.stageDepth == 0)
        std::erase_if(w.stageCallbacks, [](const StageCallback& cb) { return cb.removed; });
}

}  // namespace

World::Impl* CurrentWorldImpl() {
    return current ? &current->impl() : nullptr;
}

World::World() : impl_(std::make_unique<Impl>()) {
    if (current) Log::Warning("A second World was created; the newest one is current");
    current = this;
    impl_->scenes.dontDestroy = std::make_unique<Scene>("DontDestroyOnLoad");
    impl_->scenes.loaded.push_back(std::make_unique<Scene>("Untitled"));
    impl_->scenes.active = impl_->scenes.loaded.back().get();
}

World::~World() {
    World* previous = current;
    // Code that asks for the current world during teardown must reach this one, even if a newer
    // World exists.
    current = this;
    Impl& w = *impl_;
    w.tearingDown = true;
    w.routines.Clear();
    std::vector<GameObject*> roots;
    for (auto& s : w.scenes.loaded)
        for (GameObject* r : s->GetRootGameObjects())
            roots.push_back(r);
    for (GameObject* r : w.scenes.dontDestroy->GetRootGameObjects())
        roots.push_back(r);
    for (GameObject* r : roots)
        Object::Destroy(r);
    w.routines.Clear();
    // These lists hold raw pointers, so they are emptied before the graveyard and the scenes free
    // what they own.
    w.behaviours.clear();
    w.startQueue.clear();
    for (UpdateList& list : w.updateLists) {
        list.items.clear();
        list.joining.clear();
    }
    w.physics.colliders.clear();
    w.graveyard.clear();
    w.scenes.loaded.clear();
    w.scenes.unloaded.clear();
    w.scenes.dontDestroy.reset();
    impl_.reset();
    current = previous == this ? nullptr : previous;
}

World* World::Current() {
    return current;
}

RoutineRunner& World::routines() {
    return impl_->routines;
}

namespace {

// Inactive components keep their slot and are tried again next frame; destroyed, already started
// or unqueued ones lose it. Slots are nulled, not erased, so indexes hold while Start runs.
void StartPass(World::Impl& w) {
    std::size_t n = w.startQueue.size();
    bool dropped = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = w.startQueue[i];
        if (!c) continue;
        if (c->IsDestroying() || ComponentAccess::started(*c) || !ComponentAccess::startQueued(*c)) {
            w.startQueue[i] = nullptr;
            dropped = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        w.startQueue[i] = nullptr;
        dropped = true;
        ComponentAccess::SetStartQueued(*c, false);
        ComponentAccess::Start(*c);
    }
    if (dropped) std::erase(w.startQueue, nullptr);
}

void FreeDestroyed(World::Impl& w) {
    w.routines.Sweep();
    for (int k = 0; k < kUpdateListCount; ++k)
        ComponentAccess::SettleUpdateList(w.updateLists[static_cast<size_t>(k)],
                                          static_cast<UpdateListKind>(k));
    if (w.pendingComponents.empty() && w.pendingObjects.empty() && w.graveyard.empty() &&
        w.scenes.unloaded.empty())
        return;
    // Pointers to destroyed components must leave these lists before the memory is freed below.
    std::erase_if(w.behaviours, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(w.startQueue, [](Component* c) { return c->IsDestroyed(); });

    std::vector<Component*> components;
    components.swap(w.pendingComponents);
    for (Component* c : components) {
        GameObject* owner = c->gameObject();
        // A dying owner takes its components with it, so only those destroyed alone are removed
        // here.
        if (!owner || owner->IsDestroying()) continue;
        WorldAccess::RemoveComponent(*owner, c);
    }

    std::vector<GameObject*> objects;
    objects.swap(w.pendingObjects);
    std::vector<GameObject*> tops;
    // Only the topmost destroyed objects are detached: if A and its child B are both pending, B
    // finds A above it and goes with A's tree.
    for (GameObject* go : objects) {
        bool nested = false;
        for (GameObject* up = go->parent(); up; up = up->parent())
            if (up->IsDestroyed()) {
                nested = true;
                break;
            }
        if (!nested) tops.push_back(go);
    }
    for (GameObject* go : tops)
        WorldAccess::DetachAndFree(*go);
    w.graveyard.clear();
    w.scenes.unloaded.clear();
}

}  // namespace

void World::Step(double realDeltaSeconds) {
    Impl& w = *impl_;
    current = this;

    MainThreadQueue::BeginFrame();
    LatchInput(w.input);
    RunStage(w, FrameStage::Input);

    TimeData& t = w.time;
    double real = realDeltaSeconds > 0 ? realDeltaSeconds : 0;
    // With the default maximum of 1/3, a 0.5 s hitch advances unscaledTime by about 0.333 but
    // realtime by the full 0.5.
    float unscaled = static_cast<float>(std::min(real, static_cast<double>(t.maximumDeltaTime)));
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaled;
    t.realtime += real;
    ++t.frameCount;

    ProcessSceneOps(w);
    StartPass(w);

    if (t.fixedDeltaTime > 0) {
        float frameDelta = t.deltaTime;
        int guard = 0;
        // With time at 0.05, fixedTime at 0 and a step of 0.02, two steps run and the remaining
        // 0.01 carries over. The 1e-6 absorbs rounding; after 100 steps the backlog waits for
        // later frames.
        while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-6 && guard++ < 100) {
            t.fixedTime += t.fixedDeltaTime;
            ++t.fixedStepCount;
            // Fixed-step hooks read the step length as deltaTime; the frame's own value is
            // restored after the loop.
            t.deltaTime = t.fixedDeltaTime;
            ComponentAccess::RunUpdateList(w, kFixedUpdateList);
            if (w.physics.autoSimulation) SimulatePhysics(w);
            w.routines.Resume(RoutinePass::FixedUpdate);
            w.routines.Sweep();
        }
        t.deltaTime = frameDelta;
    }

    ComponentAccess::RunUpdateList(w, kUpdateList);
    w.routines.Resume(RoutinePass::Update);
    w.routines.Sweep();

    MainThreadQueue::DrainFrame();
    RunStage(w, FrameStage::Tweens);

    ComponentAccess::RunUpdateList(w, kLateUpdateList);
    RunStage(w, FrameStage::LateUpdate);

    // Runs before Render so its callbacks don't meet objects destroyed earlier in the frame; what
    // is destroyed from Render on waits for the next frame's call.
    FreeDestroyed(w);

    RunStage(w, FrameStage::Render);

    w.routines.Resume(RoutinePass::EndOfFrame);
    w.routines.Sweep();
    RunStage(w, FrameStage::EndOfFrame);
}

int World::AddStageCallback(FrameStage stages, std::function<void()> callback) {
    int token = ++impl_->lastStageToken;
    impl_->stageCallbacks.push_back(StageCallback{token, stages, std::move(callback), false});
    return token;
}

// Erasing during a stage could destroy the very callback that is running, so there it is only
// flagged. An unknown token does nothing.
void World::RemoveStageCallback(int token) {
    Impl& w = *impl_;
    for (auto& cb : w.stageCallbacks)
        if (cb.token == token) cb.removed = true;
    if (w.stageDepth == 0)
        std::erase_if(w.stageCallbacks, [](const StageCallback& cb) { return cb.removed; });
}

// The state changes before the broadcast, so a hook reads the new value and a repeated call from
// it returns at once. SetFocus and Quit keep the same order.
void World::SetPaused(bool paused) {
    if (impl_->paused == paused) return;
    impl_->paused = paused;
    Broadcast(*impl_, [paused](Component& c) { ComponentAccess::Pause(c, paused); });
}

bool World::paused() const {
    return impl_->paused;
}

void World::AddRealtime(double seconds) {
    if (seconds > 0) impl_->time.realtime += seconds;
}

void World::SetFocus(bool hasFocus) {
    if (impl_->focused == hasFocus) return;
    impl_->focused = hasFocus;
    Broadcast(*impl_, [hasFocus](Component& c) { ComponentAccess::Focus(c, hasFocus); });
}

bool World::hasFocus() const {
    return impl_->focused;
}

void World::Quit() {
    if (impl_->quitRequested) return;
    impl_->quitRequested = true;
    Broadcast(*impl_, [](Component& c) { ComponentAccess::Quit(c); });
}

bool World::quitRequested() const {
    return impl_->quitRequested;
}

}  // namespace engine
