/*
 * Checks when analytics events are sent, held back or repeated, and what they carry. The event
 * cases bring up the in-memory SDK and the manager in the order under test, call the manager and
 * read the recorded events back. Two kinds of memory matter here: ordinary funnel steps are
 * remembered for one process, key behaviours in the player preferences, which outlive it. The
 * remaining cases call AppEventUtil directly for the unlockable area and the days since install.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "AnalyticsFixture.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/AppEventManager.h"
#include "analytics/AppEventUtil.h"
#include "analytics/FirstTimeUserData.h"
#include "analytics/FixedCreatureFacts.h"
#include "analytics/FtueFunnelAppEvent.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "data/specs/AreaData.h"
#include "data/specs/CampSpecData.h"
#include "data/specs/GameDataManager.h"
#include "engine/services/DeviceInfo.h"

namespace {

using AppEventManagerTest = AnalyticsFixture;

TEST_F(AppEventManagerTest, NothingBeforeInitAndInitRunsOnce) {
    InitialiseSdk();
    // The SDK is up but Init has not run, so the step must be dropped without even a funnel record
    // being created.
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);
    EXPECT_TRUE(social->Events().empty());
    EXPECT_EQ(manager->FunnelRecord(), nullptr);

    manager->Init();
    FirstTimeUserData* first = manager->FirstTimeUserData();
    ASSERT_NE(first, nullptr);
    manager->Init();
    // The same pointer shows that the second Init did not replace the first-time data.
    EXPECT_EQ(manager->FirstTimeUserData(), first);
    EXPECT_EQ(manager->gameObject()->scene(), engine::SceneManager::dontDestroyOnLoadScene());
}

TEST_F(AppEventManagerTest, FunnelStepsOncePerProcessWithTheirTimes) {
    InitialiseSdk();
    manager->Init();
    StepSeconds(2.5);
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);
    StepSeconds(1.25);
    manager->FtueFunnel(FtueFunnelAppEvent::TITLE_DISPLAYED);
    // A repeat within the same process must add nothing, hence two events below and not three.
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);

    const auto& events = social->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "FTUE_FUNNEL_O");
    EXPECT_EQ(Text(events[0], "STEP"), "01. App Launched");
    EXPECT_EQ(events[0].value, 0.0f);
    EXPECT_EQ(Int(events[0], "TIME_ELAPSED_SINCE_LAST_STEP_IN_SECONDS"), 0);
    // Times are cut to whole seconds: 2.5 since launch gives 2. For the second step, 3.75 since
    // launch gives 3 and 1.25 since the last step gives 1, while its value keeps the fraction.
    EXPECT_EQ(Int(events[0], "TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS"), 2);
    EXPECT_EQ(Text(events[0], "DEVICE_MODEL"), engine::Services::Device().DeviceModel());
    // The record reuses its map; the first event kept its own copy.
    EXPECT_EQ(Text(events[1], "STEP"), "02. Title Screen is Disaplyed");
    // Stops the test here if the value is absent, since the next line dereferences the optional.
    ASSERT_TRUE(events[1].value.has_value());
    EXPECT_NEAR(*events[1].value, 1.25f, 0.02f);
    EXPECT_EQ(Int(events[1], "TIME_ELAPSED_SINCE_LAST_STEP_IN_SECONDS"), 1);
    EXPECT_EQ(Int(events[1], "TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS"), 3);
}

TEST_F(AppEventManagerTest, StepWaitsForTheSdkAndIsSentOnceItIsUp) {
    manager->Init();
    // This early call must not mark the step as sent, or the same call after the SDK is up would
    // be taken for a repeat.
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);
    EXPECT_TRUE(social->Events().empty());
    InitialiseSdk();
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);
    ASSERT_EQ(social->Events().size(), 1u);
    EXPECT_EQ(Text(social->Events()[0], "STEP"), "01. App Launched");
}

TEST_F(AppEventManagerTest, FunnelGate) {
    struct Case {
        const char* name;
        bool firstPlay;
        bool pausedFirst;
        bool sent;
    };
    const Case cases[] = {
        {"first play", true, false, true},
        {"returning player", false, false, false},
        {"first play after the first pause", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest sets the fixture up once per test, but each row needs a fresh process. The
        // first pass therefore takes down the fixture GoogleTest built, and GoogleTest takes down
        // the one from the last pass.
        TearDown();
        SetUp();
        DataManager::IsFirstPlayUser = c.firstPlay;
        InitialiseSdk();
        manager->Init();
        if (c.pausedFirst) {
            // One pause and resume is enough to end the first session, even for a first-play
            // player.
            world().SetPaused(true);
            world().SetPaused(false);
        }
        manager->FtueFunnel(FtueFunnelAppEvent::GAME_START_BUTTON_TOUCHED);
        manager->FTueFunnelMissionCleared(1);
        manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::SCROLL);
        // The two funnel events are the start button and the cleared mission; the key behaviour is
        // counted under its own event name.
        EXPECT_EQ(Named("FTUE_FUNNEL_O").size(), c.sent ? 2u : 0u);
        EXPECT_EQ(Named("FTUE_KEY_BEHAVIORS_OCCURRED_O").size(), c.sent ? 1u : 0u);
        // Nothing is marked as sent when the gate holds it back.
        EXPECT_EQ(PlayerPrefsManager::HasKey(FtueKeyBehaviorAppEvent::SCROLL), c.sent);
        EXPECT_EQ(AppEventUtil::GetStrIsFirstSession(), c.sent ? "YES" : "NO");
    }
}

TEST_F(AppEventManagerTest, KeyBehaviourThatCouldNotBeWrittenIsSentAgainLater) {
    InitialiseSdk();
    manager->Init();
    // A failed write must leave no preference key, because that key is what holds back later
    // sends. Of the three calls the first fails, the second is sent and the third is held back,
    // which leaves one event.
    social->SetFailing(true);
    manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::SCROLL);
    EXPECT_FALSE(PlayerPrefsManager::HasKey(FtueKeyBehaviorAppEvent::SCROLL));
    social->SetFailing(false);
    manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::SCROLL);
    manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::SCROLL);
    EXPECT_EQ(Named("FTUE_KEY_BEHAVIORS_OCCURRED_O").size(), 1u);
    EXPECT_TRUE(PlayerPrefsManager::HasKey(FtueKeyBehaviorAppEvent::SCROLL));
}

TEST_F(AppEventManagerTest, MissionStepsAreSentAtEveryCall) {
    InitialiseSdk();
    manager->Init();
    // The leading number is the level plus 10, and the mission number is padded to two digits:
    // level 3 gives "13-9" and "Mission 03". Level 1 comes twice to show that these steps, unlike
    // the ordinary ones, are not limited to one per process.
    const std::pair<int, const char*> cases[] = {{1, "11-9. Mission 01 Cleared"},
                                                 {2, "12-9. Mission 02 Cleared"},
                                                 {3, "13-9. Mission 03 Cleared"},
                                                 {10, "20-9. Mission 10 Cleared"},
                                                 {1, "11-9. Mission 01 Cleared"}};
    for (auto [level, step] : cases)
        manager->FTueFunnelMissionCleared(level);
    ASSERT_EQ(social->Events().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Text(social->Events()[i], "STEP"), cases[i].second);
    EXPECT_EQ(FtueFunnelAppEvent::MissionStepText(4, "-0. Mission ", " Appeared"),
              "14-0. Mission 04 Appeared");
}

TEST_F(AppEventManagerTest, UnlockableAreaByCreaturePower) {
    CampSpecData& camp = *GameDataManager::Instance().specData.campdata;
    camp.GetAreaData(1).unlockrequirement = 10;
    camp.GetAreaData(2).unlockrequirement = 40;
    // The requirements are inclusive: with areas 1 and 2 set to 10 and 40, a power of 9 unlocks
    // nothing and gives -1, 10 to 39 give area 1, and 40 gives area 2.
    const std::pair<int, int> cases[] = {{0, -1}, {9, -1}, {10, 1}, {39, 1}, {40, 2}};
    for (auto [power, area] : cases) {
        // The second argument is the creature count that the check after the loop reads back.
        AnalyticsServices::SetCreatures(std::make_unique<FixedCreatureFacts>(power, 3));
        EXPECT_EQ(AppEventUtil::GetIntUnlockableAreaMaxNumber(), area) << power;
    }
    EXPECT_EQ(AppEventUtil::GetIntCurrentDragonCount(), 3);
}

TEST_F(AppEventManagerTest, DaysSinceInstall) {
    BasicUserDataContainer& user = LoadSaves();
    struct Case {
        const char* name;
        double joinedSecondsAgo;
        int days;
    };
    // Only full days count: one second short of two days is still 1, and five seconds past three
    // days is 3. A join time in the future gives 0, not a negative number.
    const Case cases[] = {{"today", 60, 0},
                          {"three days and a bit", 3 * 86400 + 5, 3},
                          {"just short of two days", 2 * 86400 - 1, 1},
                          {"a clock set back before the join", -2.5 * 86400, 0}};
    for (const Case& c : cases) {
        user.newmembertime = engine::Clock::NowTicks() -
                             static_cast<int64_t>(c.joinedSecondsAgo * engine::Clock::TicksPerSecond);
        EXPECT_EQ(AppEventUtil::GetDaysSinceInstall(), c.days) << c.name;
    }
    // A join time of zero must count as day 0, not as all the days since the clock's origin.
    user.newmembertime = 0;
    EXPECT_EQ(AppEventUtil::GetDaysSinceInstall(), 0);
}

TEST_F(AppEventManagerTest, ResetToNewUserOpensAFreshFirstSession) {
    InitialiseSdk();
    manager->Init();
    world().SetPaused(true);
    world().SetPaused(false);
    // Confirms that the pause really closed the first session, so the reset below has something to
    // undo.
    ASSERT_TRUE(manager->FirstTimeUserData()->haspaused);
    manager->ResetToNewUser();
    EXPECT_FALSE(manager->FirstTimeUserData()->haspaused);
    // The step getting through shows that the gate is open again, beyond the flag merely being
    // cleared.
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);
    EXPECT_EQ(FunnelSteps(), std::vector<std::string>{"01. App Launched"});
}

TEST_F(AppEventManagerTest, KeyBehavioursAreSentOnceEverFunnelStepsOncePerProcess) {
    InitialiseSdk();
    BasicUserDataContainer& user = LoadSaves();
    user.SetMissionlevel(3);
    manager->Init();
    // These 12.5 seconds are expected as 12 in the event's value but as the coarser 10 in
    // SESSION_TIME_SO_FAR.
    StepSeconds(12.5);
    const char* merge = FtueFunnelAppEvent::PLAYER_MERGE_FIRSTTIME;
    for (int i = 0; i < 2; ++i) {
        manager->FtueFunnel(merge);
        manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::MERGE_ANYTHING);
    }
    std::vector<engine::AppEvent> behaviours = Named("FTUE_KEY_BEHAVIORS_OCCURRED_O");
    ASSERT_EQ(behaviours.size(), 1u);
    EXPECT_EQ(Text(behaviours[0], "BEHAVIOR"), "Merge anything");
    EXPECT_EQ(Int(behaviours[0], "SESSION_TIME_SO_FAR"), 10);
    EXPECT_EQ(Int(behaviours[0], "MISSION_NUMBER_CURRENT"), 3);
    EXPECT_EQ(behaviours[0].value, 12.0f);
    EXPECT_EQ(PlayerPrefsManager::GetInt(FtueKeyBehaviorAppEvent::MERGE_ANYTHING), 99);

    // The funnel's memory goes with the process while the preferences stay. The merge step is
    // therefore sent a second time, MERGE_ANYTHING is not, and ALL_DRAGON_ASLEEP_AGAIN, never sent
    // before, becomes the second behaviour event.
    NewProcess();
    manager->Init();
    manager->FtueFunnel(merge);
    manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::MERGE_ANYTHING);
    manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::ALL_DRAGON_ASLEEP_AGAIN);
    EXPECT_EQ(FunnelSteps(), (std::vector<std::string>{merge, merge}));
    behaviours = Named("FTUE_KEY_BEHAVIORS_OCCURRED_O");
    ASSERT_EQ(behaviours.size(), 2u);
    EXPECT_EQ(Text(behaviours[1], "BEHAVIOR"), FtueKeyBehaviorAppEvent::ALL_DRAGON_ASLEEP_AGAIN);
    // The constant's text is also the preference key, so if the two were equal, sending one would
    // hold the other back for good.
    EXPECT_STRNE(FtueKeyBehaviorAppEvent::ALL_DRAGON_ASLEEP_AGAIN,
                 FtueKeyBehaviorAppEvent::ALL_DRAGON_ASLEEP);
}

TEST_F(AppEventManagerTest, KeyBehaviourReachedBeforeTheSdkIsUpIsSentLater) {
    manager->Init();
    manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::DRAG_OBJECT);
    EXPECT_TRUE(social->Events().empty());
    // A key left behind by the early call would stop the retry once the SDK is up.
    EXPECT_FALSE(PlayerPrefsManager::HasKey(FtueKeyBehaviorAppEvent::DRAG_OBJECT));
    InitialiseSdk();
    manager->FtueKeyBehavior(FtueKeyBehaviorAppEvent::DRAG_OBJECT);
    EXPECT_EQ(Named("FTUE_KEY_BEHAVIORS_OCCURRED_O").size(), 1u);
}

}  // namespace
