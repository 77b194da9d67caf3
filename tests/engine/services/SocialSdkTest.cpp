#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// A file that does not exist gives an empty list, because reading from an unopened stream fails at
// once. The test for events sent too early relies on that.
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
        // The drain in which the callback must run. With 3, the loop drains twice and finds
        // nothing, and the third drain calls back; with 1, the loop does not run at all.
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
        // The queue is shared by the whole process, so work left by an earlier test would
        // otherwise run in this one's drains.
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
        // The callback comes for a failed initialisation too; only IsInitialized() tells the two
        // apart.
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
        // One of two frames is used up, so the SDK is destroyed with its countdown still pending
        // in the queue.
        engine::MainThreadQueue::Drain();
    }
    // Two more drains are enough for the countdown to have ended, had it outlived the SDK.
    engine::MainThreadQueue::Drain();
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);
}

class FileSocialSdkTest : public ::testing::Test {
  protected:
    // The member sdk_ is built before SetUp runs, so these tests hold only if it looks up the
    // persistent folder later than its constructor.
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        engine::Paths::SetPersistentFolder(dir_.Path());
    }
    void TearDown() override { engine::Paths::SetPersistentFolder(""); }
    // Init only queues the completion, so the drain is needed before any event is accepted. The
    // callback is left empty.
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
    // The whole text is compared: the float 0.1f must print as 0.1 and not as its longer double
    // value, and the replaced 13 must stay in first place.
    EXPECT_EQ(lines[0],
              "{\"name\":\"MISSION_CLEARED_O\",\"value\":0.1,\"params\":{\"MISSION_NUMBER_CURRENT\":13,"
              "\"IS_FIRST_SESSION\":\"YES\",\"DAYS_SINCE_INSTALL\":0}}");
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["name"], "SEASON_CHANGED_O");
    // A missing value is written as null and empty parameters as an empty object, so every line
    // has the same three keys.
    EXPECT_TRUE(second["value"].is_null());
    EXPECT_TRUE(second["params"].is_object() && second["params"].empty());
}

TEST_F(FileSocialSdkTest, PastTheCapTheFileMovesAsideAndANewOneStarts) {
    Initialise();
    engine::AppEventParams params;
    params.Set("PAD", std::string(100 * 1024, 'x'));
    // Built with the SDK's own formatter plus the newline, so its size is what one event adds to
    // the file.
    const std::string one = engine::FileSocialSdk::ToJsonLine({"E_O", std::nullopt, params}) + "\n";
    // Whole lines that fit under the cap, rounded down. If 10.2 lines fitted, perFile would be 10
    // and the eleventh event would start a new file, which is why the loop sends one more.
    const int64_t perFile = engine::FileSocialSdk::MaxFileBytes / static_cast<int64_t>(one.size());
    for (int64_t i = 0; i < perFile + 1; ++i)
        ASSERT_TRUE(sdk_.LogAppEvent("E_O", std::nullopt, params));
    EXPECT_EQ(Lines(EventsFile()).size(), 1u);
    EXPECT_EQ(static_cast<int64_t>(Lines(EventsFile() + ".1").size()), perFile);
    // A second roll replaces the older file: never more than two files on disk.
    for (int64_t i = 0; i < perFile; ++i)
        ASSERT_TRUE(sdk_.LogAppEvent("E_O", std::nullopt, params));
    // The current file already held one line, so perFile - 1 events filled it and the last one
    // rolled it again. The counts are therefore the same as after the first roll.
    EXPECT_EQ(Lines(EventsFile()).size(), 1u);
    EXPECT_EQ(static_cast<int64_t>(Lines(EventsFile() + ".1").size()), perFile);
    EXPECT_LE(std::filesystem::file_size(EventsFile() + ".1"),
              static_cast<uintmax_t>(engine::FileSocialSdk::MaxFileBytes));
}

TEST(FileSocialSdkTargets, WhatIsNotARegularFileIsAFailedSendLoggedOnce) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& folder)> make;
    };
    const Case cases[] = {
        {"a named pipe",
         [](const std::string& folder) {
             // Opening a pipe for writing normally blocks until someone reads from it, and nobody
             // does here. A plain open would hang the test instead of failing the send.
             std::string path = folder + "/events.jsonl";
             EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
             return path;
         }},
        {"a folder",
         [](const std::string& folder) {
             std::string path = folder + "/events.jsonl";
             std::filesystem::create_directories(path);
             return path;
         }},
        {"a full device", [](const std::string&) { return std::string("/dev/full"); }},
    };
    // The device /dev/full accepts being opened but fails writes for lack of space, so the failure
    // has to be noticed at the write and not at the open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder dir;
        engine::MainThreadQueue::Clear();
        engine::FileSocialSdk sdk(c.make(dir.Path()));
        sdk.Init({});
        engine::MainThreadQueue::Drain();
        // Capturing starts after initialisation, so the count below covers the two sends alone.
        engine::LogCapture log;
        EXPECT_FALSE(sdk.LogAppEvent("A_O", std::nullopt, {}));
        EXPECT_FALSE(sdk.LogAppEvent("B_O", std::nullopt, {}));
        // Both sends fail, yet only the first is logged, so a broken target does not flood the log
        // with one error per event.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("could not write event A_O"));
    }
}

TEST_F(FileSocialSdkTest, ActivateAppNeedsInitialisation) {
    // Called before initialisation, this leaves the flag unset instead of failing.
    sdk_.ActivateApp();
    EXPECT_FALSE(sdk_.IsActivated());
    Initialise();
    sdk_.ActivateApp();
    EXPECT_TRUE(sdk_.IsActivated());
}

}  // namespace
