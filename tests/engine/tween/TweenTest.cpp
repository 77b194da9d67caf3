/*
 * Checks single tweens through the shared TweenManager: when they read their start value, how
 * delays, loops and eases shape progress, and what happens when they complete or are killed. Time
 * moves only when a test calls Frames, so each expected value follows from the sum of the steps
 * given. The tests also cover targets, integer rounding, delayed calls and empty handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/AnimationCurve.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueTween.h"

namespace {

using engine::DOTween;
using engine::DOVirtual;
using engine::Ease;
using engine::Tween;
using engine::TweenManager;

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { TweenManager::Instance().Clear(); }
    // Setters and callbacks here hold references to locals of the test body, so no tween may
    // remain for the next test to run.
    void TearDown() override { TweenManager::Instance().Clear(); }

    // Passing scaled and unscaled time separately lets a test freeze one while the other goes on.
    void Frames(int count, float dt, float unscaledDt) {
        for (int i = 0; i < count; ++i)
            TweenManager::Instance().Update(dt, unscaledDt);
    }
    void Frames(int count, float dt) { Frames(count, dt, dt); }

    Tween FloatTween(float& value, float end, float duration) {
        return DOTween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
    // The int getter is what makes this an integer tween, which rounds each value it writes.
    Tween IntTween(int& value, int end, float duration) {
        return DOTween::To([&value] { return value; }, [&value](int v) { value = v; }, end, duration);
    }
};

TEST_F(TweenTest, ReadsTheStartWhenItFirstRunsAndEndsExactlyOnce) {
    float value = 0;
    int completions = 0;
    int updates = 0;
    Tween t = FloatTween(value, 10, 1).SetEase(Ease::Linear);
    t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    value = 2;  // changed before the first frame: the tween starts from here
    // From 2 to 10 is a distance of 8, so a quarter of the way gives 2 + 2 = 4.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 4);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_TRUE(t.IsActive());
    Frames(1, 0.5f);  // overshoots the end: the end value is written exactly
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    // Four frames have run, and the last one, which also completes the tween, counts as an update.
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());
    Frames(3, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 4);
}

TEST_F(TweenTest, DelayLeftoverRunsInTheSameFrame) {
    float value = 0;
    // The frames end at 0.125 and 0.375 s. The second one uses up the delay of 0.25 and hands the
    // remaining 0.125 to the tween, a quarter of its 0.5 s.
    FloatTween(value, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(value, 0);
    Frames(1, 0.25f);  // 0.125 s past the delay
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, YoyoLoopsRunBackAndRestartLoopsBeginAgain) {
    float yoyo = 0;
    float restart = 0;
    FloatTween(yoyo, 1, 1).SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    FloatTween(restart, 1, 1).SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Restart);
    // After 1.5 s both are halfway through their second loop: yoyo on its way back to 0, restart
    // on its way up to 1 again.
    Frames(3, 0.5f);
    EXPECT_FLOAT_EQ(yoyo, 0.5f);
    EXPECT_FLOAT_EQ(restart, 0.5f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(yoyo, 0.25f);
    EXPECT_FLOAT_EQ(restart, 0.75f);
    Frames(1, 0.25f);
    // A yoyo with an even number of loops finishes at its start value, while the restarting tween
    // finishes at its end value.
    EXPECT_FLOAT_EQ(yoyo, 0);
    EXPECT_FLOAT_EQ(restart, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, CurveEaseIsReadOverTheWholeCurve) {
    float value = 0;
    // A curve over 2 s that reaches 1 at its middle and goes back to 0.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    curve.AddKey(engine::Keyframe{2, 0, -1, -1});
    // The curve's 2 s are stretched over the tween's 0.5 s, so 0.25 s reads the curve at 1, where
    // it is 1. At the end the curve is back at 0, so the tween finishes on its start value and not
    // on 4.
    FloatTween(value, 4, 0.5f).SetEase(curve);
    Frames(1, 0.25f);
    EXPECT_NEAR(value, 4, 1e-5);
    Frames(1, 0.25f);
    EXPECT_NEAR(value, 0, 1e-5);
}

TEST_F(TweenTest, KilledTweenNeverCompletes) {
    struct Case {
        const char* name;
        bool killInsideUpdate;
    };
    for (Case c : {Case{"killed between frames", false}, Case{"killed by its own last update", true}}) {
        TweenManager::Instance().Clear();
        float value = 0;
        bool completed = false;
        bool killedCallback = false;
        Tween t = FloatTween(value, 1, 0.5f).SetEase(Ease::Linear);
        t.OnComplete([&] { completed = true; }).OnKill([&] { killedCallback = true; });
        if (c.killInsideUpdate) {
            // The lambda holds its own copy of the handle. The value reaches 1 in the second
            // frame, and a kill from that frame's update callback must still prevent the
            // completion.
            t.OnUpdate([&value, t]() mutable {
                if (value >= 1) t.Kill();
            });
            Frames(3, 0.25f);
        } else {
            Frames(1, 0.25f);
            t.Kill();
            Frames(3, 0.25f);
            EXPECT_FLOAT_EQ(value, 0.5f) << c.name;  // stays where it stood
        }
        EXPECT_FALSE(completed) << c.name;
        EXPECT_TRUE(killedCallback) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    float value = 0;
    bool completed = false;
    Tween t = FloatTween(value, 3, 1).OnComplete([&] { completed = true; });
    Frames(1, 0.25f);
    // The tween is a quarter through; this kill writes the end value and fires OnComplete, and the
    // handle reports completion afterwards.
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, TweenOfADeadTargetNeverWrites) {
    bool alive = true;
    int writes = 0;
    int marker = 0;
    float value = 0;
    // The address of marker serves as the target's identity, and the function tells whether the
    // target still lives.
    engine::TweenTarget target{&marker, [&alive] { return alive; }};
    Tween lone = DOTween::To([&] { return value; },
                             [&](float v) {
                                 value = v;
                                 ++writes;
                             },
                             1.0f, 1.0f)
                     .SetTarget(target);
    // The same target inside a sequence that is not bound to it.
    Tween inner = DOTween::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).SetTarget(target);
    // The sequence has no target of its own, so the check must be made for the tween inside it.
    DOTween::Sequence().Append(inner);
    Frames(1, 0.25f);
    // One write from each of the two tweens.
    EXPECT_EQ(writes, 2);
    alive = false;
    Frames(4, 0.25f);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(lone.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, KillByTargetKillsOnlyItsTweens) {
    int a = 0;
    int b = 0;
    float x = 0;
    float y = 0;
    // The target has an address but no function to tell whether it is alive; the address alone is
    // enough to find the tween.
    FloatTween(x, 1, 1).SetTarget({&a, {}});
    Tween other = FloatTween(y, 1, 1).SetTarget({&b, {}});
    EXPECT_TRUE(DOTween::IsTweening(&a));
    // Kill returns how many tweens it ended.
    EXPECT_EQ(DOTween::Kill(&a), 1);
    EXPECT_FALSE(DOTween::IsTweening(&a));
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_GT(y, 0);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, TweensMadeDuringAPassWaitForTheNextPass) {
    float first = 0;
    float second = 0;
    FloatTween(first, 1, 0.25f).OnComplete([&] { FloatTween(second, 1, 0.5f).SetEase(Ease::Linear); });
    // The first tween ends in this pass and its callback creates the second, which must not also
    // use this pass's time.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(first, 1);
    EXPECT_FLOAT_EQ(second, 0);
    Frames(1, 0.25f);
    // 0.25 s of the 0.5 s have run, counted from this pass.
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, IntegerTweenRetargetedGoesOnFromTheValueShown) {
    int shown = 0;
    Tween t = IntTween(shown, 100, 1).SetEase(Ease::Linear);
    Frames(2, 0.25f);
    EXPECT_EQ(shown, 50);
    // The old tween is ended first, as both would otherwise write to shown.
    t.Kill();
    t = IntTween(shown, 0, 1).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    EXPECT_EQ(shown, 38);  // 50 - 12.5 = 37.5, a tie, to even
    Frames(3, 0.25f);
    EXPECT_EQ(shown, 0);
}

TEST_F(TweenTest, IntegerTweensRoundTiesToEven) {
    struct Case {
        int start;
        int end;
        float fraction;
        int expected;
    };
    // From 0 to 2 at 0.25 is 0.5, which goes to 0; from 0 to 6 at 0.25 is 1.5, which goes to 2;
    // from 0 to 10 at 0.25 is 2.5, which also goes to 2. Rounding halves upwards would give 1 and
    // 3 for the first and the last. Negative values follow the same rule: -1.5 goes to -2.
    for (Case c : {Case{0, 2, 0.25f, 0}, Case{0, 2, 0.75f, 2}, Case{0, 10, 0.25f, 2}, Case{0, 6, 0.25f, 2},
                   Case{0, -2, 0.75f, -2}, Case{0, -2, 0.25f, 0}, Case{0, 3, 0.5f, 2}, Case{1, 2, 0.5f, 2},
                   Case{0, 10, 0.3f, 3}}) {
        EXPECT_EQ(engine::TweenLerp(c.start, c.end, c.fraction), c.expected)
            << c.start << " to " << c.end << " at " << c.fraction;
    }
    // The same rule seen through a running tween: 0.5 is shown as 0 after the first frame.
    int shown = 0;
    IntTween(shown, 2, 1).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    EXPECT_EQ(shown, 0);
    Frames(2, 0.25f);
    EXPECT_EQ(shown, 2);
}

TEST_F(TweenTest, DelayedCallIgnoringTheTimeScaleFiresAtTimeScaleZero) {
    bool unscaledFired = false;
    bool scaledFired = false;
    DOVirtual::DelayedCall(
        0.5f, [&] { unscaledFired = true; }, true);
    // Without the last argument the call counts scaled time, which stays at zero in all of these
    // frames.
    DOVirtual::DelayedCall(0.5f, [&] { scaledFired = true; });
    Frames(1, 0.0f, 0.25f);
    EXPECT_FALSE(unscaledFired);
    Frames(1, 0.0f, 0.25f);
    EXPECT_TRUE(unscaledFired);
    // Ten more frames pass 2.5 s of unscaled time, and the scaled call must still be waiting.
    Frames(10, 0.0f, 0.25f);
    EXPECT_FALSE(scaledFired);
}

TEST_F(TweenTest, DelayedCallOfZeroFiresOnTheNextPassAndCanBeKilled) {
    int fired = 0;
    DOVirtual::DelayedCall(0, [&] { ++fired; });
    // Adding 100 tells a wrong firing of this call apart from a repeat of the first one.
    Tween killed = DOVirtual::DelayedCall(0.25f, [&] { fired += 100; });
    // A delay of zero does not run the callback inside DelayedCall itself.
    EXPECT_EQ(fired, 0);
    Frames(1, 0.125f);
    EXPECT_EQ(fired, 1);
    killed.Kill();
    // These frames go well past the 0.25 s at which the killed call was due.
    Frames(4, 0.125f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, GetterTypeDecidesBetweenIntegerAndFloatTweens) {
    float value = 0;
    // The end value is the int 1 while the getter returns a float.
    DOTween::To([&value] { return value; }, [&value](float v) { value = v; }, 1, 1.0f).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);  // not rounded: an integer end still makes a float tween
}

TEST_F(TweenTest, VirtualFloatRunsItsCallback) {
    std::vector<float> seen;
    DOVirtual::Float(2, 4, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Frames(3, 0.25f);
    // The first call comes after a step of 0.25 s, with 3; the start value 2 is never reported,
    // and the third frame adds nothing after the end.
    EXPECT_EQ(seen, (std::vector<float>{3, 4}));
}

TEST_F(TweenTest, EmptyHandlesDoNothing) {
    // A handle made without a tween accepts the whole chain of setters, so callers may hold one
    // before any tween exists.
    Tween empty;
    empty.SetEase(Ease::OutBack).SetDelay(1).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FLOAT_EQ(empty.Duration(), 0);
    engine::Sequence none;
    none.Append(empty).AppendInterval(1);
    EXPECT_FALSE(none.IsActive());
}

}  // namespace
