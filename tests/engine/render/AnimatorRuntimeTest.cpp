#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/render/AnimatorRuntime.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::AnimatorControllerBuilder;
using engine::AnimatorRuntime;

// A creature-like body: idle loops, "hatch" plays once and goes back to idle at its end, the "harvesting"
// bool switches to a looping harvest from any state.
std::shared_ptr<const engine::AnimatorController> Creature() {
    return AnimatorControllerBuilder("creature")
        .Trigger("hatch")
        .Bool("harvesting")
        .State("idle", 1.0f, true)
        .State("hatch", 0.5f)
        .Event(0.25f, "AnimEvt", "crack")
        .Event(0.5f, "AnimEvt", "hide")
        .State("harvest", 0.25f, true)
        .Event(0.0f, "AnimEvt", "chop")
        .OnTrigger("idle", "hatch", "hatch")
        .OnExitTime("hatch", "idle")
        .OnBool("", "harvest", "harvesting", true)
        .OnBool("harvest", "idle", "harvesting", false)
        .Build();
}

class AnimatorRuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        animator.SetController(Creature());
        animator.SetEventSink([this](const engine::AnimationEvent& e) {
            events.push_back(e.functionName + "(" + e.stringParameter + ")");
        });
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            animator.Update(dt);
    }
    std::string Current() const { return animator.GetCurrentAnimatorStateInfo(0).name; }

    AnimatorRuntime animator;
    std::vector<std::string> events;
};

TEST_F(AnimatorRuntimeTest, StateEndIsSeenWhenNormalisedTimePassesOne) {
    animator.Play("hatch", 0, 0);
    animator.SetBool("harvesting", false);
    std::vector<float> seen;
    // Read like a waiting routine: once per frame, until past 1.
    for (int frame = 0; frame < 10; ++frame) {
        engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
        ASSERT_TRUE(info.IsName("hatch"));
        seen.push_back(info.normalizedTime);
        if (info.normalizedTime > 1) break;
        // Stop before the exit-time transition could leave the state: read it first, then step.
        animator.Update(0.125f);
        if (!animator.GetCurrentAnimatorStateInfo(0).IsName("hatch")) break;
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    // The step that passes the end leaves by exit time into idle.
    EXPECT_EQ(Current(), "idle");
}

TEST_F(AnimatorRuntimeTest, NormalisedTimeCountsLoopsAndKeepsGrowingAfterTheEnd) {
    Frames(3, 0.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorRuntimeTest, EventsCallTheirMethodWithTheirTextOnce) {
    animator.Play("hatch");
    Frames(1, 0.125f);
    EXPECT_TRUE(events.empty());
    Frames(1, 0.125f);  // reaches 0.25
    EXPECT_EQ(events, (std::vector<std::string>{"AnimEvt(crack)"}));
    Frames(1, 0.125f);
    EXPECT_EQ(events.size(), 1u);
    Frames(1, 0.125f);  // reaches the end: its event fires before the state is left
    EXPECT_EQ(events, (std::vector<std::string>{"AnimEvt(crack)", "AnimEvt(hide)"}));
    EXPECT_EQ(Current(), "idle");
}

TEST_F(AnimatorRuntimeTest, LoopingStatesFireTheirEventsEveryCycle) {
    animator.SetBool("harvesting", true);
    Frames(1, 0.0625f);  // goes to harvest
    ASSERT_EQ(Current(), "harvest");
    Frames(1, 0.125f);  // from the entry: chop
    Frames(1, 0.5f);    // two more cycles start
    EXPECT_EQ(events, (std::vector<std::string>{"AnimEvt(chop)", "AnimEvt(chop)", "AnimEvt(chop)"}));
    animator.SetBool("harvesting", false);
    Frames(1, 0.0625f);
    EXPECT_EQ(Current(), "idle");
}

TEST_F(AnimatorRuntimeTest, TriggersWaitUntilUsedAndAreUsedOnce) {
    animator.SetBool("harvesting", true);
    Frames(1, 0.0625f);
    animator.SetTrigger("hatch");  // harvest has no hatch transition: the trigger waits
    Frames(2, 0.0625f);
    EXPECT_EQ(Current(), "harvest");
    animator.SetBool("harvesting", false);
    Frames(1, 0.0625f);
    EXPECT_EQ(Current(), "idle");
    Frames(1, 0.0625f);
    EXPECT_EQ(Current(), "hatch");
    Frames(1, 0.5f);
    EXPECT_EQ(Current(), "idle");
    Frames(2, 0.0625f);
    EXPECT_EQ(Current(), "idle");  // used up
}

TEST_F(AnimatorRuntimeTest, UnknownStatesAndParametersLogAndChangeNothing) {
    engine::LogCapture log;
    animator.Play("hatch");
    Frames(1, 0.125f);
    animator.Play("fly");
    EXPECT_TRUE(log.Contains("state \"fly\" not found"));
    EXPECT_EQ(Current(), "hatch");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator.SetTrigger("jump");
    animator.SetBool("swim", true);
    EXPECT_FALSE(animator.GetBool("swim"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(5).IsName("hatch"));
}

// Transitions are tried in order: one on an unknown parameter never holds, one to an unknown state logs and
// leaves its trigger set, the next that holds is taken; a bool from any state into the state playing does
// not restart it. Two animators of one controller keep their own parameters.
TEST(AnimatorRuntimeTransitionsTest, TheFirstTransitionThatCanBeTakenIsTaken) {
    auto controller = AnimatorControllerBuilder("ordered")
                          .Trigger("go")
                          .Bool("stay")
                          .State("idle", 1.0f, true)
                          .State("b", 1.0f, true)
                          .OnBool("idle", "b", "ghost", true)
                          .OnTrigger("idle", "nowhere", "go")
                          .OnTrigger("idle", "b", "go")
                          .OnBool("", "b", "stay", true)
                          .Build();
    AnimatorRuntime first, second;
    first.SetController(controller);
    second.SetController(controller);
    engine::LogCapture log;
    first.SetTrigger("go");
    first.Update(0.1f);
    second.Update(0.1f);
    EXPECT_TRUE(log.Contains("transition to unknown state \"nowhere\""));
    EXPECT_EQ(first.GetCurrentAnimatorStateInfo(0).name, "b");
    EXPECT_EQ(second.CurrentStateName(0), "idle");
    first.SetBool("stay", true);
    first.Update(0.5f);
    EXPECT_FLOAT_EQ(first.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);  // not restarted
    second.SetBool("stay", true);
    second.Update(0.1f);
    EXPECT_EQ(second.CurrentStateName(0), "b");
}

TEST(AnimatorRuntimeLayersTest, PlayFindsTheFirstLayerWithTheStateAndTracksWrite) {
    AnimationCurve grow = AnimationCurve::Linear(0, 0, 0.5f, 1);
    auto controller = AnimatorControllerBuilder("popup")
                          .State("closed", 1)
                          .State("popup_animator_show", 0.5f)
                          .Track(AnimatedProperty::Scale, grow)
                          .Track(AnimatedProperty::Alpha, grow, "dim")
                          .Layer("wings")
                          .State("flap", 1, true)
                          .Build();
    AnimatorRuntime animator;
    std::vector<std::string> writes;
    animator.SetTrackSink([&](const engine::AnimationTrack& track, float value) {
        writes.push_back((track.path.empty() ? "self" : track.path) + "=" + std::to_string(value));
    });
    animator.SetController(controller);
    ASSERT_EQ(animator.layerCount(), 2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("flap"));
    animator.Play("popup_animator_show");
    EXPECT_EQ(writes, (std::vector<std::string>{"self=0.000000", "dim=0.000000"}));
    writes.clear();
    animator.Update(0.25f);
    animator.Update(1.0f);  // held at the end
    EXPECT_EQ(writes,
              (std::vector<std::string>{"self=0.500000", "dim=0.500000", "self=1.000000", "dim=1.000000"}));
    animator.Play("popup_animator_show", 1);  // not on layer 1
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("flap"));
}

TEST(AnimatorControllerTest, RegistryKeepsControllersByName) {
    engine::AnimatorController::ClearRegistry();
    std::shared_ptr<const engine::AnimatorController> found;
    EXPECT_FALSE(engine::AnimatorController::TryGet("banner", found));
    AnimatorControllerBuilder("banner").State("ASLEEP", 2).Register();
    ASSERT_TRUE(engine::AnimatorController::TryGet("banner", found));
    EXPECT_NE(found->layers.at(0).FindState("ASLEEP"), nullptr);
    engine::AnimatorController::ClearRegistry();
}

}  // namespace
