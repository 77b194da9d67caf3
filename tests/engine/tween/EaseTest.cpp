/*
 * Checks the easing functions against a table of known points and checks the lookup between eases
 * and their names. Each table row becomes a test of its own that passes its fields to EvaluateEase
 * and compares the result. The name tests go from ease to name and back, and then try a name that
 * does not exist.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// One point on a curve: time and duration share a unit, and expected is the eased fraction, which
// may leave the range 0 to 1 for Back and Elastic.
struct EaseCase {
    Ease ease;
    float amplitude;
    float period;
    float duration;
    float time;
    float expected;
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTableTest, GivesThePenner) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(engine::EvaluateEase(c.ease, c.time, c.duration, c.amplitude, c.period), c.expected, 1e-5)
        << engine::EaseName(c.ease) << " at " << c.time << " of " << c.duration;
}

constexpr float kS = engine::kDefaultEaseAmplitude;

// OutQuad at 1.5 of 2 has progress 0.75, giving 1 - 0.25 * 0.25 = 0.9375. The elastic period is
// measured in time, not as a share of the duration: 0.25 of 1 and 0.15 of 0.6 are both a quarter
// of the way, yet give 0.9116 and 1.1768, because the wave is at a different phase.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseTableTest,
    ::testing::Values(
        // Every ease starts at 0 and ends at 1.
        EaseCase{Ease::Linear, kS, 0, 1, 0, 0}, EaseCase{Ease::Linear, kS, 0, 1, 0.25f, 0.25f},
        EaseCase{Ease::Linear, kS, 0, 1, 1, 1}, EaseCase{Ease::InQuad, kS, 0, 1, 0.25f, 0.0625f},
        EaseCase{Ease::InQuad, kS, 0, 1, 0.75f, 0.5625f}, EaseCase{Ease::OutQuad, kS, 0, 1, 0.25f, 0.4375f},
        EaseCase{Ease::OutQuad, kS, 0, 1, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, kS, 0, 2, 1.5f, 0.9375f},
        EaseCase{Ease::InOutQuad, kS, 0, 1, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, kS, 0, 1, 0.75f, 0.875f}, EaseCase{Ease::InCubic, kS, 0, 1, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, kS, 0, 1, 0.25f, 0.578125f},
        EaseCase{Ease::InOutCubic, kS, 0, 1, 0.25f, 0.0625f},
        EaseCase{Ease::InOutCubic, kS, 0, 1, 0.75f, 0.9375f},
        EaseCase{Ease::InQuart, kS, 0, 1, 0.75f, 0.31640625f},
        EaseCase{Ease::OutQuart, kS, 0, 1, 0.25f, 0.68359375f},
        EaseCase{Ease::InOutQuart, kS, 0, 1, 0.25f, 0.03125f},
        EaseCase{Ease::InOutQuart, kS, 0, 1, 0.75f, 0.96875f},
        EaseCase{Ease::InBack, kS, 0, 1, 0.25f, -0.064137f},
        EaseCase{Ease::OutBack, kS, 0, 1, 0.25f, 0.817410f},
        EaseCase{Ease::OutBack, kS, 0, 1, 0.5f, 1.0876975f}, EaseCase{Ease::OutBack, kS, 0, 1, 1, 1},
        // Elastic with amplitude 1 and a period of 0.3 s, over one second and over the popups' 0.6 s.
        EaseCase{Ease::OutElastic, 1, 0.3f, 1, 0, 0},
        EaseCase{Ease::OutElastic, 1, 0.3f, 1, 0.25f, 0.9116117f},
        EaseCase{Ease::OutElastic, 1, 0.3f, 1, 0.5f, 1.015625f},
        EaseCase{Ease::OutElastic, 1, 0.3f, 1, 0.75f, 1.0055243f},
        EaseCase{Ease::OutElastic, 1, 0.3f, 1, 1, 1},
        EaseCase{Ease::OutElastic, 1, 0.3f, 0.6f, 0.15f, 1.1767767f},
        EaseCase{Ease::OutElastic, 1, 0.3f, 0.6f, 0.3f, 0.96875f},
        EaseCase{Ease::OutElastic, 1, 0.3f, 0.6f, 0.45f, 1.0055243f},
        // The default amplitude with period 0 (0.3 of the duration); an amplitude below 1 counts as 1.
        EaseCase{Ease::OutElastic, kS, 0, 1, 0.25f, 0.7008444f},
        EaseCase{Ease::OutElastic, kS, 0, 1, 0.5f, 0.9783663f},
        EaseCase{Ease::OutElastic, 0.5f, 0.3f, 1, 0.25f, 0.9116117f},
        // A duration of 0 is already at its end.
        EaseCase{Ease::OutQuad, kS, 0, 0, 0, 1}));

TEST(EaseTest, NamesRoundTripAndUnknownNamesFail) {
    for (Ease ease : {Ease::Linear, Ease::InOutQuart, Ease::OutBack, Ease::OutElastic}) {
        Ease back = Ease::Linear;
        ASSERT_TRUE(engine::TryGetEase(engine::EaseName(ease), back));
        EXPECT_EQ(back, ease);
    }
    // Starts from a valid ease so that a failed lookup can be seen to leave the output unchanged.
    Ease out = Ease::OutBack;
    EXPECT_FALSE(engine::TryGetEase("Bouncy", out));
    EXPECT_EQ(out, Ease::OutBack);
}

}  // namespace
