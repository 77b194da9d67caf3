/*
 * Checks the curve function by itself and then tweens that follow a path or fade a value through a
 * getter and a setter. The tweens register with the shared TweenManager, and the tests move time
 * on by calling its Update by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace {

// Has just the operators that these path templates are used with here, which shows that they need
// no engine vector type.
struct P {
    float x = 0;
    float y = 0;
    P operator+(const P& o) const { return {x + o.x, y + o.y}; }
    P operator-(const P& o) const { return {x - o.x, y - o.y}; }
    P operator*(float s) const { return {x * s, y * s}; }
};

float Length(const P& p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

class PathTweenTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::TweenManager::Instance().Clear(); }
    // The tweens' lambdas refer to locals of the test body, so no tween may be left for a later
    // Update.
    void TearDown() override { engine::TweenManager::Instance().Clear(); }
};

TEST_F(PathTweenTest, CatmullRomPassesThroughItsInnerPoints) {
    // The curve runs from p1 at 0 to p2 at 1; p0 and p3 only shape its direction there.
    P p0{0, 0}, p1{1, 0}, p2{2, 1}, p3{3, 1};
    P start = engine::CatmullRom(p0, p1, p2, p3, 0);
    P end = engine::CatmullRom(p0, p1, p2, p3, 1);
    EXPECT_FLOAT_EQ(start.x, 1);
    EXPECT_FLOAT_EQ(start.y, 0);
    EXPECT_FLOAT_EQ(end.x, 2);
    EXPECT_FLOAT_EQ(end.y, 1);
}

TEST_F(PathTweenTest, RunsThroughTheWaypointsAtAnEvenSpeed) {
    P at{0, 0};
    // A straight path: the curve is the line, so distance grows evenly with time.
    engine::DOPath<P>([&] { return at; }, [&](P p) { at = p; }, {P{1, 0}, P{4, 0}}, 1.0f, &Length)
        .SetEase(engine::Ease::Linear);
    // The path is 4 long and takes 1 s, so each step of 0.25 s covers 1 unit. Equal time for each
    // segment would instead have reached only x = 1 after half a second.
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        engine::TweenManager::Instance().Update(0.25f, 0.25f);
        xs.push_back(at.x);
    }
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[0], 1.0f, 0.02f);
    EXPECT_NEAR(xs[1], 2.0f, 0.02f);
    EXPECT_NEAR(xs[2], 3.0f, 0.02f);
    EXPECT_FLOAT_EQ(xs[3], 4.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
}

TEST_F(PathTweenTest, CurvedPathReachesEachWaypoint) {
    // The path starts at the getter's value, so the waypoint list leaves out (0, 0).
    P at{0, 0};
    bool done = false;
    engine::DOPath<P>([&] { return at; }, [&](P p) { at = p; }, {P{1, 1}, P{2, 0}}, 1.0f, &Length)
        .SetEase(engine::Ease::Linear)
        .OnComplete([&] { done = true; });
    engine::TweenManager::Instance().Update(0.5f, 0.5f);  // halfway along a symmetric path: its top
    EXPECT_NEAR(at.x, 1.0f, 0.01f);
    EXPECT_NEAR(at.y, 1.0f, 0.01f);
    engine::TweenManager::Instance().Update(0.5f, 0.5f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
}

TEST_F(PathTweenTest, FadeGoesThroughGetterAndSetter) {
    float alpha = 0;
    engine::DOFade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.6f, 0.6f)
        .SetEase(engine::Ease::Linear);
    // Half of the 0.6 s has passed, so alpha is half of 0.6.
    engine::TweenManager::Instance().Update(0.3f, 0.3f);
    EXPECT_NEAR(alpha, 0.3f, 1e-6);
    engine::TweenManager::Instance().Update(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(alpha, 0.6f);
}

}  // namespace
