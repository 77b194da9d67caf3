/*
 * Checks how scenes are loaded, unloaded and made active, and in which order the notifications for
 * that go out. The fixture registers two scene builders and turns the loaded, unloaded and
 * active-changed notifications into lines of text in events, so a test can compare a whole
 * sequence at once. Tests that load a scene first clear events before the request they examine.
 * Asynchronous requests are checked once before Step() and once after it, because the work happens
 * in a frame and not in the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;

// Shows that Awake has already run when LoadScene returns, since the test that reads the flag does
// so before it steps a frame.
struct Marker : engine::Component {
    bool awoke = false;
    void Awake() override { awoke = true; }
};

class SceneTest : public engine::testing::WorldFixture {
  public:
    std::vector<std::string> events;

    void SetUp() override {
        WorldFixture::SetUp();
        // This builder names its scene explicitly through s.CreateRoot, and the child lands there
        // through its parent.
        SceneManager::RegisterScene("SceneA", [](Scene& s) {
            GameObject* root = s.CreateRoot("rootA");
            root->AddComponent<Marker>();
            GameObject::Create("childA", root->transform());
        });
        // Create is given no scene here, so rootB only ends up in SceneB if the manager directs
        // new objects to the scene being built instead of the active one.
        SceneManager::RegisterScene("SceneB", [](Scene& s) { GameObject::Create("rootB"); });
        SceneManager::sceneLoaded().Add([this](Scene* s, LoadSceneMode mode) {
            events.push_back("loaded " + s->name() +
                             (mode == LoadSceneMode::Additive ? " additive" : " single"));
        });
        SceneManager::sceneUnloaded().Add([this](Scene* s) { events.push_back("unloaded " + s->name()); });
        // from may be null and is then written as "none", while to is dereferenced unchecked, so a
        // change has to name a new scene.
        SceneManager::activeSceneChanged().Add([this](Scene* from, Scene* to) {
            events.push_back("active " + (from ? from->name() : std::string("none")) + " -> " + to->name());
        });
    }
};

TEST_F(SceneTest, AdditiveAsyncLoadCompletesOnTheNextFrameWithNotifications) {
    SceneManager::LoadScene("SceneA");
    events.clear();
    auto op = SceneManager::LoadSceneAsync("SceneB", LoadSceneMode::Additive);
    bool completed = false;
    // The callback can still be attached after the request, because the operation does not finish
    // before the next frame.
    op->completed = [&completed](engine::AsyncOperation&) { completed = true; };
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetSceneByName("SceneB"), nullptr);
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    ASSERT_NE(op->scene, nullptr);
    EXPECT_EQ(op->scene->name(), "SceneB");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded SceneB additive"}));
    // An additive load leaves the active scene alone, which is why events holds no "active" line
    // until SetActiveScene is called below.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "SceneA");
    EXPECT_NE(GameObject::Find("rootB"), nullptr);
    EXPECT_EQ(GameObject::Find("rootB")->scene(), op->scene);  // built into its own scene

    EXPECT_TRUE(SceneManager::SetActiveScene(op->scene));
    EXPECT_EQ(events.back(), "active SceneA -> SceneB");
    // SceneA and SceneB: the single load of SceneA had already replaced the starting scene.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

struct Switcher : engine::Component {
    std::vector<std::string>* events = nullptr;
    // name is taken by value because the coroutine keeps its own copy across co_await; a reference
    // to the caller's temporary string would dangle after the first suspension.
    engine::Routine LoadThenActivate(std::string name) {
        std::shared_ptr<engine::AsyncOperation> op =
            SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
        co_await op;
        events->push_back("routine sees it done");
        // The lookup has to come after the wait, since a scene that is still loading is not found
        // by name.
        SceneManager::SetActiveScene(SceneManager::GetSceneByName(name));
    }
};

TEST_F(SceneTest, ARoutineWaitsForTheLoadAndThenActivatesTheScene) {
    Switcher* s = GameObject::Create("switcher")->AddComponent<Switcher>();
    // Must be set before the routine gets past its wait, because it writes through this pointer.
    s->events = &events;
    s->StartCoroutine(s->LoadThenActivate("SceneB"));
    // One frame is enough for both halves: the load completes, then the waiting routine resumes
    // and activates the scene. The starting scene is named "Untitled".
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded SceneB additive", "routine sees it done",
                                                "active Untitled -> SceneB"}));
}

TEST_F(SceneTest, SingleLoadReplacesEveryScene) {
    SceneManager::LoadScene("SceneA");
    SceneManager::LoadScene("SceneB", LoadSceneMode::Additive);
    events.clear();
    Scene* a = SceneManager::LoadScene("SceneA");
    ASSERT_NE(a, nullptr);
    // Both old scenes go in load order, then the active scene changes, then the load is announced.
    // "SceneA -> SceneA" is the old scene giving way to a new one of the same name, and the
    // handler reads the old one's name after its unload was announced, so that Scene must still
    // exist then.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded SceneA", "unloaded SceneB",
                                                "active SceneA -> SceneA", "loaded SceneA single"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("rootB"), nullptr);
    EXPECT_TRUE(GameObject::Find("rootA")->GetComponent<Marker>()->awoke);
    EXPECT_NE(GameObject::Find("rootA/childA"), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Marker>(), nullptr);
    // Runs one frame on the replaced scene set, after the old objects are gone.
    Step();
}

TEST_F(SceneTest, UnloadAsyncDestroysTheScenesObjectsOnTheNextFrame) {
    SceneManager::LoadScene("SceneA");
    Scene* b = SceneManager::LoadScene("SceneB", LoadSceneMode::Additive);
    // A Ref turns false once its object is destroyed, so the test can ask about rootB afterwards
    // without touching a dead pointer.
    engine::Ref<GameObject> rootB(GameObject::Find("rootB"));
    events.clear();
    auto op = SceneManager::UnloadSceneAsync("SceneB");
    EXPECT_FALSE(op->isDone);
    // The request alone destroys nothing; the object lives until the next frame.
    EXPECT_TRUE(rootB);
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FALSE(rootB);
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded SceneB"}));
    EXPECT_EQ(SceneManager::GetSceneByName("SceneB"), nullptr);
    (void)b;
}

TEST_F(SceneTest, ActivationCanBeHeldBack) {
    auto op = SceneManager::LoadSceneAsync("SceneB", LoadSceneMode::Additive);
    // Set before the first Step, as the load would otherwise complete in that frame.
    op->allowSceneActivation = false;
    Step(3);
    EXPECT_FALSE(op->isDone);
    // Progress waits at 0.9 while activation is held, however many frames pass, and one frame
    // after the release completes the load.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneTest, BadRequestsLogAndGiveNeutralResults) {
    engine::LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    auto load = SceneManager::LoadSceneAsync("Nowhere");
    // A request that cannot start is finished and failed at once, so code waiting on it does not
    // hang.
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->failed);
    auto unload = SceneManager::UnloadSceneAsync("Nowhere");
    EXPECT_TRUE(unload->failed);
    // The last loaded scene stays.
    auto last = SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene());
    EXPECT_TRUE(last->failed);
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
    // One error for each of the five refused calls: the load, the asynchronous load, the two
    // unloads and the null activation.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
