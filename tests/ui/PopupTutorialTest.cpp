/*
 * Exercises the single tutorial popup that is reused for different pages, both directly and
 * through the tutorial manager. In the direct tests Open() shows it, sets the picture and hooks
 * the hide delegate, after which a button or the back key closes it. The sequence test never opens
 * it itself: it starts two sequences, lets time pass and polls Shown() for the next page. Since
 * one instance serves all pages, much of the checking is about nothing being left over from an
 * earlier showing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/objects/CampPoolManager.h"
#include "board/tutorial/CampTutorialManager.h"
#include "content/LobbyHudService.h"
#include "content/TutorialContent.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "framework/ResourceManager.h"
#include "framework/ShellFixture.h"
#include "ui/PopupTutorial.h"

namespace {

class PopupTutorialTest : public framework_testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        TutorialContent::Register();
        BoardServices::Current().SetHud(std::make_shared<LobbyHudService>());
        // Points the popup's slot in the resource array at its template name, so that showing it
        // by id can find the template.
        Vornalis::ResourceManager::Instance()
            ->arrResource[static_cast<int>(Vornalis::E_Resource::PopupTutorial)] =
            TutorialContent::kPopupName;
    }
    void TearDown() override {
        BoardServices::Current().Reset();
        ShellFixture::TearDown();
    }
    // The counter is captured by reference and must outlive the showing. Opening again replaces
    // the delegate, so a hide is counted once even though the instance is reused. Null is
    // returned, with nothing set, when the popup could not be shown.
    PopupTutorial* Open(const char* picture, int& hidden) {
        auto* popup = PopupManager::Instance()->Show<PopupTutorial>(Vornalis::E_Resource::PopupTutorial);
        if (popup == nullptr) return nullptr;
        popup->SetImage(picture);
        popup->delegateOnHide = [&hidden] { ++hidden; };
        return popup;
    }
    // A closed popup still exists in the manager, so being found is not enough: an inactive one is
    // reported as null.
    static PopupTutorial* Shown() {
        auto* popup = PopupManager::Instance()->Get<PopupTutorial>(Vornalis::E_Resource::PopupTutorial);
        return popup != nullptr && popup->gameObject()->activeSelf() ? popup : nullptr;
    }
    // The page picture on show, by its template's name.
    static std::string ShownPicture(PopupTutorial* popup) {
        // Inactive pictures are skipped, and the first active one gives its name. The result is
        // empty when none is active.
        engine::Transform* holder = popup->imageContainer.Get();
        for (int i = 0; i < holder->childCount(); ++i)
            if (engine::GameObject* go = holder->GetChild(i)->gameObject(); go->activeSelf())
                return go->name();
        return "";
    }
    // Complements ShownPicture(), which stops at the first match: a count of two would reveal a
    // new page lying over the old one.
    static int Pictures(PopupTutorial* popup) {
        int n = 0;
        engine::Transform* holder = popup->imageContainer.Get();
        for (int i = 0; i < holder->childCount(); ++i)
            n += holder->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(PopupTutorialTest, AButtonDuringThePopInClosesAtOnceAndHidesOnce) {
    int hidden = 0;
    PopupTutorial* popup = Open("img_tutorial_001", hidden);
    ASSERT_NE(popup, nullptr);
    // A single step starts the pop-in without finishing it, and the buttons of this popup already
    // work at that point.
    Step();
    EXPECT_LT(popup->popupPanel->transform()->localScale().x, 1.0f);  // still popping in
    ASSERT_TRUE(popup->buttonPlay->interactable());
    popup->buttonPlay->onClick()();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->buttonClose->interactable());
    // Lets the time of the interrupted pop-in run out, to show that nothing left of it hides the
    // popup a second time.
    StepSeconds(1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopupTutorialTest, ASecondPagePopsInAgainAndShowsOnlyItsPicture) {
    // Differs from the 720 by 1280 restored at the end, so a blocker that ignored this shared size
    // would be noticed. It is set before opening because the blocker is sized from it.
    Static::uisizedelta = {800, 1500};
    int hidden = 0;
    PopupTutorial* popup = Open("img_tutorial_018", hidden);
    ASSERT_NE(popup, nullptr);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(popup->popupPanel->transform()->localScale().x, 1.0f);
    EXPECT_NEAR(popup->imageBlocker->color().a, PopupTutorial::DIMMER_ALPHA, 1e-3);
    EXPECT_EQ(popup->imageBlocker->rectTransform()->sizeDelta().x, 800);
    EXPECT_EQ(popup->imageBlocker->rectTransform()->sizeDelta().y, 1500);
    popup->buttonClose->onClick()();
    EXPECT_EQ(hidden, 1);

    PopupTutorial* again = Open("img_tutorial_019", hidden);
    // The same instance comes back at full scale and dimmed from its first showing, so both values
    // must be back at zero before any step has run.
    ASSERT_EQ(again, popup);
    EXPECT_FLOAT_EQ(popup->popupPanel->transform()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(popup->imageBlocker->color().a, 0.0f);
    EXPECT_EQ(Pictures(popup), 1);
    Static::uisizedelta = {720, 1280};
}

TEST_F(PopupTutorialTest, AnUnknownPictureKeepsThePageAsItWas) {
    int hidden = 0;
    PopupTutorial* popup = Open("img_tutorial_002", hidden);
    ASSERT_NE(popup, nullptr);
    popup->SetImage("img_tutorial_missing");
    // The unknown name neither clears the current picture nor adds another, and the popup can
    // still be closed normally.
    EXPECT_EQ(Pictures(popup), 1);
    popup->AndroidBackButton();  // the back key
    EXPECT_EQ(hidden, 1);
}

// Two sequences on the one page popup, the second started while the first shows a page or waits out the gap
// before its next page: every page of both shows, each closed by OK, and the board is let go at the end.
// (The fixture has no key/value save, so no flag stops a sequence.)
TEST_F(PopupTutorialTest, TwoSequencesOnTheOnePopupShowEveryPage) {
    struct Case {
        const char* name;
        bool startDuringGap;
    };
    const Case cases[] = {{"while a page is open", false}, {"during the gap between pages", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        CampTutorialManager::Instance().ShowCoinConsumePopup1();
        // In the gap case the first page is recorded and closed here, and the second sequence
        // starts 0.1 seconds later. Otherwise nothing is recorded yet and the loop below reads the
        // first page itself.
        if (c.startDuringGap) {
            ASSERT_NE(Shown(), nullptr);
            seen.push_back(ShownPicture(Shown()));
            Shown()->buttonPlay->onClick()();
            StepSeconds(0.1);
        }
        CampTutorialManager::Instance().StartPearlConsumeTutorial();
        // The loop normally ends when no page is up after 0.3 seconds, so a gap between pages has
        // to be shorter than that. The bound of ten stops the test if pages kept coming back.
        for (int guard = 0; guard < 10; ++guard) {
            StepSeconds(0.3);
            PopupTutorial* popup = Shown();
            if (popup == nullptr) break;
            seen.push_back(ShownPicture(popup));
            popup->buttonPlay->onClick()();
        }
        // The order is the same for both starting moments: the second sequence neither replaces
        // the open page nor takes the place of the pending one.
        EXPECT_EQ(seen,
                  (std::vector<std::string>{"img_tutorial_011", "img_tutorial_013", "img_tutorial_012"}));
        EXPECT_EQ(Shown(), nullptr);
    }
}

}  // namespace
