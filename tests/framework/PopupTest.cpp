/*
 * Runs popups through showing, hiding, stacking, animation and the back key, and checks that the
 * cover comes down again afterwards. SetUp registers templates, assigns them to resource slots and
 * creates the cover; a test then asks PopupManager for a slot by number and steps frames to let
 * animations finish. Popups made from a slot are kept by the manager and reused, so several tests
 * show the same id twice and expect the same pointer back. What matters most is how overlapping,
 * repeated or interrupted shows and hides leave the popup and the cover.
 */
#include <gtest/gtest.h>

#include "framework/ResourceManager.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/AnimatorPopup.h"
#include "framework/CoverManager.h"
#include "framework/PopupManager.h"
#include "framework/ShellFixture.h"
#include "scenes/Container.h"

namespace {

using framework_testing::ShellFixture;

// Template slots of the resource registry the tests fill with their own templates.
constexpr int kPlain = 10, kPlainB = 11, kAnimated = 12, kAnimatedB = 13, kBare = 14, kNoPopup = 15;

// Two unrelated subclasses, so that a typed Show or Get can ask for a class the template does not
// carry.
class TestPopup : public AbstractPopup {};
class OtherPopup : public AbstractPopup {};

class PopupTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Both states last 0.25 s: stepping 0.35 s passes a whole animation, while 0.1 s stops
        // inside one.
        engine::AnimatorControllerBuilder("TestPopupAnim")
            .State(AnimatorPopup::POPUP_SHOW_ANIMATION_NAME, 0.25f)
            .State(AnimatorPopup::POPUP_HIDE_ANIMATION_NAME, 0.25f)
            .Register();
        // The templates leave their root inactive, so a popup becomes active through being shown
        // and not through being built.
        auto plain = [](engine::GameObject& root) {
            root.AddComponent<TestPopup>();
            root.SetActive(false);
        };
        auto animated = [](engine::GameObject& root) {
            auto* popup = root.AddComponent<AnimatorPopup>();
            auto* animator = root.AddComponent<engine::Animator>();
            animator->SetController("TestPopupAnim");
            // The popup is given its animator by hand here; the bare template below leaves out
            // both the Animator and this link, which covers the path with nothing to play.
            popup->animatorRoot = animator;
            root.SetActive(false);
        };
        auto bare = [](engine::GameObject& root) {
            root.AddComponent<AnimatorPopup>();
            root.SetActive(false);
        };
        engine::Templates::Register("TestPlain", plain);
        engine::Templates::Register("TestAnimated", animated);
        engine::Templates::Register("TestBare", bare);
        engine::Templates::Register("TestNoPopup", [](engine::GameObject&) {});
        // Two slots share one template, giving two popups of the same class that differ only by
        // id.
        Vornalis::ResourceManager::Instance()->arrResource[kPlain] = "TestPlain";
        Vornalis::ResourceManager::Instance()->arrResource[kPlainB] = "TestPlain";
        Vornalis::ResourceManager::Instance()->arrResource[kAnimated] = "TestAnimated";
        Vornalis::ResourceManager::Instance()->arrResource[kAnimatedB] = "TestAnimated";
        Vornalis::ResourceManager::Instance()->arrResource[kBare] = "TestBare";
        Vornalis::ResourceManager::Instance()->arrResource[kNoPopup] = "TestNoPopup";
        engine::GameObject* coverObject = engine::GameObject::Create("Cover");
        cover = coverObject->AddComponent<CoverManager>();
    }

    PopupManager& popups() { return *PopupManager::Instance(); }
    CoverManager* cover = nullptr;
};

TEST_F(PopupTest, ShowingAnIdTwiceReusesOnePopupOnTop) {
    AbstractPopup* a = popups().Show(Id(kPlain));
    AbstractPopup* b = popups().Show(Id(kPlainB));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(popups().currentPopup(), b);
    // Showing the first id again moves its popup from under b to the top; the list still holds two
    // entries, not three.
    EXPECT_EQ(popups().Show(Id(kPlain)), a);
    EXPECT_EQ(popups().popups().size(), 2u);
    EXPECT_EQ(popups().currentPopup(), a);
    EXPECT_EQ(a->eResource(), Id(kPlain));
}

TEST_F(PopupTest, CurrentPopupFollowsWhatIsShown) {
    EXPECT_EQ(popups().currentPopup(), nullptr);
    AbstractPopup* a = popups().Show(Id(kPlain));
    AbstractPopup* b = popups().Show(Id(kPlainB));
    EXPECT_EQ(popups().currentPopup(), b);
    b->Hide();
    EXPECT_EQ(popups().currentPopup(), a);
    popups().HideAll();
    EXPECT_EQ(popups().currentPopup(), nullptr);
    EXPECT_FALSE(popups().IsShow(Id(kPlain)));
}

TEST_F(PopupTest, CallbacksRunOnceInOrderAndTheNextPopupFollows) {
    // Get builds both popups without showing them, so the callbacks can be set before the first
    // Show.
    AbstractPopup* next = popups().Get(Id(kPlainB));
    AbstractPopup* popup = popups().Get(Id(kPlain));
    std::vector<std::string> events;
    popup->delegateOnShow = [&] { events.push_back("shown"); };
    // The flag is read inside the callback to pin the order: it prints 0 because the hide callback
    // runs before the next popup is shown.
    popup->delegateOnHide = [&] { events.push_back("hidden, next shown " + std::to_string(next->bNowShow)); };
    popup->SetNextPopup(next);
    popups().Show(Id(kPlain));
    // The second Show and the second Hide find the popup already in that state and must add no
    // events.
    popups().Show(Id(kPlain));
    popup->Hide();
    popup->Hide();
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden, next shown 0"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(next->bNowShow);
    EXPECT_EQ(popup->nextPopup(), next);
}

TEST_F(PopupTest, MissingTemplatesAndWrongClassesMakeNothing) {
    EXPECT_EQ(popups().Show(Id(999)), nullptr);
    EXPECT_EQ(popups().Show(Id(kNoPopup)), nullptr);
    EXPECT_EQ(popups().Show<OtherPopup>(Id(kPlain)), nullptr);
    EXPECT_EQ(popups().popups().size(), 0u);
    // The children are counted one frame later, so that rejected objects are gone by then.
    Step();
    EXPECT_EQ(popups().transform()->childCount(), 0);  // the wrong kinds were not kept
    ASSERT_NE(popups().Show<TestPopup>(Id(kPlain)), nullptr);
    EXPECT_EQ(popups().Get<OtherPopup>(Id(kPlain)), nullptr);
}

TEST_F(PopupTest, DestroyAfterUseMakesAFreshPopupNextTime) {
    AbstractPopup* first = popups().Show(Id(kPlain));
    first->SetDestroyAfterUse(true);
    // The Ref turns false once its object is destroyed, which happens within Hide, without a frame
    // step. The raw pointer must not be used after that, and the second popup is not compared with
    // it because an allocator may hand out the same address again.
    engine::Ref<AbstractPopup> ref(first);
    first->Hide();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(popups().IsShow(Id(kPlain)));
    AbstractPopup* second = popups().Show(Id(kPlain));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(popups().IsShow(Id(kPlain)));
}

TEST_F(PopupTest, AnimatedShowAndHideHoldTheCoverWhileTheyPlay) {
    auto* popup = popups().Show<AnimatorPopup>(Id(kAnimated));
    int shown = 0, hidden = 0;
    // Setting the callbacks after Show still works, since the show callback waits for the end of
    // the 0.25 s animation.
    popup->delegateOnShow = [&] { ++shown; };
    popup->delegateOnHide = [&] { ++hidden; };
    EXPECT_TRUE(cover->IsShowInHierarchy());
    StepSeconds(0.35);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(cover->IsShowInHierarchy());
    popup->Hide();
    EXPECT_TRUE(cover->IsShowInHierarchy());
    // Hide only starts the animation; the popup stays active under the cover until the animation
    // is over.
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    StepSeconds(0.35);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

TEST_F(PopupTest, OnePopupFinishingLeavesTheCoverToTheOneStillAnimating) {
    auto* a = popups().Show<AnimatorPopup>(Id(kAnimated));
    StepSeconds(0.1);
    // The second popup starts at 0.1 s, so the first ends near 0.25 s and the second near 0.35 s.
    // At 0.3 s one is done and the other still needs the cover; at 0.5 s both are done.
    popups().Show<AnimatorPopup>(Id(kAnimatedB));
    StepSeconds(0.2);
    EXPECT_FALSE(a->isAnimating());
    EXPECT_TRUE(cover->IsShowInHierarchy());
    StepSeconds(0.2);
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

TEST_F(PopupTest, ShowDuringTheHideAnimationKeepsThePopup) {
    auto* popup = popups().Show<AnimatorPopup>(Id(kAnimated));
    StepSeconds(0.35);
    popup->Hide();
    StepSeconds(0.1);
    popups().Show<AnimatorPopup>(Id(kAnimated));
    // The hide had about 0.15 s left and a new show takes 0.25 s, so 0.6 s outlasts both. An end
    // of the old hide that still took effect would have deactivated the popup by now.
    StepSeconds(0.6);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->bNowShow);
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

TEST_F(PopupTest, ReShownFromItsOwnHideCallbackWithoutAnimatorItStaysAndFreesTheCover) {
    auto* popup = popups().Show<AnimatorPopup>(Id(kBare));
    Step(2);
    EXPECT_FALSE(cover->IsShowInHierarchy());
    // The popup is shown again while its own hide is finishing; the rest of that hide must neither
    // deactivate it nor leave the cover up.
    popup->delegateOnHide = [popup] { popup->Show(); };
    popup->Hide();
    Step(3);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->bNowShow);
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

TEST_F(PopupTest, HideImmediatelyHalfwayThroughAnAnimationReleasesTheCover) {
    auto* popup = popups().Show<AnimatorPopup>(Id(kAnimated));
    // Two frames are well inside the 0.25 s animation. No step follows HideImmediately or the
    // later HideAll before the checks, so both must finish the popup and release the cover within
    // the call.
    Step(2);
    popup->HideImmediately();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(cover->IsShowInHierarchy());
    popups().Show<AnimatorPopup>(Id(kAnimated));
    StepSeconds(0.35);
    popup->Hide();
    Step(2);
    popups().HideAll();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

// The back key goes to the topmost popup only, never while the cover is up, and never quits.
struct BackKeyCase {
    const char* name;
    bool coverUp;
    bool topRefuses;
    bool anyPopup;
    // The two expectations are read only when anyPopup is true.
    bool expectBottomShown;
    bool expectTopShown;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the bytes of the
// struct.
void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyTest : public PopupTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, GoesToTheTopmostPopupThatAcceptsIt) {
    const BackKeyCase& c = GetParam();
    // Container opens a scene called "Loader" when it runs, so an empty one has to be registered
    // first.
    engine::SceneManager::RegisterScene("Loader", {});
    engine::GameObject::Create("Container")->AddComponent<Container>();
    AbstractPopup* bottom = nullptr;
    AbstractPopup* top = nullptr;
    if (c.anyPopup) {
        bottom = popups().Show(Id(kPlain));
        top = popups().Show(Id(kPlainB));
        // When the top popup refuses the key, the one below is not asked instead: in
        // "TopmostRefuses" both stay shown.
        top->SetApplyAndroidBackButton(!c.topRefuses);
    }
    // The cover is held under an enum value; this local one stands for a holder that never lets go
    // during the press.
    enum class Holder { Test };
    if (c.coverUp) cover->ShowImmediately(Holder::Test, false);
    PressBack();
    EXPECT_FALSE(world().quitRequested());
    // Without popups both pointers are null, so the checks below must not be reached.
    if (!c.anyPopup) return;
    EXPECT_EQ(bottom->bNowShow, c.expectBottomShown);
    EXPECT_EQ(top->bNowShow, c.expectTopShown);
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BackKeyTest,
                         ::testing::Values(BackKeyCase{"TopmostHides", false, false, true, true, false},
                                           BackKeyCase{"CoverUp", true, false, true, true, true},
                                           BackKeyCase{"TopmostRefuses", false, true, true, true, true},
                                           BackKeyCase{"NoPopup", false, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Switching the object off from outside bypasses Hide, so the popup has to end its animation and
// give up the cover by itself.
TEST_F(PopupTest, DeactivatedMidShowOrHideGivesTheCoverBack) {
    struct Case {
        const char* name;
        int id;
        bool duringHide;
    };
    // Cases in a pair share a slot, so the second one reuses the popup that the first one cut
    // short.
    const Case cases[] = {{"bare show", kBare, false},
                          {"bare hide", kBare, true},
                          {"animated show", kAnimated, false},
                          {"animated hide", kAnimated, true}};
    for (const Case& c : cases) {
        auto* popup = popups().Show<AnimatorPopup>(Id(c.id));
        ASSERT_NE(popup, nullptr) << c.name;
        if (c.duringHide) {
            StepSeconds(0.35);
            popup->Hide();
        }
        popup->gameObject()->SetActive(false);
        // A full second outlasts the animations, so a late callback that raised the cover again
        // would be noticed.
        StepSeconds(1.0);
        EXPECT_FALSE(cover->IsShowInHierarchy()) << c.name;
        EXPECT_FALSE(popup->isAnimating()) << c.name;
    }
}

}  // namespace
