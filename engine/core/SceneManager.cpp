/*
 * Loads and unloads the scenes of the running world, at once or through a queue. LoadScene goes
 * straight to LoadNow, while the async calls append a SceneOp that ProcessSceneOps later carries
 * out with the same LoadNow and UnloadSceneNow. Builders live in one process-wide map; the loaded
 * list, active scene, queue and events belong to the world, so most calls first fetch it and give
 * an empty or failed result without one. Builders, destroy hooks and event listeners run in the
 * middle of these steps and may call back in, so the order of state changes and events matters.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {

// A function-local static exists from its first use, so scenes can be registered during static
// initialisation. std::less<> allows lookup by string_view without building a string.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}

// For requests refused on the spot: the caller gets an operation that is already finished, and
// completed is not called here.
std::shared_ptr<AsyncOperation> DoneOperation(bool failed) {
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = true;
    op->progress = 1;
    op->failed = failed;
    return op;
}

// The flags are set first, so the callback sees a finished operation.
void Complete(AsyncOperation& op) {
    op.isDone = true;
    op.progress = 1;
    if (op.completed) op.completed(op);
}

// Builds a scene and makes it known to the world. With A active and B also loaded, a Single load
// of C unloads A and B, runs C's builder and hooks, then raises activeSceneChanged(A, C) and last
// sceneLoaded(C). An Additive load changes the active scene only when there is none. An unknown
// name returns before anything is unloaded.
Scene* LoadNow(World::Impl& w, std::string_view name, LoadSceneMode mode) {
    auto& builders = Builders();
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // A copy, so the running builder stays alive even if it registers its own name again.
    SceneManager::Builder builder = it->second;
    Scene* previous = w.scenes.active;
    if (mode == LoadSceneMode::Single) {
        w.scenes.active = nullptr;  // no active-scene change for the scenes on their way out
        // The pointers are gathered first because UnloadSceneNow erases from the loaded list.
        std::vector<Scene*> old;
        for (auto& s : w.scenes.loaded)
            old.push_back(s.get());
        for (Scene* s : old)
            UnloadSceneNow(w, s);
    }
    // Listed before the builder runs, so lookups by name already find the scene while it is being
    // built.
    w.scenes.loaded.push_back(std::make_unique<Scene>(std::string(name)));
    Scene* scene = w.scenes.loaded.back().get();
    // The former target is put back afterwards, so a scene loaded from inside another builder does
    // not take over the rest of that build.
    Scene* outerTarget = w.buildTarget;
    w.buildTarget = scene;
    ++w.buildDepth;
    if (builder) builder(*scene);
    --w.buildDepth;
    w.buildTarget = outerTarget;
    // Hooks wait for the outermost build to end: a load nested in another build comes back to
    // depth 1, not 0, and runs none here.
    if (w.buildDepth == 0)
        for (GameObject* root : scene->GetRootGameObjects())
            GameObjectAccess::RunActivationHooks(*root);
    if (mode == LoadSceneMode::Single || !w.scenes.active) {
        w.scenes.active = scene;
        w.scenes.activeSceneChanged(previous, scene);
    }
    w.scenes.sceneLoaded(scene, mode);
    return scene;
}

World::Impl* RequireWorld(const char* what) {
    World::Impl* w = CurrentWorldImpl();
    if (!w) Log::Error(std::string(what) + ": no world is running");
    return w;
}

}  // namespace

// Destroys the roots, then takes the scene off the loaded list and reports it. A scene that is not
// on the list is ignored, with no events.
void UnloadSceneNow(World::Impl& w, Scene* scene) {
    auto& loaded = w.scenes.loaded;
    auto it = std::find_if(loaded.begin(), loaded.end(), [scene](auto& p) { return p.get() == scene; });
    if (it == loaded.end()) return;
    for (GameObject* root : scene->GetRootGameObjects())
        Object::Destroy(root);
    // Marked after the roots are destroyed, so their hooks still see isLoaded as true; from here
    // on CreateRoot refuses.
    SceneAccess::MarkUnloaded(*scene);
    // Ownership moves to the unloaded list instead of ending here, because the events below still
    // pass the scene's pointer to listeners.
    w.scenes.unloaded.push_back(std::move(*it));
    loaded.erase(it);
    if (w.scenes.active == scene) {
        // The longest-loaded scene takes over. When none is left, active becomes null and no
        // change is raised.
        Scene* next = loaded.empty() ? nullptr : loaded.front().get();
        w.scenes.active = next;
        if (next) w.scenes.activeSceneChanged(scene, next);
    }
    w.scenes.sceneUnloaded(scene);
}

void ProcessSceneOps(World::Impl& w) {
    if (w.scenes.ops.empty()) return;
    std::vector<SceneOp> due;
    // Swapped out before the loop, so operations queued by builders or callbacks wait for the next
    // call and do not disturb this iteration.
    due.swap(w.scenes.ops);
    for (auto& entry : due) {
        AsyncOperation& op = *entry.op;
        if (entry.load) {
            // A load held back by its caller stops at 0.9 and goes back into the queue, to be
            // tested again on each later call. Nothing is built until allowSceneActivation is
            // true.
            if (!op.allowSceneActivation) {
                op.progress = 0.9f;
                w.scenes.ops.push_back(entry);
                continue;
            }
            op.scene = LoadNow(w, entry.name, entry.mode);
            op.failed = op.scene == nullptr;
        } else {
            auto& loaded = w.scenes.loaded;
            // An earlier operation, such as a Single load, may have unloaded the target since the
            // request. It is looked up by address, without touching the scene, and a miss
            // completes the operation as failed.
            bool present =
                std::any_of(loaded.begin(), loaded.end(), [&](auto& p) { return p.get() == entry.target; });
            if (present)
                UnloadSceneNow(w, entry.target);
            else
                op.failed = true;
        }
        Complete(op);
    }
}

void SceneManager::RegisterScene(std::string name, SceneManager::Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return Builders().count(name) > 0;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    World::Impl* w = RequireWorld("LoadScene");
    return w ? LoadNow(*w, name, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    World::Impl* w = RequireWorld("LoadSceneAsync");
    if (!w) return DoneOperation(true);
    // Checked now so that an unknown name fails at the call; LoadNow looks the builder up again
    // when the operation runs.
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return DoneOperation(true);
    }
    auto op = std::make_shared<AsyncOperation>();
    w->scenes.ops.push_back(SceneOp{op, std::string(name), true, mode, nullptr});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("UnloadSceneAsync: scene '" + std::string(name) + "' is not loaded");
        return DoneOperation(true);
    }
    return UnloadSceneAsync(scene);
}

// The pointer is only compared with the loaded list until it is found there; its name is read
// after that. The last loaded scene is refused, so a request needs at least two scenes loaded.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    World::Impl* w = RequireWorld("UnloadSceneAsync");
    if (!w) return DoneOperation(true);
    auto& loaded = w->scenes.loaded;
    bool present = std::any_of(loaded.begin(), loaded.end(), [scene](auto& p) { return p.get() == scene; });
    if (!scene || !present) {
        Log::Error("UnloadSceneAsync: the scene is not loaded");
        return DoneOperation(true);
    }
    if (loaded.size() == 1) {
        Log::Error("Unloading the last loaded scene '" + scene->name() + "' is not supported");
        return DoneOperation(true);
    }
    auto op = std::make_shared<AsyncOperation>();
    w->scenes.ops.push_back(SceneOp{op, scene->name(), false, LoadSceneMode::Additive, scene});
    return op;
}

Scene* SceneManager::GetActiveScene() {
    World::Impl* w = CurrentWorldImpl();
    return w ? w->scenes.active : nullptr;
}

// Choosing the scene that is already active succeeds without raising the event.
bool SceneManager::SetActiveScene(Scene* scene) {
    World::Impl* w = CurrentWorldImpl();
    if (!w || !scene || !scene->isLoaded() || scene == w->scenes.dontDestroy.get()) {
        Log::Error("SetActiveScene: the scene is not loaded");
        return false;
    }
    if (w->scenes.active == scene) return true;
    Scene* previous = w->scenes.active;
    w->scenes.active = scene;
    w->scenes.activeSceneChanged(previous, scene);
    return true;
}

// The same name can be loaded twice additively; the first in load order is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    World::Impl* w = CurrentWorldImpl();
    if (!w) return nullptr;
    for (auto& s : w->scenes.loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

// out is written on failure too, as null.
bool SceneManager::TryGetScene(std::string_view name, Scene*& out) {
    out = GetSceneByName(name);
    return out != nullptr;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() {
    std::vector<Scene*> out;
    if (World::Impl* w = CurrentWorldImpl())
        for (auto& s : w->scenes.loaded)
            out.push_back(s.get());
    return out;
}

int SceneManager::sceneCount() {
    World::Impl* w = CurrentWorldImpl();
    return w ? static_cast<int>(w->scenes.loaded.size()) : 0;
}

Scene* SceneManager::dontDestroyOnLoadScene() {
    World::Impl* w = CurrentWorldImpl();
    return w ? w->scenes.dontDestroy.get() : nullptr;
}

namespace {
// Listeners added while no world runs land here and are dropped.
template <class E>
E& Orphan() {
    // One instance per event type, emptied on every access so that listeners do not pile up.
    static E e;
    e.Clear();
    return e;
}
}  // namespace

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    World::Impl* w = CurrentWorldImpl();
    return w ? w->scenes.sceneLoaded : Orphan<Event<Scene*, LoadSceneMode>>();
}

Event<Scene*>& SceneManager::sceneUnloaded() {
    World::Impl* w = CurrentWorldImpl();
    return w ? w->scenes.sceneUnloaded : Orphan<Event<Scene*>>();
}

Event<Scene*, Scene*>& SceneManager::activeSceneChanged() {
    World::Impl* w = CurrentWorldImpl();
    return w ? w->scenes.activeSceneChanged : Orphan<Event<Scene*, Scene*>>();
}

}  // namespace engine
