#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/FileSocialSdk.h"
#include "engine/services/MemorySocialSdk.h"
#include "engine/storage/Paths.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

using engine::SocialInitMode;

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(SocialSdkTest, InitialisationCompletesAfterTheConfiguredFrames) {
    struct Case {
        const char* name;
        SocialInitMode mode;
        int frames;
        int drainsUntilCallback;
        bool initialised;
    };
    const Case cases[] = {
        {"succeed", SocialInitMode::Succeed, 0, 1, true},
        {"fail", SocialInitMode::Fail, 0, 1, false},
        {"after three frames", SocialInitMode::SucceedAfterFrames, 3, 3, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MainThreadQueue::Clear();
        engine::MemorySocialSdk sdk;
        sdk.ConfigureInit(c.mode, c.frames);
        int calls = 0;
        sdk.Init([&] { ++calls; });
        for (int i = 1; i < c.drainsUntilCallback; ++i)
            engine::MainThreadQueue::Drain();
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(sdk.IsInitialized());
        engine::MainThreadQueue::Drain();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(sdk.IsInitialized(), c.initialised);
    }
}

TEST(SocialSdkTest, DestroyedWhileCountingNeverCallsBack) {
    engine::MainThreadQueue::Clear();
    int calls = 0;
    {
        engine::MemorySocialSdk sdk;
        sdk.ConfigureInit(SocialInitMode::SucceedAfterFrames, 2);
        sdk.Init([&] { ++calls; });
        engine::MainThreadQueue::Drain();
    }
    engine::MainThreadQueue::Drain();
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);
}

class FileSocialSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        engine::Paths::SetPersistentFolder(dir_.Path());
    }
    void TearDown() override { engine::Paths::SetPersistentFolder(""); }
    void Initialise() {
        sdk_.Init({});
        engine::MainThreadQueue::Drain();
        ASSERT_TRUE(sdk_.IsInitialized());
    }
    std::string EventsFile() const { return dir_ / "analytics/events.jsonl"; }

    testing_support::TempFolder dir_;
    engine::FileSocialSdk sdk_;
};

TEST_F(FileSocialSdkTest, EventBeforeInitialisationIsNotWritten) {
    engine::LogCapture log;
    engine::AppEventParams params;
    params.Set("STEP", "start");
    sdk_.LogAppEvent("FTUE_FUNNEL_O", std::nullopt, params);
    EXPECT_TRUE(log.Contains("FTUE_FUNNEL_O"));
    EXPECT_TRUE(Lines(EventsFile()).empty());
    EXPECT_TRUE(sdk_.Events().empty());
}

TEST_F(FileSocialSdkTest, TwoEventsGiveTwoJsonLinesInOrder) {
    Initialise();
    engine::AppEventParams params;
    params.Set("MISSION_NUMBER_CURRENT", 12);
    params.Set("IS_FIRST_SESSION", "YES");
    params.Set("DAYS_SINCE_INSTALL", 0);
    params.Set("MISSION_NUMBER_CURRENT", 13);  // keeps its place
    sdk_.LogAppEvent("MISSION_CLEARED_O", 0.1f, params);
    params.Clear();  // the first event kept its own copy
    sdk_.LogAppEvent("SEASON_CHANGED_O", std::nullopt, params);

    auto lines = Lines(EventsFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "{\"name\":\"MISSION_CLEARED_O\",\"value\":0.1,\"params\":{\"MISSION_NUMBER_CURRENT\":13,"
              "\"IS_FIRST_SESSION\":\"YES\",\"DAYS_SINCE_INSTALL\":0}}");
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["name"], "SEASON_CHANGED_O");
    EXPECT_TRUE(second["value"].is_null());
    EXPECT_TRUE(second["params"].is_object() && second["params"].empty());

    ASSERT_EQ(sdk_.Events().size(), 2u);
    EXPECT_EQ(sdk_.Events()[0].params.Entries().size(), 3u);
}

TEST_F(FileSocialSdkTest, ActivateAppNeedsInitialisation) {
    sdk_.ActivateApp();
    EXPECT_FALSE(sdk_.IsActivated());
    Initialise();
    sdk_.ActivateApp();
    EXPECT_TRUE(sdk_.IsActivated());
}

}  // namespace
