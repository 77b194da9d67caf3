/*
 * Drives the foo component through whole frames and checks the sprite it picks at start, its
 * looping move, its merge, its scale test and its debug buttons. Make() gives a foo with linear
 * curves, so positions and scales at a given time can be worked out by hand. Tweens, pointer input
 * and sprites are kept in process-wide state, which the fixture clears around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtest/foo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "framework/FrameworkFixture.h"

namespace {

using engine::Vector3;

class FooTest : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The tween manager outlives a single test, so leftovers go first; attaching it to the new
        // world, which the base SetUp made, lets Step() advance the tweens.
        engine::TweenManager::Instance().Clear();
        engine::TweenManager::AttachTo(world());
    }
    void TearDown() override {
        // Tweens are dropped while the world and the objects they move still exist.
        engine::TweenManager::Instance().Clear();
        engine::Input::Reset();
        engine::SpriteLibrary::Clear();
        FrameworkFixture::TearDown();
    }

    // A foo whose loop runs half the way from (0,0,0) to (10,0,0) in 1 s and whose scale test grows from 1 to
    // 2 over 0.5 s.
    foo* Make() {
        // The loop ends at origin + moveRate * (target - origin) = 0 + 0.5 * 10 = 5, whereas a
        // merge goes all the way to 10.
        engine::GameObject* object = engine::GameObject::Create("foo");
        foo* f = object->AddComponent<foo>();
        f->moveRate = 0.5f;
        f->originPos = {0, 0, 0};
        f->targetPos = {10, 0, 0};
        f->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        f->durationMerge = 0.5f;
        f->curveMerge = engine::AnimationCurve::Linear(0, 0, 1, 1);
        f->curveScale = engine::AnimationCurve::Linear(0, 1, 0.5f, 2);
        return f;
    }

    void Tap(float x, float y) {
        // Press and release fall in separate frames, so the component sees one after the other.
        engine::Input::InjectPointerDown({x, y});
        Step();
        engine::Input::InjectPointerUp({x, y});
        Step();
    }
};

TEST_F(FooTest, StartShowsTheCoinSpriteOfTheCampAtlas) {
    auto atlas = std::make_shared<engine::SpriteAtlas>("Camp");
    atlas->Add(std::make_shared<engine::Sprite>("coin_lv1", nullptr, 0, 0, 4, 4));
    engine::SpriteLibrary::RegisterAtlas(atlas);
    foo* f = Make();
    // The renderer has to be set before the first Step(), because Start runs in that frame and
    // reads it.
    f->bnw = f->gameObject()->AddComponent<engine::SpriteRenderer>();
    Step();
    ASSERT_NE(f->bnw->sprite(), nullptr);
    EXPECT_EQ(f->bnw->sprite()->name(), "coin_lv1");
}

TEST_F(FooTest, StartWithoutTheSpriteOrARendererChangesNothing) {
    foo* withRenderer = Make();
    withRenderer->bnw = withRenderer->gameObject()->AddComponent<engine::SpriteRenderer>();
    // Covers the null renderer next to the missing sprite; both Starts run in the one Step()
    // below.
    Make();  // no renderer at all
    Step();
    EXPECT_EQ(withRenderer->bnw->sprite(), nullptr);
}

TEST_F(FooTest, MoveLoopsBackAndForthUntilKilled) {
    foo* f = Make();
    // Off the path, so the jump back to the origin is visible at once, before a frame has run.
    f->transform()->SetPosition({3, 3, 0});
    f->Move();
    EXPECT_EQ(f->transform()->position().x, 0.0f);
    // One second out to 5, one second back to 0, then half a second out again to about 2.5.
    StepSeconds(1.0);
    EXPECT_NEAR(f->transform()->position().x, 5.0f, 1e-3f);
    StepSeconds(1.0);
    EXPECT_NEAR(f->transform()->position().x, 0.0f, 1e-3f);
    StepSeconds(0.5);
    // Kept as measured, so the final check can demand exact equality: a killed tween may not move
    // the object at all.
    float stoppedAt = f->transform()->position().x;
    EXPECT_NEAR(stoppedAt, 2.5f, 0.1f);
    EXPECT_TRUE(f->PressDebugButton("KILL"));
    EXPECT_FALSE(f->tweenerMove.IsActive());
    StepSeconds(0.5);
    EXPECT_EQ(f->transform()->position().x, stoppedAt);
}

TEST_F(FooTest, MergeStopsTheLoopAndGoesToTheTarget) {
    foo* f = Make();
    f->Move();
    // Merge is called in mid-loop, with the object near 2.5.
    StepSeconds(0.5);
    f->Merge();
    StepSeconds(0.5);
    EXPECT_NEAR(f->transform()->position().x, 10.0f, 1e-3f);
    EXPECT_FALSE(f->tweenerMove.IsActive());
    // A loop that was still alive would pull the object back from 10 during this second.
    StepSeconds(1.0);
    EXPECT_NEAR(f->transform()->position().x, 10.0f, 1e-3f);
}

TEST_F(FooTest, ScaleTestFollowsTheCurveAndEndsOnItsLastValue) {
    foo* f = Make();
    f->Scaling();
    EXPECT_EQ(f->transform()->localScale().x, 1.0f);  // elapsed 0 on the first step
    // The curve runs from 1 to 2 over 0.5 s, so 0.25 s gives 1.5. The end value is compared
    // exactly, because the test must finish on the last key and not on the last sampled frame.
    StepSeconds(0.25);
    EXPECT_NEAR(f->transform()->localScale().x, 1.5f, 0.02f);
    StepSeconds(0.25);
    EXPECT_EQ(f->transform()->localScale().x, 2.0f);
    EXPECT_EQ(f->transform()->localScale().y, 2.0f);
    // Puts back a scale of 1 by hand; a scale test still running would overwrite it within the
    // three frames.
    f->transform()->SetLocalScale(Vector3::one);
    Step(3);
    EXPECT_EQ(f->transform()->localScale().x, 1.0f);  // the test has ended
}

TEST_F(FooTest, DebugButtonsFireOnAPressAndReleaseOnThem) {
    // Where the pointer goes down and up, and which effects may follow. A button needs both points
    // inside it.
    struct Case {
        float downX, downY, upX, upY;
        bool moves, scales;
    };
    const Case cases[] = {
        {150, 150, 150, 150, true, false},   // MOVE
        {100, 100, 100, 100, true, false},   // MOVE, its top-left corner
        {250, 150, 250, 150, false, true},   // MERGE runs the scale test
        {150, 150, 390, 150, false, false},  // pressed on MOVE, released on KILL
        {150, 250, 150, 250, false, false},  // below the buttons
        {205, 150, 205, 150, false, false},  // between MOVE and MERGE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.downX << "," << c.downY << " -> " << c.upX << "," << c.upY);
        foo* f = Make();
        // Move sets the object to the origin, so leaving x = 3 is the sign that MOVE fired.
        f->transform()->SetPosition({3, 3, 0});
        engine::Input::InjectPointerDown({c.downX, c.downY});
        Step();
        engine::Input::InjectPointerUp({c.upX, c.upY});
        // Two frames, because the scale test begins at exactly 1 and has to grow past it for the
        // check on the scale.
        Step(2);
        EXPECT_EQ(f->tweenerMove.IsActive(), c.moves);
        EXPECT_EQ(f->transform()->position().x != 3.0f, c.moves);
        EXPECT_EQ(f->transform()->localScale().x > 1.0f, c.scales);
        // Pointer input is shared, so a foo left over from this case would react to the presses of
        // the next one.
        engine::Object::Destroy(f->gameObject());
        Step();
    }
}

TEST_F(FooTest, KillButtonStopsTheLoop) {
    foo* f = Make();
    Tap(150, 150);
    ASSERT_TRUE(f->tweenerMove.IsActive());
    Tap(390, 150);
    EXPECT_FALSE(f->tweenerMove.IsActive());
    // A name that belongs to no button is reported as false.
    EXPECT_FALSE(f->PressDebugButton("STOP"));
}

}  // namespace
