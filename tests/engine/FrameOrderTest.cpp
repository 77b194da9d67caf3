/*
 * Pins down the order of work inside one frame and what happens when that work changes the lists
 * being walked. Components, routines, stage callbacks and queued work append a word to the shared
 * order list, and each test compares it with the expected sequence. The rule behind most cases is
 * that additions made during a pass wait for the next frame, while removals count at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace {

using engine::FrameStage;
using engine::GameObject;

// Shared by all tests here, so it has to be empty before each one; the fixture's SetUp sees to
// that.
std::vector<std::string> order;

struct Staged : engine::Component {
    void Start() override { order.push_back("start"); }
    void FixedUpdate() override { order.push_back("fixed"); }
    void Update() override { order.push_back("update"); }
    void LateUpdate() override { order.push_back("late"); }
    void OnDestroy() override { order.push_back("destroyed"); }
    // Never ends by itself: it is suspended at NextFrame between frames and has to be freed with
    // its component.
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            order.push_back("routine");
        }
    }
};

class FrameOrderTest : public engine::testing::WorldFixture {
  public:
    void SetUp() override {
        WorldFixture::SetUp();
        order.clear();
    }
};

TEST_F(FrameOrderTest, OneFrameRunsItsStagesInOrder) {
    Staged* s = GameObject::Create("s")->AddComponent<Staged>();
    // The loop is already waiting at its NextFrame when the first frame begins, so "routine" shows
    // up in that frame.
    s->StartCoroutine(s->Loop());
    for (FrameStage stage : {FrameStage::Input, FrameStage::Tweens, FrameStage::LateUpdate,
                             FrameStage::Render, FrameStage::EndOfFrame})
        world().AddStageCallback(
            stage, [stage] { order.push_back("stage" + std::to_string(static_cast<int>(stage))); });
    engine::MainThreadQueue::Post([] { order.push_back("queued"); });
    // 0.02 s is exactly one fixed step, so "fixed" appears once.
    world().Step(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"stage1", "start", "fixed", "update", "routine", "queued",
                                               "stage2", "late", "stage4", "stage8", "stage16"}));
}

TEST_F(FrameOrderTest, StageCallbacksAddedOrRemovedDuringAPass) {
    int later = 0;
    int selfToken = 0;
    // Registered for two stages of the same frame. It removes itself in the first, so the Render
    // pass must not call it again, and its neighbour "adder" must not be skipped. The token is
    // captured by reference because it is assigned after the lambda is made.
    selfToken = world().AddStageCallback(FrameStage::Tweens | FrameStage::Render, [&] {
        order.push_back("self");
        world().RemoveStageCallback(selfToken);
    });
    world().AddStageCallback(FrameStage::Tweens, [&] {
        order.push_back("adder");
        // 0 means not added yet; without this check each frame would add one more callback.
        if (later == 0)
            later = world().AddStageCallback(FrameStage::Tweens, [&] { order.push_back("added"); });
    });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"self", "adder"}));
    order.clear();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"adder", "added"}));
}

TEST_F(FrameOrderTest, WorkPostedDuringAFrameRunsInTheNextOne) {
    struct Poster : engine::Component {
        const char* when = "";
        // -1 until the work is posted, 0 while it waits, then the number of the frame in which it
        // ran.
        int ranAt = -1;
        void Post(const char* now) {
            // Compares the text and not the pointers, and lets each Poster post a single time.
            if (std::string(when) != now || ranAt != -1) return;
            ranAt = 0;
            engine::MainThreadQueue::Post([this] { ranAt = engine::Time::frameCount(); });
        }
        void Update() override { Post("update"); }
        void LateUpdate() override { Post("late update"); }
        engine::Routine Once() {
            co_await engine::NextFrame{};
            Post("routine");
        }
    };
    for (const char* when : {"input stage", "update", "routine", "late update"}) {
        SCOPED_TRACE(when);
        // A fresh world for each case, so that the frame count starts over and the work is
        // expected in frame 2.
        TearDown();
        SetUp();
        Poster* p = GameObject::Create("p")->AddComponent<Poster>();
        p->when = when;
        p->StartCoroutine(p->Once());
        world().AddStageCallback(FrameStage::Input, [p] { p->Post("input stage"); });
        Step();  // frame 1 posts
        // The input stage, updates and routines all come before the queue's turn in the frame, yet
        // their work must still be waiting here. Draining the queue until it is empty would have
        // run it in frame 1.
        EXPECT_EQ(p->ranAt, 0);
        Step();
        EXPECT_EQ(p->ranAt, 2);
    }

    // Work posted between frames (a worker finishing) runs in the next one.
    int ranAt = -1;
    engine::MainThreadQueue::Post([&] { ranAt = engine::Time::frameCount(); });
    Step();
    EXPECT_EQ(ranAt, engine::Time::frameCount());
}

// Changes made to the update list from inside a pass and between frames, seen over two frames.
TEST_F(FrameOrderTest, UpdatePassKeepsRegistrationOrderThroughChanges) {
    struct Named : engine::Component {
        std::string id;
        std::function<void()> once;
        void Update() override {
            order.push_back(id);
            // The function is taken out before it is called, so it runs in frame 1 and not again
            // in frame 2.
            if (once) std::exchange(once, nullptr)();
        }
    };
    struct Three {
        Named *a, *b, *c;
    };
    struct Case {
        const char* name;
        std::function<void(Three&)> duringFirst;    // from a's update in frame 1
        std::function<void(Three&)> betweenFrames;  // after frame 1
        std::vector<std::string> expected;          // frames 1 and 2, "|" between them
    };
    // Creates an object with one Named component; the order of the calls is the order of
    // registration.
    auto add = [](const char* id) {
        auto* n = GameObject::Create(id)->AddComponent<Named>();
        n->id = id;
        return n;
    };
    // A component disabled, deactivated or destroyed before its turn is skipped in the same pass.
    // One that comes back keeps its old place and does not move to the end, while a new one first
    // runs in the next frame.
    const Case cases[] = {
        {"disabled later in the pass",
         [](Three& t) { t.b->SetEnabled(false); },
         nullptr,
         {"a", "c", "|", "a", "c"}},
        {"disabled and enabled again in the pass",
         [](Three& t) {
             // Off and on again before b's turn comes: it must run once, neither lost nor doubled.
             t.b->SetEnabled(false);
             t.b->SetEnabled(true);
         },
         nullptr,
         {"a", "b", "c", "|", "a", "b", "c"}},
        {"its object destroyed in the pass",
         [](Three& t) { engine::Object::Destroy(t.b->gameObject()); },
         nullptr,
         {"a", "c", "|", "a", "c"}},
        {"its object deactivated in the pass",
         [](Three& t) { t.c->gameObject()->SetActive(false); },
         nullptr,
         {"a", "b", "|", "a", "b"}},
        {"added in the pass",
         [&add](Three&) { add("d"); },
         nullptr,
         {"a", "b", "c", "|", "a", "b", "c", "d"}},
        {"enabled again a frame later",
         [](Three& t) { t.a->SetEnabled(false); },
         [](Three& t) { t.a->SetEnabled(true); },
         {"a", "b", "c", "|", "a", "b", "c"}},
        {"reactivated a frame later",
         [](Three& t) { t.b->gameObject()->SetActive(false); },
         [](Three& t) { t.b->gameObject()->SetActive(true); },
         {"a", "c", "|", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Braces evaluate their items from left to right, which fixes the registration order as a,
        // b, c.
        Three t{add("a"), add("b"), add("c")};
        // Just a carries a change, so it happens after a has run and before b and c.
        t.a->once = [&t, &c] { c.duringFirst(t); };
        Step();
        order.push_back("|");
        if (c.betweenFrames) c.betweenFrames(t);
        Step();
        EXPECT_EQ(order, c.expected);
    }
}

TEST_F(FrameOrderTest, TeardownRunsDestroyHooksAndFreesRoutines) {
    Staged* s = GameObject::Create("s")->AddComponent<Staged>();
    s->StartCoroutine(s->Loop());
    Step();
    // Drops the words of the first frame, so that what follows comes from the teardown alone.
    order.clear();
    TearDown();
    // The destroy hook runs, and the suspended loop is freed without being resumed, or "routine"
    // would appear too.
    EXPECT_EQ(order, (std::vector<std::string>{"destroyed"}));
    // The framework calls TearDown once more after the test, so it needs a world to take down.
    SetUp();
}

}  // namespace
