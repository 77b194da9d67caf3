/*
 * Drives a CoverManager through the frames of a fixture world and checks when it is visible, when
 * its icon appears and how its loading screen fades. Callers take the cover with an enumeration
 * value as key, and it stays up while at least one key is held. Time moves only through
 * StepSeconds, so a delay or a fade has to be stepped past before its result is checked. Most of
 * the tests use a cover with background and icon objects, and the last one uses a cover without
 * them.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "framework/CoverManager.h"
#include "framework/ShellFixture.h"

namespace {

using framework_testing::ShellFixture;

// KeyA and KeyB share the number 1 on purpose: a cover that compared numbers alone would take them
// for one key.
enum class KeyA { One = 1 };
enum class KeyB { One = 1 };

// Builds a cover object with two children and hands them to the component as its background and
// icon.
class CoverManagerTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Cover");
        bg = engine::GameObject::Create("BlackBg", go->transform());
        icon = engine::GameObject::Create("Icon", go->transform());
        cover = go->AddComponent<CoverManager>();
        cover->goBlackBg = bg;
        cover->goIcon = icon;
    }
    CoverManager* cover = nullptr;
    engine::GameObject* bg = nullptr;
    engine::GameObject* icon = nullptr;
};

TEST_F(CoverManagerTest, StartsHiddenAndIsTheRegisteredInstance) {
    EXPECT_EQ(CoverManager::Instance(), cover);
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

TEST_F(CoverManagerTest, StaysUpUntilEveryKeyIsReleased) {
    cover->ShowImmediately(KeyA::One, false);
    cover->ShowImmediately(KeyB::One, false);  // same number, another enumeration: another key
    cover->ShowImmediately(KeyA::One, false);  // held once however often it is taken
    EXPECT_EQ(cover->heldCount(), 2);
    cover->Hide(KeyA::One);
    EXPECT_TRUE(cover->IsShowInHierarchy());
    cover->Hide(KeyA::One);  // no longer held: nothing changes
    EXPECT_TRUE(cover->IsShowInHierarchy());
    cover->Hide(KeyB::One);
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

TEST_F(CoverManagerTest, DelayedIconShowsOnlyWhileTheKeyIsHeld) {
    // The key is given up after 0.2 of its 0.5 seconds. The next step brings the time to 0.7, past
    // the first deadline, so a delay that was still running would have shown the icon by then.
    cover->ShowDelay(KeyA::One, true, 0.5f);
    EXPECT_TRUE(cover->IsShowInHierarchy());
    EXPECT_FALSE(cover->isIconShown());
    StepSeconds(0.2);
    cover->Hide(KeyA::One);
    EXPECT_FALSE(cover->IsShowInHierarchy());
    StepSeconds(0.5);
    cover->ShowDelay(KeyB::One, true, 0.5f);
    EXPECT_FALSE(cover->isIconShown());  // the first delay never reached the icon
    // The second delay counts from its own call: 0.3 seconds is short of 0.5, and 0.6 is past it.
    StepSeconds(0.3);
    EXPECT_FALSE(cover->isIconShown());
    StepSeconds(0.3);
    EXPECT_TRUE(cover->isIconShown());
    // KeyB is still held here, and HideAll drops it without being told its name.
    cover->HideAll();
    EXPECT_FALSE(cover->IsShowInHierarchy());
    EXPECT_EQ(cover->heldCount(), 0);
}

TEST_F(CoverManagerTest, LoadingScreenFadesAndReportsEachWay) {
    engine::GameObject* screen = engine::GameObject::Create("Loading", cover->transform());
    auto* group = screen->AddComponent<engine::CanvasGroup>();
    cover->sceneloadingscreen = group;
    cover->ShowImmediately(KeyA::One, false);
    int opened = 0, closed = 0;
    cover->OPEN_SCENELOADINGSCREEN_COMPLETE.Add([&] { ++opened; });
    cover->CLOSE_SCENELOADINGSCREEN_COMPLETE.Add([&] { ++closed; });
    cover->OpenSceneLoadingScreen();
    // Opening starts from fully transparent in the same call. The fade then has to finish within
    // the 0.6 seconds stepped, and the same holds for closing.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(opened, 1);
    cover->CloseSceneLoadingScreen();
    StepSeconds(0.6);
    EXPECT_EQ(closed, 1);
    // Closing also switches the screen object off, it does not just leave it transparent.
    EXPECT_FALSE(screen->activeSelf());
}

using CoverStandInTest = ShellFixture;

// Asked for before any authored cover exists: the cover made on demand has no art, yet it works.
TEST_F(CoverStandInTest, MadeOnDemandItHoldsKeysWithoutArt) {
    CoverManager* cover = CoverManager::Instance();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->IsShowInHierarchy());
    cover->ShowDelay(KeyA::One, true, 0.1f);
    // Twice the delay has passed, so the icon's moment has come and gone with no icon to show. The
    // key must still count as held.
    StepSeconds(0.2);
    EXPECT_TRUE(cover->IsShowInHierarchy());
    EXPECT_FALSE(cover->isIconShown());
    cover->Hide(KeyA::One);
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

}  // namespace
