#include <gtest/gtest.h>

#include "board/ObjectTestSupport.h"
#include "engine/core/GameObject.h"
#include "ui/UIBottomButtons.h"

namespace {

using objecttest::ObjectFixture;

constexpr int kEgg = 5001;

class BottomButtonsTest : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        Catalogue({{kEgg, 1}, {kEgg, 2}});
        MakeBoard(4, 4, {{3, 3}});
        engine::GameObject* go = engine::GameObject::Create("UIBottomButtons");
        go->SetActive(false);
        badge = engine::GameObject::Create("IconMergeable", go->transform());
        badge->SetActive(false);
        buttons = go->AddComponent<UIBottomButtons>();
        buttons->iconmergeable = badge;
        go->SetActive(true);
    }
    void TearDown() override {
        UIBottomButtons::isTutorialDone = nullptr;
        ObjectFixture::TearDown();
    }
    engine::GameObject* badge = nullptr;
    UIBottomButtons* buttons = nullptr;
};

TEST_F(BottomButtonsTest, BadgeLightsOnceThreeHealthyEggsOfOneChainStand) {
    struct Placement {
        int x, y;
        bool lit;
    };
    // The third egg on a cell that needs healing does not count; a third on healthy land does.
    const Placement steps[] = {{0, 0, false}, {1, 0, false}, {3, 3, false}, {2, 0, true}};
    for (const Placement& s : steps) {
        MakeAt(kEgg, 1, s.x, s.y);
        Step(1);
        EXPECT_EQ(badge->activeSelf(), s.lit) << s.x << "," << s.y;
    }
}

TEST_F(BottomButtonsTest, NoNotificationReachesAButtonBarThatIsGone) {
    engine::Object::DestroyImmediate(buttons->gameObject());
    MakeAt(kEgg, 1, 0, 0);
    Step(1);  // a listener left behind would write into the destroyed bar
    SUCCEED();
}

}  // namespace
