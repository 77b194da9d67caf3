/*
 * Checks when destroyed objects vanish from references, lookups and memory. Destroy makes Refs
 * read none and hides the object at once, while the components themselves are deleted during a
 * later Step. A global count of living Counted components makes that second moment visible. The
 * tests also destroy objects from inside their own hooks and follow an object that is kept across
 * a scene load.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Constructions minus destructions of Counted and the types derived from it. It falls when memory
// is really released, not when Destroy is called.
int liveCounters = 0;

struct Counted : engine::Component {
    Counted() { ++liveCounters; }
    ~Counted() override { --liveCounters; }
};

class LifetimeTest : public engine::testing::WorldFixture {
  public:
    void SetUp() override {
        WorldFixture::SetUp();
        // Reset after the base set-up, so every test counts from zero.
        liveCounters = 0;
    }
};

TEST_F(LifetimeTest, RefReadsNoneInTheSameFrameAndMemoryGoesAtTheEndOfIt) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Counted* counted = child->AddComponent<Counted>();
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Counted> componentRef(counted);
    ASSERT_TRUE(parentRef && childRef && componentRef);

    // Destroying the parent alone must also invalidate the Refs to its child and to the child's
    // component.
    engine::Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // Still in its scene until the frame ends (like the original engine), but not found any more.
    EXPECT_EQ(liveCounters, 1);
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 0);

    Step();
    EXPECT_EQ(liveCounters, 0);
    // A fresh object may reuse the slot; the old Refs still read none.
    GameObject* fresh = GameObject::Create("fresh");
    // Adds the same kind of component again, so that both an object and a component have had the
    // chance to take over a released slot.
    fresh->AddComponent<Counted>();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

TEST_F(LifetimeTest, DestroyingAComponentAloneKeepsItsObject) {
    GameObject* go = GameObject::Create("a");
    Counted* counted = go->AddComponent<Counted>();
    Ref<Counted> ref(counted);
    // The component is out of reach for GetComponent at once, but its destructor is checked only
    // after the Step.
    engine::Destroy(counted);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Counted>(), nullptr);
    Step();
    EXPECT_EQ(liveCounters, 0);
    EXPECT_EQ(go->componentCount(), 1);  // the transform

    engine::LogCapture log;
    // A transform cannot be removed by itself: the request is logged and refused, and the object
    // stays alive.
    engine::Destroy(go->transform());
    EXPECT_TRUE(log.Contains("not permitted"));
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(LifetimeTest, DestroyImmediateLeavesTheParentAtOnce) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent->transform());
    GameObject::Create("b", parent->transform());
    a->AddComponent<Counted>();
    // Immediate applies to the hierarchy: "b" moves up to index 0 straight away. The memory still
    // waits for the Step, as the count of 1 below shows.
    engine::DestroyImmediate(a);
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->name(), "b");
    EXPECT_EQ(liveCounters, 1);
    Step();
    EXPECT_EQ(liveCounters, 0);
}

TEST_F(LifetimeTest, DestroyDuringUpdateOfAnotherObjectIsSafe) {
    struct Killer : engine::Component {
        Ref<GameObject> victim;
        void Update() override {
            if (GameObject* v = victim.Get()) {
                engine::Destroy(v);
                engine::Destroy(v);  // twice is harmless
                // Destroys the object whose Update is running at that moment, on top of the other
                // one, so both roots are gone after a single Step.
                engine::Destroy(gameObject());
            }
        }
    };
    struct Victim : Counted {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject* killer = GameObject::Create("killer");
    GameObject* victim = GameObject::Create("victim");
    Victim* v = victim->AddComponent<Victim>();
    killer->AddComponent<Killer>()->victim = victim;
    Ref<Victim> vr(v);
    Step();
    EXPECT_FALSE(vr);
    EXPECT_EQ(liveCounters, 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 0);
}

TEST_F(LifetimeTest, AnObjectMayDestroyItselfWhileBeingDeactivated) {
    struct DestroyOnDisable : Counted {
        // Called from within SetActive(false), so the object is destroyed while its deactivation
        // is still under way. Its child must go with it, which the final count of zero confirms.
        void OnDisable() override { engine::Destroy(gameObject()); }
    };
    GameObject* popup = GameObject::Create("popup");
    popup->AddComponent<DestroyOnDisable>();
    GameObject::Create("child", popup->transform())->AddComponent<Counted>();
    Ref<GameObject> ref(popup);
    popup->SetActive(false);
    EXPECT_FALSE(ref);
    Step();
    EXPECT_EQ(liveCounters, 0);
}

TEST_F(LifetimeTest, DontDestroyOnLoadSurvivesASingleLoad) {
    // The function builds the scene's contents when the scene is loaded; "inNext" is the proof
    // that it ran.
    engine::SceneManager::RegisterScene("LifetimeNext", [](engine::Scene& s) { s.CreateRoot("inNext"); });
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Counted>();
    GameObject* child = GameObject::Create("child", keeper->transform());
    GameObject::DontDestroyOnLoad(child);  // moves the root, with a warning
    // Stays in the old scene, so its counter must go with the load.
    GameObject::Create("doomed")->AddComponent<Counted>();
    engine::SceneManager::LoadScene("LifetimeNext");
    Step();
    // Two counters were alive before the load: the keeper's is left, the doomed object's is gone.
    EXPECT_EQ(liveCounters, 1);
    // Passing the child moved its whole tree, so root and child are both in the persistent scene
    // and the path "keeper/child" still resolves.
    EXPECT_EQ(keeper->scene(), engine::SceneManager::dontDestroyOnLoadScene());
    EXPECT_EQ(child->scene(), keeper->scene());
    EXPECT_NE(GameObject::Find("keeper/child"), nullptr);
    EXPECT_NE(GameObject::Find("inNext"), nullptr);
}

}  // namespace
