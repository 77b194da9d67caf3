/*
 * Checks how an Animator plays a controller on a game object. The fixture registers one
 * controller, "skin", whose "sleep" trigger leads from the idle state to a half-second sleep state
 * carrying timed events and two curves. The tests add an Animator, pick the controller by name,
 * set triggers and step the world so that transitions, events and curves take effect. Results are
 * read from the state info, the texts a probe component received, and the transforms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/WorldFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorControllerBuilder.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Animator;
using engine::GameObject;

// Stands for a creature skin: "AnimEvt" with a text.
class SkinProbe : public engine::Component {
  public:
    void AnimEvt(std::string evtType) { received.push_back(evtType); }
    std::vector<std::string> received;
};

class AnimatorTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Binds the event name to the probe's method. The other event in the controller,
        // "NoSuchMethod", gets no such binding, so it must pass without adding to the probe's
        // list.
        engine::RegisterMessage<SkinProbe>("AnimEvt", &SkinProbe::AnimEvt);
        engine::AnimatorControllerBuilder("skin")
            .Trigger("sleep")
            .State("idle", 1, true)
            .State("sleep", 0.5f)
            .Event(0.25f, "AnimEvt", "hide")
            .Event(0.3f, "NoSuchMethod", "ignored")
            .Track(AnimatedProperty::Scale, AnimationCurve::Linear(0, 1, 0.5f, 0))
            .Track(AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 0.5f, 2), "eyes")
            .OnTrigger("idle", "sleep", "sleep")
            .Register();
    }
    void TearDown() override {
        // The registry is static, so "skin" would otherwise stay registered for the next test.
        engine::AnimatorController::ClearRegistry();
        WorldFixture::TearDown();
    }
};

TEST_F(AnimatorTest, EventCallsItsMethodWithItsTextAndTracksMoveTheObject) {
    GameObject* skin = GameObject::Create("skin");
    GameObject* eyes = GameObject::Create("eyes", skin->transform());
    auto* probe = skin->AddComponent<SkinProbe>();
    auto* animator = skin->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("skin"));
    Step(1);
    animator->SetTrigger("sleep");
    Step(1);  // the transition is taken at the end of this frame's step
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("sleep"));
    StepSeconds(0.2);
    // About 0.2 s into the state, just short of the event at 0.25 s; the next 0.1 s carries the
    // time past it.
    EXPECT_TRUE(probe->received.empty());
    StepSeconds(0.1);
    EXPECT_EQ(probe->received, (std::vector<std::string>{"hide"}));
    StepSeconds(0.5);
    // By now about 0.8 s have passed in a 0.5 s state: the event has not fired again,
    // normalizedTime is above 1, and both curves hold their end values, 0 and 2.
    EXPECT_EQ(probe->received.size(), 1u);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_FLOAT_EQ(skin->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(eyes->transform()->localPosition().y, 2);
}

TEST_F(AnimatorTest, UnknownControllerLogsAndLeavesTheAnimatorEmpty) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("banner");
    auto* animator = go->AddComponent<Animator>();
    EXPECT_FALSE(animator->SetController("nothing"));
    EXPECT_TRUE(log.Contains("no controller \"nothing\""));
    // Playing and stepping with no controller must do nothing, and layer 0 can still be asked for
    // its state.
    animator->Play("ASLEEP");
    Step(2);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("ASLEEP"));
}

TEST_F(AnimatorTest, ReactivatedObjectStartsAgainFromTheDefaultState) {
    GameObject* skin = GameObject::Create("skin");
    auto* animator = skin->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("skin"));
    animator->SetTrigger("sleep");
    Step(2);
    ASSERT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "sleep");
    // A trigger left set while hidden does not survive either.
    animator->SetTrigger("sleep");
    skin->SetActive(false);
    skin->SetActive(true);
    // Idle is reported at once, with no step in between. The two steps after it would show "sleep"
    // if the trigger had survived.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "idle");
    Step(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "idle");
    // The first activation keeps what was set before it.
    GameObject* late = GameObject::Create("late");
    // Switched off before the Animator is added, so the SetActive(true) below is that component's
    // first activation.
    late->SetActive(false);
    auto* lateAnimator = late->AddComponent<Animator>();
    ASSERT_TRUE(lateAnimator->SetController("skin"));
    lateAnimator->SetTrigger("sleep");
    late->SetActive(true);
    Step(2);
    EXPECT_EQ(lateAnimator->GetCurrentAnimatorStateInfo(0).name, "sleep");
}

}  // namespace
