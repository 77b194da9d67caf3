/*
 * Checks coroutine routines: when each kind of wait resumes, and what ends a routine early. A
 * routine runs up to its first wait inside StartCoroutine, and later Steps resume it; the tests
 * note the frame number or append to a trace to see when. Wait lengths are checked against tables
 * of frame times, including clamped, scaled and paused time. The rest covers stopping by handle,
 * by deactivation and by destruction, nested routines, exceptions, and the order of the stages
 * within a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace {

using engine::GameObject;
using engine::Routine;

struct Host : engine::Component {
    std::vector<std::string> trace;
    int ticks = 0;
    // Stays -1 until a wait has ended; the stepping loops below use that as their condition.
    int resumedAtFrame = -1;

    Routine WaitSeconds(float s) {
        trace.push_back("before");
        co_await engine::WaitForSeconds{s};
        resumedAtFrame = engine::Time::frameCount();
    }
    Routine WaitRealtime(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        resumedAtFrame = engine::Time::frameCount();
    }
    // What the countdown wait returns: the time left when it ended, zero or below. A wait that
    // overshoots by 0.01 s leaves about -0.01.
    float left = 0;
    Routine Countdown(float s) {
        left = co_await engine::WaitCountdown{s};
        resumedAtFrame = engine::Time::frameCount();
    }
    Routine WaitFrame() {
        co_await engine::NextFrame{};
        resumedAtFrame = engine::Time::frameCount();
    }
    // Counts before it waits, so ticks is 1 right after the start and grows by one per frame in
    // which it is resumed.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
};

// One timing scenario: the frame times fed to the world, the kind and length of the wait, and the
// frame in which it should end.
struct DeltaCase {
    const char* name;
    std::vector<double> deltas;  // real seconds per frame, the last one repeats
    float timeScale;
    bool realtime;
    float seconds;
    int expectedFrame;  // -1: not resumed within 30 frames
};

class RoutineTest : public engine::testing::WorldFixture {
  public:
    Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
    // A fresh world at the case's time scale, with one host.
    Host* BeginCase(const DeltaCase& c) {
        TearDown();
        SetUp();
        engine::Time::SetTimeScale(c.timeScale);
        return MakeHost();
    }
    void StepCase(const DeltaCase& c, int frame) {
        // Frames past the end of the list reuse its last entry: with {5.0, 0.01}, frame 0 takes
        // 5.0 and all later ones 0.01. The list must not be empty.
        world().Step(c.deltas[std::min<std::size_t>(frame, c.deltas.size() - 1)]);
    }
};

TEST_F(RoutineTest, RunsUpToItsFirstWaitInsideTheStartCall) {
    Host* host = MakeHost();
    host->StartCoroutine(host->WaitSeconds(1));
    // No Step has run, so the trace line can only come from the start call.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, ResumesInTheExpectedFrame) {
    // The frame is the first whose summed time reaches the wait. At half scale a 0.1 s frame
    // counts as 0.05, so 0.2 s takes 4 frames. In the clamped case 17 short frames add 0.17 s, so
    // resuming at frame 18 means the 5 s frame counted for at least 0.33 s but less than 0.34 s.
    const DeltaCase cases[] = {
        {"steady 60 fps", {1.0 / 60}, 1, false, 0.2f, 12},
        {"steady 10 fps", {0.1}, 1, false, 0.2f, 2},
        {"one long frame", {0.25}, 1, false, 0.2f, 1},
        {"a huge frame is clamped", {5.0, 0.01}, 1, false, 0.5f, 18},
        {"uneven frames", {0.05, 0.05, 0.05, 0.04, 0.01}, 1, false, 0.2f, 5},
        {"half time scale", {0.1}, 0.5f, false, 0.2f, 4},
        {"paused time scale", {0.1}, 0, false, 0.2f, -1},
        {"real time ignores the scale", {0.1}, 0, true, 0.2f, 2},
        {"zero seconds waits one frame", {1.0 / 60}, 1, false, 0, 1},
    };
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = BeginCase(c);
        host->StartCoroutine(c.realtime ? host->WaitRealtime(c.seconds) : host->WaitSeconds(c.seconds));
        // The limit of 30 frames ends the paused case, where the wait never finishes and
        // resumedAtFrame stays -1.
        for (int frame = 0; frame < 30 && host->resumedAtFrame < 0; ++frame)
            StepCase(c, frame);
        EXPECT_EQ(host->resumedAtFrame, c.expectedFrame);
    }
}

// A countdown goes on at the frame, and with the remainder, of a routine subtracting each frame's scaled
// time itself.
TEST_F(RoutineTest, CountdownEndsLikeSubtractingEachFramesTime) {
    // Any expectedFrame other than -1 is a placeholder here. The wait of 5 s at 60 fps takes about
    // 300 frames, which is why the loop below allows 400.
    const DeltaCase cases[] = {
        // expectedFrame -1: never; otherwise the subtracting loop below gives it.
        {"steady 60 fps", {1.0 / 60}, 1, false, 5.0f, 0},
        {"uneven frames", {0.05, 0.05, 0.05, 0.04, 0.01, 0.03}, 1, false, 0.2f, 0},
        {"a huge frame is clamped", {5.0, 0.01}, 1, false, 0.5f, 0},
        {"half time scale", {0.1}, 0.5f, false, 0.2f, 0},
        {"paused time scale", {0.1}, 0, false, 0.2f, -1},
        {"nothing left waits one frame", {1.0 / 60}, 1, false, 0, 0},
    };
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = BeginCase(c);
        host->StartCoroutine(host->Countdown(c.seconds));
        // A float, like the host's own value, because the remainders are compared for exact
        // equality at the end. Subtracting in another type or order could round differently.
        float left = c.seconds;
        int expectedFrame = -1;
        for (int frame = 0; frame < 400 && host->resumedAtFrame < 0; ++frame) {
            StepCase(c, frame);
            // Done after the step, so deltaTime is that of the frame just run, already clamped and
            // scaled. A wait of zero seconds therefore ends in frame 1 with a negative remainder.
            left -= engine::Time::deltaTime();
            // Keeps the first frame that reaches zero. If the routine resumed late, the loop would
            // go on but this number would not move with it.
            if (expectedFrame < 0 && left <= 0.0f) expectedFrame = engine::Time::frameCount();
        }
        if (c.expectedFrame < 0) {
            EXPECT_EQ(host->resumedAtFrame, -1);
            continue;
        }
        EXPECT_EQ(host->resumedAtFrame, expectedFrame);
        EXPECT_EQ(host->left, left);
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAlsoWhenStartedDuringTheRoutinePass) {
    struct Starter : Host {
        Host* other = nullptr;
        Routine StartOtherLater() {
            co_await engine::NextFrame{};
            // The new ticker counts once at its start. If the pass already under way picked it up
            // as well, ticks would be 2 after the first Step.
            other->StartCoroutine(other->Ticker());  // started inside the routine pass of frame 1
        }
    };
    Starter* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->other = MakeHost();
    starter->StartCoroutine(starter->StartOtherLater());
    Step();
    EXPECT_EQ(starter->other->ticks, 1);  // its eager first step only
    Step();
    EXPECT_EQ(starter->other->ticks, 2);
    Step(3);
    EXPECT_EQ(starter->other->ticks, 5);
}

TEST_F(RoutineTest, DiesWithItsObjectButNotWithADisabledComponent) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Ticker());
    Step(2);
    // One tick from the start and one for each of the two frames.
    EXPECT_EQ(host->ticks, 3);
    host->SetEnabled(false);
    Step(2);
    // Disabling the component does not pause its routines: 3 + 2 = 5.
    EXPECT_EQ(host->ticks, 5);
    host->gameObject()->SetActive(false);
    Step(2);
    host->gameObject()->SetActive(true);
    Step(2);
    // Deactivation ended the routine for good. Neither the frames while inactive nor those after
    // reactivation add a tick.
    EXPECT_EQ(host->ticks, 5);

    engine::LogCapture log;
    host->gameObject()->SetActive(false);
    // Starting on an inactive object gives a handle that tests false and logs the reason.
    EXPECT_FALSE(host->StartCoroutine(host->Ticker()));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DeactivatingAParentStopsRoutinesBelowIt) {
    GameObject* parent = GameObject::Create("parent");
    Host* child = GameObject::Create("child", parent->transform())->AddComponent<Host>();
    child->StartCoroutine(child->Ticker());
    // Off and on again with no frame in between, so stopping must happen in the call itself. The
    // single tick is the one from the start.
    parent->SetActive(false);
    parent->SetActive(true);
    Step(3);
    EXPECT_EQ(child->ticks, 1);
}

// A local whose destructor counts, which shows that the frame of a suspended routine was destroyed
// and not just forgotten.
struct Guard {
    std::shared_ptr<int> counter;
    ~Guard() {
        if (counter) ++*counter;
    }
};

struct Suspended : engine::Component {
    // Shared with the guards and with the test, because the count is still read after the
    // component itself is gone.
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);
    bool ranPastWait = false;

    Routine Inner() {
        Guard g{destroyed};
        // Far longer than the test runs, so the routine is still suspended here when it is
        // stopped.
        co_await engine::WaitForSeconds{100};
        ranPastWait = true;
    }
    Routine Outer() {
        Guard g{destroyed};
        // Leaves two frames suspended at once, Outer waiting for Inner, each with its own guard.
        co_await Inner();
        ranPastWait = true;
    }
};

TEST_F(RoutineTest, StoppingDestroysTheSuspendedFramesAndTheirLocals) {
    struct Stopper {
        const char* name;
        void (*stop)(Suspended&, engine::RoutineHandle);
    };
    const Stopper stoppers[] = {
        {"by handle", [](Suspended& s, engine::RoutineHandle h) { s.StopCoroutine(h); }},
        {"stop all", [](Suspended& s, engine::RoutineHandle) { s.StopAllCoroutines(); }},
        {"object destroyed", [](Suspended& s, engine::RoutineHandle) { engine::Destroy(s.gameObject()); }},
        {"object deactivated", [](Suspended& s, engine::RoutineHandle) { s.gameObject()->SetActive(false); }},
    };
    for (const Stopper& stopper : stoppers) {
        SCOPED_TRACE(stopper.name);
        Suspended* s = GameObject::Create("s")->AddComponent<Suspended>();
        // A copy taken before stopping, since the "object destroyed" case ends the component that
        // s points to.
        std::shared_ptr<int> destroyed = s->destroyed;
        engine::RoutineHandle h = s->StartCoroutine(s->Outer());
        Step();
        ASSERT_TRUE(world().routines().IsRunning(h));
        stopper.stop(*s, h);
        // Checked before the next Step: all four ways of stopping take effect at once for
        // IsRunning.
        EXPECT_FALSE(world().routines().IsRunning(h));
        Step();
        EXPECT_EQ(*destroyed, 2);  // inner and outer locals
    }
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    struct SelfDestruct : engine::Component {
        // Points to a vector in the test, so the lines can still be read after the component has
        // been destroyed.
        std::vector<std::string>* trace = nullptr;
        Routine Run() {
            co_await engine::NextFrame{};
            trace->push_back("destroying");
            // The routine destroys its own owner while it is running. It is not cut off in the
            // middle: it goes on to its next wait and is not resumed from there.
            engine::Destroy(gameObject());
            trace->push_back("same step goes on to its wait");
            co_await engine::NextFrame{};
            trace->push_back("never");
        }
    };
    std::vector<std::string> trace;
    SelfDestruct* s = GameObject::Create("s")->AddComponent<SelfDestruct>();
    s->trace = &trace;
    engine::Ref<SelfDestruct> ref(s);
    s->StartCoroutine(s->Run());
    Step(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace, (std::vector<std::string>{"destroying", "same step goes on to its wait"}));
}

TEST_F(RoutineTest, ChildRoutineRunsFirstAndTheParentGoesOnWhenItEnds) {
    struct Nest : engine::Component {
        std::vector<std::string> trace;
        Routine Child(int frames) {
            trace.push_back("child start");
            for (int i = 0; i < frames; ++i)
                co_await engine::NextFrame{};
            trace.push_back("child end");
        }
        Routine Parent() {
            trace.push_back("parent start");
            // The child starts within the same call, so both start lines appear before any Step.
            // When it ends in frame 2, the parent goes on in that same frame and not one later.
            co_await Child(2);
            trace.push_back("parent after child " + std::to_string(engine::Time::frameCount()));
        }
    };
    Nest* n = GameObject::Create("n")->AddComponent<Nest>();
    n->StartCoroutine(n->Parent());
    EXPECT_EQ(n->trace, (std::vector<std::string>{"parent start", "child start"}));
    Step(3);
    EXPECT_EQ(n->trace,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent after child 2"}));
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    struct Thrower : Host {
        Routine Throw() {
            co_await engine::NextFrame{};
            // Leaves the routine during a resume. The runner logs the message and drops this
            // routine alone.
            throw std::runtime_error("broken step");
        }
    };
    Thrower* t = GameObject::Create("t")->AddComponent<Thrower>();
    engine::LogCapture log;
    engine::RoutineHandle bad = t->StartCoroutine(t->Throw());
    t->StartCoroutine(t->Ticker());
    Step(3);
    EXPECT_TRUE(log.Contains("broken step"));
    EXPECT_FALSE(world().routines().IsRunning(bad));
    // One tick from the start and three from the frames: the ticker on the same component missed
    // none.
    EXPECT_EQ(t->ticks, 4);
}

TEST_F(RoutineTest, PredicateEndOfFrameAndFixedWaits) {
    struct Waits : engine::Component {
        bool flag = false;
        std::vector<std::string> trace;
        Routine Until() {
            // The predicate is asked again as frames pass. The flag is set after frame 2, so this
            // wait ends in frame 3; it is cleared after that, so the opposite wait ends in frame
            // 4.
            engine::WaitUntil until{[this] { return flag; }};
            co_await until;
            trace.push_back("until " + std::to_string(engine::Time::frameCount()));
            engine::WaitWhile whileFlag{[this] { return flag; }};
            co_await whileFlag;
            trace.push_back("while " + std::to_string(engine::Time::frameCount()));
        }
        Routine EndOfFrame() {
            co_await engine::WaitForEndOfFrame{};
            trace.push_back("end of frame " + std::to_string(engine::Time::frameCount()));
        }
        Routine Fixed() {
            co_await engine::WaitForFixedUpdate{};
            trace.push_back("fixed " + std::to_string(engine::Time::frameCount()));
        }
    };
    Waits* w = GameObject::Create("w")->AddComponent<Waits>();
    w->StartCoroutine(w->Until());
    Step(2);
    w->flag = true;
    Step();
    w->flag = false;
    Step();
    // Adds a line in each frame from here on, which serves as a marker for the render stage. In
    // frame 5 it lands before the end-of-frame line, in frame 6 after the fixed one.
    world().AddStageCallback(engine::FrameStage::Render, [w] { w->trace.push_back("render"); });
    w->StartCoroutine(w->EndOfFrame());
    Step();
    w->StartCoroutine(w->Fixed());  // frame 6 reaches 0.1 s, the fifth fixed step of 0.02 s
    Step(2);
    // The last two "render" lines belong to frames 6 and 7. The fixed wait resumes once, so frame
    // 7 adds nothing but its render line.
    EXPECT_EQ(w->trace, (std::vector<std::string>{"until 3", "while 4", "render", "end of frame 5", "fixed 6",
                                                  "render", "render"}));
}

}  // namespace
