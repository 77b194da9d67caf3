#pragma once

// The World's state, shared by the engine's own sources (not for game code).

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class Component;
class Collider2D;
class GameObject;
class Scene;
struct AsyncOperation;

struct TimeData {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    int frameCount = 0;
    long long fixedStepCount = 0;
};

struct InputEvent {
    enum class Kind { Down, Move, Up, Key, Wheel, Pinch } kind = Kind::Move;
    Vector2 position;  // screen pixels, bottom-left origin; for a pinch, its centre when atPosition
    bool atPosition = false;
    int button = 0;
    KeyCode key = KeyCode::None;
    bool down = false;
    Vector2 wheel;
    float pinch = 0;
};

struct InputData {
    static constexpr int Buttons = 3;
    std::deque<InputEvent> queue;
    std::array<bool, Buttons> held{}, pressed{}, released{};
    std::array<bool, static_cast<int>(KeyCode::Count)> keyHeld{}, keyPressed{}, keyReleased{};
    Vector2 position;
    Vector2 wheel;
    float pinch = 0;
    bool pinching = false;
    Vector2 pinchCentre;
    int screenWidth = 540, screenHeight = 960;
};

struct PhysicsData {
    bool autoSimulation = true;
    std::vector<Collider2D*> colliders;
    Physics2D::SortingKeyProvider sortingKey;
};

struct SceneOp {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    bool load = true;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene* target = nullptr;
};

struct SceneData {
    std::vector<std::unique_ptr<Scene>> loaded;  // load order
    std::unique_ptr<Scene> dontDestroy;
    std::vector<std::unique_ptr<Scene>> unloaded;  // freed at the end of the frame
    Scene* active = nullptr;
    std::vector<SceneOp> ops;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;
};

struct StageCallback {
    int token;
    FrameStage stages;
    std::function<void()> fn;
    bool removed = false;
};

// The started, enabled components that take one frame hook, in registration order. Joining during a pass
// of the list waits until the pass ends; leaving clears the component's bit and the entry is swept after.
struct UpdateList {
    std::vector<Component*> items;
    std::vector<Component*> joining;
    bool passing = false;
    bool sweep = false;
};
enum UpdateListKind { kUpdateList = 0, kLateUpdateList = 1, kFixedUpdateList = 2, kUpdateListCount = 3 };

struct World::Impl {
    TimeData time;
    InputData input;
    PhysicsData physics;
    SceneData scenes;
    RoutineRunner routines;

    std::vector<Component*> behaviours;  // every component, registration order; swept when any is freed
    std::vector<Component*> startQueue;
    std::array<UpdateList, kUpdateListCount> updateLists;
    uint64_t lastOrder = 0;
    std::vector<GameObject*> pendingObjects;             // destroyed, still attached
    std::vector<Component*> pendingComponents;           // destroyed alone, still attached
    std::vector<std::unique_ptr<GameObject>> graveyard;  // detached, freed at the end of the frame

    std::deque<StageCallback> stageCallbacks;
    int lastStageToken = 0;
    int stageDepth = 0;

    int buildDepth = 0;  // while > 0, activation hooks wait until the builder returns
    Scene* buildTarget = nullptr;
    bool paused = false, focused = true, quitRequested = false;
    bool tearingDown = false;
};

// Hook calls and list upkeep shared by the engine's sources.
struct ComponentAccess {
    static void Awake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void DestroyHook(Component& c);
    static void Start(Component& c);
    static void Update(Component& c);
    static void LateUpdate(Component& c);
    static void FixedUpdate(Component& c);
    static void Focus(Component& c, bool hasFocus);
    static void Pause(Component& c, bool paused);
    static void Quit(Component& c);
    static bool started(const Component& c);
    static bool awoken(const Component& c);
    static bool enabledState(const Component& c);
    static int routineCount(const Component& c);
    static void AddRoutines(Component& c, int delta);
    static uint64_t order(const Component& c);
    static bool startQueued(const Component& c);
    static void SetStartQueued(Component& c, bool queued);
    // Gives a component its place in registration order (at attach).
    static void Register(World::Impl& w, Component& c);
    // Into the update lists of the hooks it may have, or out of all of them.
    static void JoinUpdateLists(Component& c);
    static void LeaveUpdateLists(Component& c);
    // Calls the hook of one list on its members that are active and enabled.
    static void RunUpdateList(World::Impl& w, UpdateListKind kind);
    // Drops the entries of components that left (and of destroyed ones), merges those that joined.
    static void SettleUpdateList(UpdateList& list, UpdateListKind kind);
};

struct GameObjectAccess {
    // Something that changes which objects and components are live, their order or their parents.
    static void StructureChanged();
    static GameObject* New(std::string name, Scene* scene, GameObject* parent);
    // Runs Awake/OnEnable that are due in the active part of the tree (after a builder returns).
    static void RunActivationHooks(GameObject& root);
    static void SetScene(GameObject& go, Scene* scene);
    // Brings activeInHierarchy of go's tree up to date, with hooks unless a builder runs.
    static void Propagate(GameObject& go, bool parentActive, bool hooks);
    static bool HooksAllowed();
    static void SetParent(GameObject& go, GameObject* parent);
    static void DestroyForTeardown(GameObject& go);
};

struct WorldAccess {
    static void RemoveComponent(GameObject& owner, Component* component);
    static void DetachAndFree(GameObject& go);
};

struct SceneAccess {
    static void MarkUnloaded(Scene& scene);
};

World::Impl* CurrentWorldImpl();

// Frame-loop steps implemented beside their facades.
void LatchInput(InputData& input);
void ProcessSceneOps(World::Impl& world);
void UnloadSceneNow(World::Impl& world, Scene* scene);
void SimulatePhysics(World::Impl& world);

}  // namespace engine
