/*
 * Tests the bar of bottom buttons: when its merge badge lights, and that it leaves no listener
 * behind when it is destroyed. The fixture lays a 4×4 board whose cell (3, 3) needs healing and
 * builds the bar by hand with a badge object. Eggs are then put on the board and the badge is read
 * a frame later.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/ObjectTestSupport.h"
#include "board/objects/CampObjectManager.h"
#include "creatures/DragonManager.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "ui/TutorialProgress.h"
#include "ui/UIBottomButtons.h"
#include "ui/UIServices.h"

namespace {

using objecttest::ObjectFixture;

// A chain number; the level is passed beside it.
constexpr int kEgg = 5001;

class BottomButtonsTest : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        Catalogue({{kEgg, 1}, {kEgg, 2}});
        MakeBoard(4, 4, {{3, 3}});
        engine::GameObject* go = engine::GameObject::Create("UIBottomButtons");
        // Kept inactive while it is put together, so that the component wakes with its badge
        // already set.
        go->SetActive(false);
        badge = engine::GameObject::Create("IconMergeable", go->transform());
        badge->SetActive(false);
        buttons = go->AddComponent<UIBottomButtons>();
        buttons->iconmergeable = badge;
        go->SetActive(true);
    }
    void TearDown() override {
        // The service is shared by the whole process, so it is cleared for the next test.
        UIServices::SetTutorials(nullptr);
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
    // The eggs add up: after the third step three stand, but one is on (3, 3), so the fourth makes
    // the third healthy one.
    for (const Placement& s : steps) {
        MakeAt(kEgg, 1, s.x, s.y);
        Step(1);
        EXPECT_EQ(badge->activeSelf(), s.lit) << s.x << "," << s.y;
    }
}

TEST_F(BottomButtonsTest, NoNotificationReachesAButtonBarThatIsGone) {
    CampUserDataContainer* camp = DataManager::CampData();
    ASSERT_NE(camp, nullptr);
    ASSERT_FALSE(camp->IsAreadAreaUnlocked(1));  // so the bar listens for the first unlock too
    engine::Event<>& eggMade = CampObjectManager::Instance()->EGG_MADE;
    engine::Event<>& powerChanged = DragonManager::Instance().TOTALDRAGONPOWER_CHANGED;
    // Others may listen too, so the test compares counts from before and after; the bar's share is
    // exactly one on each event.
    const std::size_t eggListeners = eggMade.size();
    const std::size_t powerListeners = powerChanged.size();
    const std::size_t areaListeners = camp->AreaUnlockNotifier.size();

    // Destroyed at once, not at the end of the frame, so the counts can be read on the next line.
    engine::Object::DestroyImmediate(buttons->gameObject());
    EXPECT_EQ(eggMade.size(), eggListeners - 1);
    EXPECT_EQ(powerChanged.size(), powerListeners - 1);
    EXPECT_EQ(camp->AreaUnlockNotifier.size(), areaListeners - 1);
    MakeAt(kEgg, 1, 0, 0);
    Step(1);  // and the board goes on without it
}

}  // namespace
