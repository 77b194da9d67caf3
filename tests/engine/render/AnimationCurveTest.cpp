/*
 * Checks AnimationCurve by values worked out by hand: Hermite segments, straight lines, steps,
 * curves with no key or one, and the order of added keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// The keys come unsorted. At 0.5 s, a quarter into the rise, 3 * 0.0625 - 2 * 0.015625 = 0.15625;
// at 2.5 s the end slope of -1 lifts the midpoint from 0.5 to 0.625.
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // A rise from 0 to 1 over 2 s with flat ends, then a fall back to 0 at 3 s along a slope of -1.
    AnimationCurve curve({Keyframe{2, 1, 0, 0}, Keyframe{0, 0, 0, 0}, Keyframe{3, 0, -1, -1}});
    struct Point {
        float time;
        float value;
    };
    for (Point p : {Point{-1, 0}, Point{0, 0}, Point{0.5f, 0.15625f}, Point{1, 0.5f}, Point{2, 1},
                    Point{2.5f, 0.625f}, Point{3, 0}, Point{10, 0}}) {
        EXPECT_NEAR(curve.Evaluate(p.time), p.value, 1e-6) << "at " << p.time;
    }
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 3);
}

// The line climbs 1 in 0.5 s, so at 0.125 s it reaches 0.4 + 0.25 = 0.65. Infinite tangents hold 2
// until the next key's own time.
TEST(AnimationCurveTest, LinearCurvesAreStraightAndStepsHold) {
    AnimationCurve line = AnimationCurve::Linear(0, 0.4f, 0.5f, 1.4f);
    EXPECT_NEAR(line.Evaluate(0.125f), 0.65f, 1e-6);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.9f, 1e-6);

    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe{0, 2, 0, inf}, Keyframe{1, 5, inf, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 2);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_FLOAT_EQ(empty.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(empty.LastKeyTime(), 0);
    Keyframe key;
    EXPECT_FALSE(empty.TryGetKey(0, key));

    AnimationCurve one({Keyframe{0.5f, 3, 1, 1}});
    EXPECT_FLOAT_EQ(one.Evaluate(0), 3);
    EXPECT_FLOAT_EQ(one.Evaluate(9), 3);
}

// AddKey returns the key's index: time 0 goes in front and moves time 1 to index 1, where the
// third call replaces its value.
TEST(AnimationCurveTest, AddKeyKeepsOrderAndReplacesSameTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 20), 1);
    ASSERT_EQ(curve.Length(), 2);
    Keyframe key;
    ASSERT_TRUE(curve.TryGetKey(1, key));
    EXPECT_FLOAT_EQ(key.value, 20);
    EXPECT_FALSE(curve.TryGetKey(-1, key));
}

}  // namespace
