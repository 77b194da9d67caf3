/*
 * Checks tweens on transforms inside a running world, where the world's own steps drive the
 * TweenManager instead of direct Update calls. The tests cover moving and scaling, tweens whose
 * object is destroyed or named in a kill, and a delayed call that ignores the time scale.
 */
#include <gtest/gtest.h>

#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class TransformTweensTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::TweenManager::Instance().Clear();
        // Without this the world's steps would not advance the tweens.
        engine::TweenManager::AttachTo(world());
    }
    void TearDown() override {
        // Tweens go first, while the world that holds their targets still exists; the time scale
        // is global and would carry over to later tests.
        engine::TweenManager::Instance().Clear();
        engine::Time::SetTimeScale(1);
        WorldFixture::TearDown();
    }
};

TEST_F(TransformTweensTest, MovesAndScalesRunAtTheTweenStage) {
    GameObject* go = GameObject::Create("panel");
    go->transform()->SetLocalScale(Vector3{0, 0, 0});
    engine::DOScale(go->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutElastic, 1, 0.3f);
    engine::DOMove(go->transform(), Vector3{3, 6, 0}, 0.2f).SetEase(engine::Ease::Linear);
    StepSeconds(0.1);
    // Half of the 0.2 s move has run, so x is half of 3; the tolerance allows for the world's
    // frame steps.
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-3);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 6);
}

TEST_F(TransformTweensTest, TweenOfADestroyedObjectNeverWritesAndDies) {
    GameObject* go = GameObject::Create("creature");
    bool completed = false;
    engine::Tween move = engine::DOLocalMoveX(go->transform(), 10, 1).OnComplete([&] { completed = true; });
    Step(3);
    // Shows that the tween was really running before its object is destroyed.
    EXPECT_GT(go->transform()->localPosition().x, 0);
    engine::Object::Destroy(go);
    Step(120);  // the object's memory is gone after the first of these frames
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    // No tween may still be listed under the old pointer.
    EXPECT_FALSE(engine::DOTween::IsTweening(go));
}

TEST_F(TransformTweensTest, KillByObjectStopsItsTweens) {
    GameObject* go = GameObject::Create("bar");
    engine::DOScaleZ(go->transform(), -40, 3);
    // The tween was made on the transform but is found through its GameObject.
    EXPECT_TRUE(engine::DOTween::IsTweening(go));
    EXPECT_EQ(engine::DOTween::Kill(go), 1);
    Step(5);
    // The kill came before the first step, so z keeps its initial scale of 1 and never moves
    // towards -40.
    EXPECT_FLOAT_EQ(go->transform()->localScale().z, 1);
}

TEST_F(TransformTweensTest, UnscaledDelayedCallFiresWhileTheWorldIsFrozen) {
    engine::Time::SetTimeScale(0);
    bool fired = false;
    engine::DOVirtual::DelayedCall(
        5, [&] { fired = true; }, true);
    // 4.9 s is just short of the delay of 5, and the 0.2 s added below passes it.
    int frames = StepSeconds(4.9);
    EXPECT_FALSE(fired) << frames;
    StepSeconds(0.2);
    EXPECT_TRUE(fired);
}

}  // namespace
