/*
 * Checks that AnimationPlayer plays an animator state and calls back exactly once, whether the
 * state plays through, is cut short or cannot start. The fixture registers a small controller with
 * short states and puts an animator on a fresh object. The tests step simulated time past the 0.5
 * s state length and count the calls. The last one unloads a scene during the wait.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "framework/AnimationPlayer.h"
#include "framework/RoutineHost.h"
#include "framework/ShellFixture.h"

namespace {

using framework_testing::ShellFixture;

class AnimationPlayerTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::AnimatorControllerBuilder("TestBanner")
            .State("idle", 1.0f, true)
            .State("pop", 0.5f)
            .State("spin", 0.5f, true)
            .Register();
        object = engine::GameObject::Create("Banner");
        animator = object->AddComponent<engine::Animator>();
        animator->SetController("TestBanner");
    }
    engine::GameObject* object = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimationPlayerTest, CallsBackOnceAfterTheStatePlayedThrough) {
    // One state is registered with the extra true flag and one without; both must report after a
    // single pass of 0.5 s.
    for (const char* state : {"pop", "spin"}) {
        int calls = 0;
        AnimationPlayer::PlayAnimatorState(animator, state, [&calls] { ++calls; });
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(state)) << state;
        StepSeconds(0.45);
        EXPECT_EQ(calls, 0) << state;
        StepSeconds(0.1);
        EXPECT_EQ(calls, 1) << state;
        // Another second would fit two more passes of "spin", yet no further call may come.
        StepSeconds(1.0);
        EXPECT_EQ(calls, 1) << state;
    }
}

TEST_F(AnimationPlayerTest, CallsBackOnceWhenTheObjectIsDeactivatedFirst) {
    int calls = 0;
    AnimationPlayer::PlayAnimatorState(animator, "pop", [&calls] { ++calls; });
    Step(2);
    // Deactivation cuts the state off after two frames; the callback then comes early instead of
    // being lost.
    object->SetActive(false);
    Step();
    EXPECT_EQ(calls, 1);
    Step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationPlayerTest, InactiveAnimatorPlaysNothingAndCallsBackNextFrame) {
    object->SetActive(false);
    int calls = 0;
    AnimationPlayer::PlayAnimatorState(animator, "pop", [&calls] { ++calls; });
    // The callback waits for a frame even when nothing plays, so callers never get it from inside
    // the call.
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(AnimationPlayerTest, TypedCallbackGetsItsValue) {
    int got = 0;
    AnimationPlayer::PlayAnimatorState<int>(
        animator, "pop", [&got](int v) { got = v; }, 7);
    StepSeconds(0.6);
    EXPECT_EQ(got, 7);
}

TEST_F(AnimationPlayerTest, AnimatorTimeCountsLoops) {
    AnimationPlayer::PlayAnimatorState(animator, "spin");
    animator->Advance(0.75f);
    // "spin" lasts 0.5 s, so 0.75 shows that the time runs on past the first pass instead of
    // wrapping to 0.25.
    EXPECT_NEAR(AnimationPlayer::GetAnimatorTime(animator), 0.75f, 1e-4);
}

// The host outlives the scene that first asked for it, so waiting routines still call back.
TEST_F(AnimationPlayerTest, RoutinesSurviveTheSceneThatMadeTheHost) {
    engine::SceneManager::RegisterScene("Keeper", [](engine::Scene&) { engine::GameObject::Create("Keep"); });
    // Loading additively keeps the first scene loaded until it is unloaded below.
    engine::Scene* keeper = engine::SceneManager::LoadScene("Keeper", engine::LoadSceneMode::Additive);
    engine::GameObject* kept = keeper->FindRoot("Keep");
    auto* keptAnimator = kept->AddComponent<engine::Animator>();
    keptAnimator->SetController("TestBanner");
    // Asking for the host now makes sure it exists before the first scene goes.
    ASSERT_NE(RoutineHost::Instance(), nullptr);
    int calls = 0;
    AnimationPlayer::PlayAnimatorState(keptAnimator, "pop", [&calls] { ++calls; });
    // The animator lives in the other scene, so the unload puts just the waiting routine's host to
    // the test.
    engine::SceneManager::UnloadSceneAsync(scene_);
    Step();
    EXPECT_TRUE(RoutineHost::HasInstance());
    StepSeconds(0.6);
    EXPECT_EQ(calls, 1);
}

}  // namespace
