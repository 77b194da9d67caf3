#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "analytics/AppEventManager.h"
#include "analytics/AppEventUtil.h"
#include "analytics/FirstTimeUserData.h"
#include "analytics/FtueFunnelAppEvent.h"
#include "board/AreaData.h"
#include "data/CampSpecData.h"
#include "data/GameDataManager.h"
#include "data/StartUpFixture.h"
#include "engine/services/DeviceInfo.h"

namespace {

class AppEventManagerTest : public StartUpFixture {
  protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        DataManager::IsFirstPlayUser = true;
        manager = AppEventManager::Instance();
    }
    void TearDown() override {
        AppEventUtil::SetCreatureFacts(nullptr, nullptr);
        StartUpFixture::TearDown();
    }
    void InitialiseSdk() {
        social->Init(nullptr);
        Step();
        ASSERT_TRUE(social->IsInitialized());
    }
    static std::string Text(const engine::AppEvent& e, const char* key) {
        engine::AppEventValue v;
        return e.params.TryGet(key, v) ? std::get<std::string>(v) : "";
    }
    static int Int(const engine::AppEvent& e, const char* key) {
        engine::AppEventValue v;
        return e.params.TryGet(key, v) ? std::get<int32_t>(v) : -12345;
    }

    AppEventManager* manager = nullptr;
};

TEST_F(AppEventManagerTest, NothingBeforeInitAndInitRunsOnce) {
    InitialiseSdk();
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);
    EXPECT_TRUE(social->Events().empty());
    EXPECT_EQ(manager->FunnelRecord(), nullptr);

    manager->Init();
    FirstTimeUserData* first = manager->FirstTimeUserData();
    ASSERT_NE(first, nullptr);
    manager->Init();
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
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);

    const auto& events = social->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "FTUE_FUNNEL_O");
    EXPECT_EQ(Text(events[0], "STEP"), "01. App Launched");
    EXPECT_EQ(events[0].value, 0.0f);
    EXPECT_EQ(Int(events[0], "TIME_ELAPSED_SINCE_LAST_STEP_IN_SECONDS"), 0);
    EXPECT_EQ(Int(events[0], "TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS"), 2);
    EXPECT_EQ(Text(events[0], "DEVICE_MODEL"), engine::Services::Device().DeviceModel());
    // The record reuses its map; the first event kept its own copy.
    EXPECT_EQ(Text(events[1], "STEP"), "02. Title Screen is Disaplyed");
    ASSERT_TRUE(events[1].value.has_value());
    EXPECT_NEAR(*events[1].value, 1.25f, 0.02f);
    EXPECT_EQ(Int(events[1], "TIME_ELAPSED_SINCE_LAST_STEP_IN_SECONDS"), 1);
    EXPECT_EQ(Int(events[1], "TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS"), 3);
}

TEST_F(AppEventManagerTest, StepWaitsForTheSdkAndIsSentOnceItIsUp) {
    manager->Init();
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
        TearDown();
        SetUp();
        DataManager::IsFirstPlayUser = c.firstPlay;
        InitialiseSdk();
        manager->Init();
        if (c.pausedFirst) {
            world().SetPaused(true);
            world().SetPaused(false);
        }
        manager->FtueFunnel(FtueFunnelAppEvent::GAME_START_BUTTON_TOUCHED);
        manager->FTueFunnelMissionCleared(1);
        EXPECT_EQ(social->Events().size(), c.sent ? 2u : 0u);
        EXPECT_EQ(AppEventUtil::GetStrIsFirstSession(), c.sent ? "YES" : "NO");
    }
}

TEST_F(AppEventManagerTest, MissionStepsAreSentAtEveryCall) {
    InitialiseSdk();
    manager->Init();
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
    camp.GetAreaData(1).unlockrequirment = 10;
    camp.GetAreaData(2).unlockrequirment = 40;
    const std::pair<int, int> cases[] = {{0, -1}, {9, -1}, {10, 1}, {39, 1}, {40, 2}};
    for (auto [power, area] : cases) {
        AppEventUtil::SetCreatureFacts([power = power] { return power; }, [] { return 3; });
        EXPECT_EQ(AppEventUtil::GetIntUnlockableAreaMaxNumber(), area) << power;
    }
    EXPECT_EQ(AppEventUtil::GetIntCurrentDragonCount(), 3);
}

TEST_F(AppEventManagerTest, ResetToNewUserOpensAFreshFirstSession) {
    InitialiseSdk();
    manager->Init();
    world().SetPaused(true);
    world().SetPaused(false);
    ASSERT_TRUE(manager->FirstTimeUserData()->haspaused);
    manager->ResetToNewUser();
    EXPECT_FALSE(manager->FirstTimeUserData()->haspaused);
    manager->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);
    EXPECT_EQ(social->Events().size(), 1u);
}

}  // namespace
