/*
 * Runs widget tweens in a test world and checks the values they leave behind. The tween manager is
 * one shared instance, so the fixture empties it before and after a test and attaches it to the
 * fresh world. The tests start tweens, step simulated time and read the widgets back.
 */
#include <gtest/gtest.h>

#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

class WidgetTweensTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Clear before attaching, so no tween from earlier work runs on in this world.
        engine::TweenManager::Instance().Clear();
        engine::TweenManager::AttachTo(world());
    }
    void TearDown() override {
        engine::TweenManager::Instance().Clear();
        WorldFixture::TearDown();
    }
};

TEST_F(WidgetTweensTest, FadesColoursAndSizesReachTheirEnds) {
    GameObject* go = GameObject::Create("popup");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* image = go->AddComponent<engine::Image>();
    auto* sprite = GameObject::Create("egg")->AddComponent<engine::SpriteRenderer>();
    auto* rect = image->rectTransform();
    engine::DOFade(group, 0, 0.2f).SetEase(engine::Ease::Linear);
    engine::DOFade(image, 0.5f, 0.2f);
    engine::DOColor(sprite, Color(1, 0, 0, 1), 0.2f);
    engine::DOSizeDelta(rect, Vector2{300, 40}, 0.2f);
    StepSeconds(0.1);
    // Halfway through 0.2 s the linear fade from 1 to 0 stands at 0.5; the tolerance absorbs
    // frame-sized steps.
    EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 40}));
}

TEST_F(WidgetTweensTest, FadeOfADestroyedWidgetDiesWithoutWriting) {
    GameObject* go = GameObject::Create("cover");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    bool completed = false;
    engine::Tween fade = engine::DOFade(group, 0, 0.5f).OnComplete([&] { completed = true; });
    Step(2);
    // The fade is two frames old here, so it must end early without reporting completion.
    engine::Object::Destroy(go);
    Step(60);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(WidgetTweensTest, NullTargetsGiveEmptyTweens) {
    // The cast picks an overload: a bare nullptr would fit both the CanvasGroup and the Image
    // fade.
    EXPECT_FALSE(engine::DOFade(static_cast<engine::CanvasGroup*>(nullptr), 0, 1).IsActive());
    EXPECT_FALSE(engine::DOSizeDelta(nullptr, Vector2{}, 1).IsActive());
}

}  // namespace
