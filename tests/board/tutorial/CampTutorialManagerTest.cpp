/*
 * Drives the tutorial sequences against a fake HUD that records each picture asked for and keeps a
 * way to close it. Starting a sequence stores its flag, tells the listeners and takes a hold on
 * the board; its pages then come one after another, and the hold goes once the last is closed.
 * Tests play the user through CloseAll or by calling hide themselves. The tutorial manager is a
 * singleton, so the fixture lends it a board engine and a listener for each test and takes both
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/HudService.h"
#include "board/ObjectTestSupport.h"
#include "board/engine/CampEngine.h"
#include "board/skills/CampSkillManager.h"
#include "board/tutorial/CampTutorialManager.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

using T = CAMP_TUTORIAL_TYPE;

// Shows no page: records its picture and keeps how to close it; refuses every page when told to.
class PageRecorder : public NullHudService {
  public:
    std::vector<std::string>* opened = nullptr;
    std::function<void()>* hide = nullptr;
    bool refuse = false;

    // Both pointers must be set before the first page, as SetUp does; only a refused page leaves
    // them untouched. The page is held weakly, so closing it after its owner has let it go does
    // nothing.
    bool ShowTutorialPage(const std::string& picture, std::weak_ptr<TutorialPageListener> page) override {
        if (refuse) return false;
        opened->push_back(picture);
        *hide = [page] {
            if (auto told = page.lock()) told->OnTutorialPageClosed();
        };
        return true;
    }
};

// The tutorial with a recording HUD, the key/value save and a board engine to hold.
class CampTutorialManagerTest : public objecttest::ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        engine::GameObject* host = engine::GameObject::Create("CampEngine");
        board = host->AddComponent<CampEngine>();
        tutorial().engine = board;
        pages = std::make_shared<PageRecorder>();
        pages->opened = &opened;
        pages->hide = &hide;
        board->Services().SetHud(pages);
        token = tutorial().NotifyTutorialFinished.Add([this](T type) { heard.push_back(type); });
    }
    void TearDown() override {
        // The manager outlives the fixture, and the listener writes into this fixture's heard, so
        // it has to go before the fixture does.
        tutorial().NotifyTutorialFinished.Remove(token);
        tutorial().engine = nullptr;
        ObjectFixture::TearDown();
    }
    static CampTutorialManager& tutorial() { return CampTutorialManager::Instance(); }
    static KeyValuePairDataContainer& Store() { return *DataManager::KeyValuePairData(); }
    // Closes pages until none is left open, waiting out the gap before each next page.
    void CloseAll() {
        for (int guard = 0; guard < 10 && hide; ++guard) {
            // Emptied before the call, because closing may open the next page and store a new
            // closer, which clearing afterwards would wipe out; moving alone does not promise an
            // empty function. The quarter second then outlasts the 0.2 s gap, so an empty hide
            // ends the loop, and guard stops a tutorial that would never end.
            auto close = std::move(hide);
            hide = nullptr;
            close();
            StepSeconds(0.25);
        }
    }

    CampEngine* board = nullptr;
    std::shared_ptr<PageRecorder> pages;
    std::vector<std::string> opened;
    std::function<void()> hide;
    std::vector<T> heard;
    int token = 0;
};

TEST_F(CampTutorialManagerTest, EachSequenceShowsItsPagesOnceAndLeavesTheBoardIdle) {
    struct Case {
        const char* name;
        std::function<void(CampTutorialManager&)> start;
        T flag;
        std::vector<std::string> pages;
    } cases[] = {
        {"mission 1",
         [this](CampTutorialManager& t) { t.StartMissionTutorial(*camp, 1); },
         T::TUTORIALMISSION1,
         {"img_tutorial_001"}},
        {"mission 4",
         [this](CampTutorialManager& t) { t.StartMissionTutorial(*camp, 4); },
         T::TUTORIALMISSION4_0,
         {"img_tutorial_002", "img_tutorial_003"}},
        {"mission 8",
         [this](CampTutorialManager& t) { t.StartMissionTutorial(*camp, 8); },
         T::TUTORIALMISSION8,
         {"img_tutorial_017"}},
        {"mana stone",
         [](CampTutorialManager& t) { t.StartFirstManaStoneConsume(); },
         T::TUTORIALMANASTONECONSUME,
         {"img_tutorial_018", "img_tutorial_019", "img_tutorial_020", "img_tutorial_021"}},
        {"coin",
         [](CampTutorialManager& t) { t.StartCoinAppear(); },
         T::TUTORIALCOINAPPEAR,
         {"img_tutorial_011", "img_tutorial_013"}},
        {"pearl",
         [](CampTutorialManager& t) { t.StartPearlConsumeTutorial(); },
         T::TUTORIAL_PEARL_CONSUME,
         {"img_tutorial_012"}},
        {"ancient statue",
         [](CampTutorialManager& t) { t.StartFirstAncientStatue(); },
         T::TUTORIAL_FIRST_ANCIENT_STATUE,
         {"img_tutorial_015", "img_tutorial_015_1", "img_tutorial_016"}},
        {"orb flower",
         [](CampTutorialManager& t) { t.StartFirstOrbFlowerLevel2(); },
         T::TUTORIAL_FIRST_ORBFLOWER_LEVEL2,
         {"img_tutorial_004"}},
        {"area 1",
         [this](CampTutorialManager& t) { t.StartArea1RevealCompleteTutorial(*camp); },
         T::TUTORIALAREA01_0,
         {"img_tutorial_014"}},
    };
    MakeBoard(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        c.start(tutorial());
        std::string value;
        // The flag is already stored while the first page is still open, so it does not depend on
        // the user closing anything.
        EXPECT_TRUE(Store().TryGetValue(std::string(CampTutorialManager::TypeName(c.flag)), value));
        EXPECT_EQ(value, "99");
        EXPECT_EQ(board->SuspendHolds(), 1);
        CloseAll();
        EXPECT_EQ(opened, c.pages);
        EXPECT_EQ(board->SuspendHolds(), 0);
        EXPECT_EQ(board->CurrentState(), CampEngine::E_EngineState::IDLE);

        opened.clear();
        c.start(tutorial());  // once only
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(board->SuspendHolds(), 0);
    }
}

TEST_F(CampTutorialManagerTest, APresentFlagStopsTheSequenceWhateverItsValue) {
    MakeBoard(2, 2);
    // The key's presence decides, not its value: even "0" stops the sequence, and no listener is
    // told.
    Store().SetValue("TUTORIALMISSION1", "0");
    tutorial().StartMissionTutorial(*camp, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(board->SuspendHolds(), 0);
}

TEST_F(CampTutorialManagerTest, OtherMissionLevelsStartNothing) {
    MakeBoard(2, 2);
    for (int level : {0, 2, 3, 5, 7, 9})
        tutorial().StartMissionTutorial(*camp, level);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(board->SuspendHolds(), 0);
}

TEST_F(CampTutorialManagerTest, TheFlagIsHeardBeforeTheFirstPageShows) {
    std::vector<std::string> order;
    // Pages and flags go into one list, so their order can be compared. The list is local to the
    // test: the added listener is removed before it dies, and CloseAll runs while it still exists,
    // since the second coin page is recorded there too.
    pages->opened = &order;
    int t = tutorial().NotifyTutorialFinished.Add(
        [&order](T type) { order.push_back(std::string(CampTutorialManager::TypeName(type))); });
    tutorial().ShowCoinConsumePopup1();
    tutorial().NotifyTutorialFinished.Remove(t);
    EXPECT_EQ(order, (std::vector<std::string>{"TUTORIALCOINAPPEAR", "img_tutorial_011"}));
    CloseAll();
}

// Mission 4's second page has a flag of its own. With that one stored, the sequence ends after the
// first page, lets the board go and reports only the first flag.
TEST_F(CampTutorialManagerTest, MissionFourWithItsSecondPageDoneShowsOnlyTheFirst) {
    MakeBoard(2, 2);
    Store().SetValue("TUTORIALMISSION4_1", "99");
    tutorial().StartMission4Tutorial(*camp);
    CloseAll();
    EXPECT_EQ(opened, std::vector<std::string>{"img_tutorial_002"});
    EXPECT_EQ(board->SuspendHolds(), 0);
    EXPECT_EQ(heard, std::vector<T>{T::TUTORIALMISSION4_0});
}

TEST_F(CampTutorialManagerTest, TheNextPageWaitsAFifthOfASecond) {
    tutorial().StartPearlConsumeTutorial();
    CloseAll();
    opened.clear();
    tutorial().StartFirstManaStoneConsume();
    auto close = std::move(hide);
    hide = nullptr;
    close();
    // 0.1 s after closing there is still one page; at 0.1 + 0.15 = 0.25 s the gap of 0.2 s is over
    // and the second one is up.
    StepSeconds(0.1);
    EXPECT_EQ(opened.size(), 1u);
    StepSeconds(0.15);
    EXPECT_EQ(opened.size(), 2u);
    CloseAll();
    EXPECT_EQ(board->SuspendHolds(), 0);
}

TEST_F(CampTutorialManagerTest, ASequenceStartedWhileAnotherShowsWaitsAndShowsAllItsPages) {
    tutorial().ShowCoinConsumePopup1();
    tutorial().StartPearlConsumeTutorial();  // while the first coin page is open
    EXPECT_EQ(opened, std::vector<std::string>{"img_tutorial_011"});
    // Each sequence takes its own hold, the waiting one included, so the board can't go live
    // between the two. The coin's second page still comes before the pearl page.
    EXPECT_EQ(board->SuspendHolds(), 2);
    EXPECT_TRUE(tutorial().IsTutorialDone(T::TUTORIAL_PEARL_CONSUME));
    CloseAll();
    EXPECT_EQ(opened, (std::vector<std::string>{"img_tutorial_011", "img_tutorial_013", "img_tutorial_012"}));
    EXPECT_EQ(board->SuspendHolds(), 0);
}

TEST_F(CampTutorialManagerTest, ANewBoardEndsThePageOnShowAndShowsThoseWaiting) {
    tutorial().ShowCoinConsumePopup1();
    tutorial().StartPearlConsumeTutorial();
    auto lateHide = std::move(hide);  // the coin page's popup went with the old board
    auto* next = engine::GameObject::Create("CampEngine")->AddComponent<CampEngine>();
    next->Services().SetHud(pages);
    // The new board ends the open coin page and with it the rest of that sequence, so
    // img_tutorial_013 never shows. The pearl sequence was only waiting, so it opens here and
    // holds the new board.
    tutorial().StartOnBoard(*next);
    EXPECT_EQ(opened, (std::vector<std::string>{"img_tutorial_011", "img_tutorial_012"}));
    EXPECT_EQ(next->SuspendHolds(), 1);
    // Closing the old page late must not bring up another one; the pearl page has its own closer
    // in hide.
    lateHide();
    StepSeconds(0.5);
    EXPECT_EQ(opened.size(), 2u);
    CloseAll();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(next->SuspendHolds(), 0);
}

TEST_F(CampTutorialManagerTest, APageStartedWhileAMissionRewardPlaysWaitsUntilItEnds) {
    MakeBoard(4, 4);
    CampSkillManager::Instance().AddCampMissionRewardSkill(*camp, {camp->GetCell(1, 1)}, {}, 2);
    tutorial().ShowCoinConsumePopup1();
    StepSeconds(1.0);
    // The flag and the hold come at the start, though the page itself has to wait for the reward
    // to end.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(tutorial().IsTutorialDone(T::TUTORIALCOINAPPEAR));
    EXPECT_EQ(board->SuspendHolds(), 1);
    CampSkillManager::Instance().Clear();  // the reward is over
    StepSeconds(0.3);
    EXPECT_EQ(opened, std::vector<std::string>{"img_tutorial_011"});
    CloseAll();
    EXPECT_EQ(board->SuspendHolds(), 0);
}

TEST_F(CampTutorialManagerTest, APageThatCannotShowCountsAsClosed) {
    pages->refuse = true;
    MakeBoard(2, 2);
    tutorial().StartMissionTutorial(*camp, 8);
    // No page is open, so nobody will ever close one: the hold has to go by itself or the board
    // would stay suspended. The flag stays set, so the page is not tried again.
    EXPECT_EQ(board->SuspendHolds(), 0);
    EXPECT_TRUE(tutorial().IsTutorialDone(T::TUTORIALMISSION8));
}

}  // namespace
