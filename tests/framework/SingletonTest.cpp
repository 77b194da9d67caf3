/*
 * Pins down the lifetime rules of three kinds of singleton. The scene kind lives in the active
 * scene and goes with it, the kept kind survives scene loads and refuses to come back after
 * quitting, and the plain kind is an ordinary object that needs no world. Their state is static
 * and outlives a test, so SetUp resets the counters and the quit flag.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/DebugSimpleInfo.h"
#include "framework/FrameworkFixture.h"
#include "framework/Singleton.h"
#include "framework/SingletonForSceneObject.h"
#include "framework/VornalisSingleton.h"

namespace {

struct Counts {
    int awake = 0;
    int term = 0;
};

class SceneManagerProbe : public SingletonForSceneObject<SceneManagerProbe> {
  public:
    // Static, because the counts must still be readable after the instance is destroyed.
    static inline Counts counts;

  protected:
    void VornalisAwake() override { ++counts.awake; }
    void Term() override { ++counts.term; }
};

class KeptManager : public Singleton<KeptManager> {};

class PlainService : public Vornalis::Singleton<PlainService> {
  public:
    int value = 0;
};

class SingletonTest : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        SceneManagerProbe::counts = {};
        // Without this, the test that quits the world would make Instance return null in the tests
        // after it.
        KeptManager::ResetQuitFlag();
    }
};

}  // namespace

TEST_F(SingletonTest, SceneSingletonIsMadeOnceAndAwakesOnce) {
    SceneManagerProbe* first = SceneManagerProbe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SceneManagerProbe::Instance(), first);
    EXPECT_EQ(SceneManagerProbe::counts.awake, 1);
    EXPECT_EQ(first->gameObject()->scene(), engine::SceneManager::GetActiveScene());
}

// The duplicate never becomes the instance and does not run VornalisAwake, yet destroying it runs
// Term once and takes the registered object with it.
TEST_F(SingletonTest, DestroyingAnUnregisteredDuplicateTearsDownTheRegisteredOne) {
    SceneManagerProbe* registered = SceneManagerProbe::Instance();
    engine::GameObject* other = engine::GameObject::Create("Duplicate");
    SceneManagerProbe* duplicate = other->AddComponent<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Instance(), registered);
    EXPECT_EQ(SceneManagerProbe::counts.awake, 1);

    engine::Ref<engine::GameObject> registeredObject(registered->gameObject());
    engine::Object::Destroy(other);
    EXPECT_EQ(SceneManagerProbe::counts.term, 1);
    EXPECT_FALSE(registeredObject);
    EXPECT_FALSE(SceneManagerProbe::HasInstance());
    (void)duplicate;

    // Asking again builds a new instance, and the frame stepped below must not let leftovers of
    // the teardown remove it.
    SceneManagerProbe* fresh = SceneManagerProbe::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(SceneManagerProbe::counts.awake, 2);
    Step();
    EXPECT_EQ(SceneManagerProbe::Instance(), fresh);
}

TEST_F(SingletonTest, ReleaseRunsTermOnceThoughItsDestroyComesBack) {
    SceneManagerProbe::Instance();
    SceneManagerProbe::Release();
    // Release destroys the object, and that destruction leads back into the release path; neither
    // this nor the second call may count Term again.
    SceneManagerProbe::Release();
    EXPECT_EQ(SceneManagerProbe::counts.term, 1);
    EXPECT_FALSE(SceneManagerProbe::HasInstance());
}

TEST_F(SingletonTest, SceneUnloadClearsTheRegistration) {
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    SceneManagerProbe* first = SceneManagerProbe::Instance();
    engine::SceneManager::LoadScene("Other");
    Step();
    EXPECT_FALSE(SceneManagerProbe::HasInstance());
    SceneManagerProbe* second = SceneManagerProbe::Instance();
    // The new instance is told from the old by the awake count of 2, not by address, since freed
    // memory may be reused.
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(SceneManagerProbe::counts.awake, 2);
    (void)first;
}

TEST_F(SingletonTest, KeptSingletonFindsAPlacedComponentWithoutRenamingIt) {
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    KeptManager* component = placed->AddComponent<KeptManager>();
    EXPECT_EQ(KeptManager::Instance(), component);
    EXPECT_EQ(placed->name(), "Placed");
    // A component found in a scene stays there, so unlike one that Instance creates it is not
    // moved to the scene that survives loads.
    EXPECT_NE(placed->scene(), engine::SceneManager::dontDestroyOnLoadScene());
}

TEST_F(SingletonTest, KeptSingletonIsMadeOnAnObjectThatSurvivesLoads) {
    KeptManager* made = KeptManager::Instance();
    ASSERT_NE(made, nullptr);
    // The object is named after the type with its namespace, here the unnamed one; moving the
    // class changes this text.
    EXPECT_EQ(made->gameObject()->name(), "(anonymous namespace).KeptManager");
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    Step();
    EXPECT_EQ(KeptManager::Instance(), made);
}

TEST_F(SingletonTest, KeptSingletonGivesNoneAndLogsAfterQuit) {
    KeptManager::Instance();
    world().Quit();
    for (int call = 0; call < 2; ++call) {
        // A new capture per round proves that the message is logged on the second call too.
        engine::LogCapture capture;
        EXPECT_EQ(KeptManager::Instance(), nullptr);
        EXPECT_TRUE(capture.Contains(
            "KeptManager [Singleton] is already destroyed. Returning null. Please check HasInstance first"));
    }
}

TEST(PlainSingleton, OneInstanceForTheRun) {
    PlainService::Instance().value = 7;
    EXPECT_EQ(&PlainService::Instance(), &PlainService::Instance());
    EXPECT_EQ(PlainService::Instance().value, 7);
}

TEST_F(SingletonTest, DebugInfoLineNamesServerAndUser) {
    DebugSimpleInfo* info = DebugSimpleInfo::Instance();
    info->SetServer("local");
    info->SetUID("LocalUser");
    EXPECT_EQ(info->Label(), ",local,aos,1.0.1,uid:LocalUser");
    info->Reset();
    // Reset clears the user but keeps the server name.
    EXPECT_EQ(info->Label(), ",local,aos,1.0.1,uid:");
}

// Unlike the scene kind, a kept singleton ignores the end of a duplicate; only destroying the real
// instance marks it as destroyed.
TEST_F(SingletonTest, DestroyedDuplicateOfAKeptSingletonLeavesTheInstance) {
    KeptManager* made = KeptManager::Instance();
    KeptManager* duplicate = engine::GameObject::Create("Duplicate")->AddComponent<KeptManager>();
    engine::Object::Destroy(duplicate->gameObject());
    EXPECT_EQ(KeptManager::Instance(), made);
    engine::Object::Destroy(made->gameObject());
    EXPECT_TRUE(KeptManager::IsDestroyed());
}
