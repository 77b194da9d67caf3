/*
 * Drives the manager with a controlled clock and checks how it follows a player's sessions: the
 * funnel reports of the first one, the play time counted on day zero, and the report of how long
 * the app was left. Start() brings up the SDK and the manager, after which time passes through
 * StepSeconds in the foreground or Away in the background. What must survive a restart sits in
 * PlayerPrefsManager, so several tests write the leave time there before Init or call NewProcess
 * to read it back. The last test checks the text format of that leave time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/AppEventStatic.h"
#include "analytics/FirstTimeUserData.h"
#include "analytics/FixedCreatureFacts.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"

namespace {

constexpr const char* kFive = "FIRST_SESSION_TIME_FUNNEL_5_MIN_O";
constexpr const char* kTen = "FIRST_SESSION_TIME_FUNNEL_10_MIN_O";
constexpr const char* kStrict = "FIRST_SESSION_TIME_FUNNEL_STRICT_O";
constexpr const char* kSecond = "SECOND_SESSION_STARTED_O";

class SessionTrackingTest : public AnalyticsFixture {
  protected:
    // Tests that need the SDK to come up late, or not at all, call Init directly instead.
    void Start() {
        InitialiseSdk();
        manager->Init();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const engine::AppEvent& e : social->Events())
            names.push_back(e.name);
        return names;
    }
};

TEST_F(SessionTrackingTest, FunnelsTickEveryFiveSecondsAndCountTheirReports) {
    AppEventStatic::didEverMerged = false;
    Start();
    // Slightly more than five seconds, so that the first tick has surely happened and the second
    // has not.
    StepSeconds(5.05);
    EXPECT_EQ(Names(), (std::vector<std::string>{kTen, kFive, kStrict}));
    AppEventStatic::didEverMerged = true;
    // Brings the total to 15.35 seconds, which makes ticks at 5, 10 and 15 and so three reports
    // from each funnel.
    StepSeconds(10.3);
    for (const char* name : {kFive, kTen, kStrict}) {
        SCOPED_TRACE(name);
        std::vector<engine::AppEvent> reports = Named(name);
        ASSERT_EQ(reports.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Int(reports[i], "SESSION_TIME_SO_FAR"), (i + 1) * 5);
            EXPECT_EQ(reports[i].value, static_cast<float>((i + 1) * 5));
            EXPECT_EQ(Text(reports[i], "PLAYER_UID"), AppEventUtil::deviceID());
            EXPECT_EQ(Text(reports[i], "DEVICE_MODEL"), engine::Services::Device().DeviceModel());
        }
    }
    std::vector<engine::AppEvent> strict = Named(kStrict);
    // The first report went out before didEverMerged was set and the second after it, so the flag
    // is read anew for each report.
    EXPECT_EQ(Text(strict[0], "DID_EVER_MERGED"), "NO");
    EXPECT_EQ(Text(strict[1], "DID_EVER_MERGED"), "YES");
    EXPECT_EQ(Text(Named(kFive)[0], "DID_EVER_MERGED"), "<none>");
    AppEventStatic::didEverMerged = false;
}

TEST_F(SessionTrackingTest, WhichFunnelsGoOnAfterTheFirstPause) {
    struct Case {
        double awaySeconds;
        bool fiveGoesOn, tenGoesOn;
    };
    // More than five minutes away ends the five-minute funnel and more than ten minutes ends the
    // other: 400 seconds is past 300 but not 600, and 700 is past both.
    const Case cases[] = {{0, true, true}, {200, true, true}, {400, false, true}, {700, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awaySeconds);
        TearDown();
        SetUp();
        Start();
        StepSeconds(5.05);
        Away(c.awaySeconds);
        StepSeconds(10.3);
        // One report before the pause and two in the 10.3 seconds after it make 3; a funnel that
        // stopped keeps its single report.
        EXPECT_EQ(Named(kFive).size(), c.fiveGoesOn ? 3u : 1u);
        EXPECT_EQ(Named(kTen).size(), c.tenGoesOn ? 3u : 1u);
        // The strict funnel ends with the first pause, even one of zero seconds.
        EXPECT_EQ(Named(kStrict).size(), 1u);
        // A stopped chain stays stopped.
        Away(1);
        StepSeconds(10);
        // Ten more seconds add two reports to a running funnel, 3 + 2 = 5, and none to a stopped
        // one.
        EXPECT_EQ(Named(kFive).size(), c.fiveGoesOn ? 5u : 1u);
    }
}

TEST_F(SessionTrackingTest, FunnelReportsWhileTheSdkIsDownAreLostButKeepTheCount) {
    manager->Init();
    StepSeconds(5.05);
    EXPECT_TRUE(social->Events().empty());
    InitialiseSdk();
    StepSeconds(5.1);
    std::vector<engine::AppEvent> reports = Named(kFive);
    ASSERT_EQ(reports.size(), 1u);
    // This is the second tick, about ten seconds in, yet it reports 5: the reported time grows
    // with the reports that went out and not with the clock.
    EXPECT_EQ(Int(reports[0], "SESSION_TIME_SO_FAR"), 5);
}

TEST_F(SessionTrackingTest, DayZeroPlayTime) {
    struct Case {
        const char* name;
        bool firstPlay;
        double joinedSecondsAgo;
        int playingTime;
    };
    // Two ticks of five seconds make the 10. The last player joined one second more than a day ago
    // and so collects nothing.
    const Case cases[] = {
        {"new player", true, 0, 10},
        {"returning player within the first day", false, 3600, 10},
        {"joined more than a day ago", false, 86400 + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        DataManager::IsFirstPlayUser = c.firstPlay;
        // The reference stays in use after the run, to read the play time that the ticks added.
        BasicUserDataContainer& user = LoadSaves(c.joinedSecondsAgo);
        user.playingTime = 0;
        Start();
        StepSeconds(10.3);
        EXPECT_EQ(user.playingTime, c.playingTime);
        // The funnels depend on this being the first play, while play time depends on the time
        // since joining; the second row shows the two apart.
        EXPECT_EQ(Named(kFive).size(), c.firstPlay ? 2u : 0u);
        EXPECT_EQ(Named(kStrict).size(), c.firstPlay ? 2u : 0u);
    }
}

TEST_F(SessionTrackingTest, DayZeroWaitsForTheSdkAndTheSaves) {
    manager->Init();
    // The first tick finds the SDK down and the second finds no saves; neither may end the
    // ticking.
    StepSeconds(5.05);
    InitialiseSdk();
    StepSeconds(5.1);
    // Saves not loaded yet: nothing to count into, the tick goes on.
    BasicUserDataContainer& user = LoadSaves(60);
    user.playingTime = 7;
    StepSeconds(5.1);
    // Starting from 7, only the third tick adds its five seconds. Nothing is made up for the two
    // ticks before it.
    EXPECT_EQ(user.playingTime, 12);
}

TEST_F(SessionTrackingTest, PauseEndsTheFirstSessionAndRecordsWhenTheAppWasLeft) {
    Start();
    ASSERT_FALSE(PlayerPrefsManager::HasKey(AppEventManager::SESSION_OVER_KEY));
    // Read just before the pause. The clock moves only when the test moves it, so the stored time
    // can be compared to the exact tick.
    int64_t left = engine::Clock::NowTicks();
    world().SetPaused(true);
    EXPECT_TRUE(manager->FirstTimeUserData()->haspaused);
    EXPECT_EQ(AppEventUtil::GetStrIsFirstSession(), "NO");
    int64_t stored = 0;
    ASSERT_TRUE(AppEventUtil::TryParseLocalTime(
        PlayerPrefsManager::GetString(AppEventManager::SESSION_OVER_KEY), stored));
    EXPECT_EQ(stored, left);
    world().SetPaused(false);

    StepSeconds(2);
    // Quitting writes the leave time as well, over the one stored by the pause at least two
    // seconds earlier.
    world().Quit();
    ASSERT_TRUE(AppEventUtil::TryParseLocalTime(
        PlayerPrefsManager::GetString(AppEventManager::SESSION_OVER_KEY), stored));
    EXPECT_EQ(stored, engine::Clock::NowTicks());
}

TEST_F(SessionTrackingTest, ResumeRunsThePauseTimeHandlerAndSetsTheAwayFlags) {
    int handled = 0;
    AnalyticsServices::SetCreatures(std::make_unique<FixedCreatureFacts>(0, 0, &handled));
    Start();
    // One second over five minutes: enough for the first flag, not for the second.
    Away(301);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(manager->SuspendedMoreThanFiveMinutes());
    EXPECT_FALSE(manager->SuspendedMoreThanTenMinutes());
    // Never cleared in the process.
    Away(10);
    EXPECT_EQ(handled, 2);
    EXPECT_TRUE(manager->SuspendedMoreThanFiveMinutes());
    Away(601);
    EXPECT_TRUE(manager->SuspendedMoreThanTenMinutes());
}

TEST_F(SessionTrackingTest, AwayTimeIsReportedAtTheStartOfALaterProcess) {
    constexpr int64_t kHour = engine::Clock::TicksPerHour;
    struct Case {
        const char* name;
        double leftSecondsAgo;
        int64_t offsetWhenLeft, offsetNow;
        bool textHasOffset;
        int sec, min, hour;
    };
    // Each figure is the whole time in its own unit, rounded down, and not a remainder: 3725
    // seconds are also 62 minutes and 1 hour. When summer time ends while away, the local clock
    // goes from +2 to +1 hours and seems to run 30 minutes backwards, yet the real 1800 seconds
    // are expected.
    const Case cases[] = {
        {"an hour and a bit", 3725, 0, 0, true, 3725, 62, 1},
        {"under a minute", 59.9, 0, 0, true, 59, 0, 0},
        {"two hours", 7200, 0, 0, true, 7200, 120, 2},
        {"a clock set back reports no time away", -30, 0, 0, true, 0, 0, 0},
        {"summer time ended while away", 1800, 2 * kHour, kHour, true, 1800, 30, 0},
        {"summer time began while away", 1800, kHour, 2 * kHour, true, 1800, 30, 0},
        {"a text written without the offset", 1800, kHour, kHour, false, 1800, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        clock().SetLocalOffset(c.offsetNow);
        int64_t leftUtc = engine::Clock::UtcNowTicks() -
                          static_cast<int64_t>(c.leftSecondsAgo * engine::Clock::TicksPerSecond);
        // The stored text holds local time as it was on leaving, so the old offset is added here
        // while the clock already runs on the new one.
        int64_t leftLocal = leftUtc + c.offsetWhenLeft;
        PlayerPrefsManager::SetString(AppEventManager::SESSION_OVER_KEY,
                                      c.textHasOffset
                                          ? AppEventUtil::FormatLocalTime(leftLocal, c.offsetWhenLeft)
                                          : AppEventUtil::FormatLocalTime(leftLocal));
        Start();
        std::vector<engine::AppEvent> reports = Named(kSecond);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(Int(reports[0], "TIME_PASSED_SINCE_LEFT_IN_SEC"), c.sec);
        EXPECT_EQ(Int(reports[0], "TIME_PASSED_SINCE_LEFT_IN_MIN"), c.min);
        EXPECT_EQ(Int(reports[0], "TIME_PASSED_SINCE_LEFT_IN_HOUR"), c.hour);
        EXPECT_EQ(reports[0].value, static_cast<float>(c.sec));
        EXPECT_EQ(PlayerPrefsManager::GetInt(AppEventManager::SESSION_OVER_PUBLISHED), 1);
    }
}

TEST_F(SessionTrackingTest, AwayTimeIsReportedOnceEver) {
    Start();
    // No leave time is stored yet, so there is nothing to report.
    EXPECT_TRUE(Named(kSecond).empty());
    // The first resume of the very first session already counts.
    world().SetPaused(true);
    clock().AdvanceSeconds(90);
    world().SetPaused(false);
    std::vector<engine::AppEvent> reports = Named(kSecond);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Int(reports[0], "TIME_PASSED_SINCE_LEFT_IN_SEC"), 90);
    // Further pauses, a quit and a new process each time offer three more chances to report; the
    // count must stay at one because the mark is kept in the preferences.
    for (int i = 0; i < 3; ++i) {
        Away(1000);
        world().Quit();
        NewProcess();
        manager->Init();
    }
    EXPECT_EQ(Named(kSecond).size(), 1u);
}

TEST_F(SessionTrackingTest, AwayReportWaitsUntilTheSdkCanSendIt) {
    // Stands for an earlier process that was left at this very moment.
    PlayerPrefsManager::SetString(AppEventManager::SESSION_OVER_KEY,
                                  AppEventUtil::FormatLocalTime(engine::Clock::NowTicks()));
    manager->Init();
    // Nothing went out, so nothing is marked as sent.
    EXPECT_FALSE(PlayerPrefsManager::HasKey(AppEventManager::SESSION_OVER_PUBLISHED));
    InitialiseSdk();
    Away(100);
    std::vector<engine::AppEvent> reports = Named(kSecond);
    ASSERT_EQ(reports.size(), 1u);
    // The clock has not moved since the text was written, so the time away is just the 100
    // seconds.
    EXPECT_EQ(Int(reports[0], "TIME_PASSED_SINCE_LEFT_IN_SEC"), 100);
    EXPECT_EQ(PlayerPrefsManager::GetInt(AppEventManager::SESSION_OVER_PUBLISHED), 1);
    Away(100);
    EXPECT_EQ(Named(kSecond).size(), 1u);
}

TEST_F(SessionTrackingTest, AwayReportThatCouldNotBeWrittenIsNotMarkedAsSent) {
    PlayerPrefsManager::SetString(AppEventManager::SESSION_OVER_KEY,
                                  AppEventUtil::FormatLocalTime(engine::Clock::NowTicks()));
    social->SetFailing(true);
    Start();
    // The report is sent once ever, so setting the mark after a failed send would lose it for
    // good.
    EXPECT_FALSE(PlayerPrefsManager::HasKey(AppEventManager::SESSION_OVER_PUBLISHED));
    social->SetFailing(false);
    Away(30);
    ASSERT_EQ(Named(kSecond).size(), 1u);
    EXPECT_EQ(PlayerPrefsManager::GetInt(AppEventManager::SESSION_OVER_PUBLISHED), 1);
}

TEST_F(SessionTrackingTest, UnreadableLeaveTimeWaitsForTheNextPause) {
    PlayerPrefsManager::SetString(AppEventManager::SESSION_OVER_KEY, "Tuesday, sometime");
    engine::LogCapture log;
    // Text that cannot be read gives a log line and no report, and the mark stays unset so that a
    // later resume can still report.
    Start();
    EXPECT_TRUE(log.Contains("\"sessionoverkey\" is not a date and time"));
    EXPECT_TRUE(Named(kSecond).empty());
    EXPECT_FALSE(PlayerPrefsManager::HasKey(AppEventManager::SESSION_OVER_PUBLISHED));
    // The pause replaces the unreadable text with a proper time, from which the 42 seconds are
    // counted.
    world().SetPaused(true);
    clock().AdvanceSeconds(42);
    world().SetPaused(false);
    std::vector<engine::AppEvent> reports = Named(kSecond);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Int(reports[0], "TIME_PASSED_SINCE_LEFT_IN_SEC"), 42);
}

TEST(SessionTimeText, RoundTripsToTheSameTick) {
    // Covers a whole second, a fraction that must survive to the last tick, and the very last tick
    // of a day.
    const int64_t ticks[] = {engine::FakeClock::DefaultUtcTicks, engine::FakeClock::DefaultUtcTicks + 1234567,
                             engine::FakeClock::DefaultUtcTicks + engine::Clock::TicksPerDay * 59 - 1};
    for (int64_t t : ticks) {
        int64_t back = 0;
        std::string text = AppEventUtil::FormatLocalTime(t);
        ASSERT_TRUE(AppEventUtil::TryParseLocalTime(text, back)) << text;
        EXPECT_EQ(back, t) << text;
    }
    struct OffsetCase {
        int64_t offset;
        const char* suffix;
    };
    const OffsetCase offsets[] = {
        {0, "+00:00"},
        {engine::Clock::TicksPerHour * 2, "+02:00"},
        {-(engine::Clock::TicksPerHour * 9 + engine::Clock::TicksPerMinute * 30), "-09:30"}};
    for (const OffsetCase& o : offsets) {
        const int64_t local = engine::FakeClock::DefaultUtcTicks + 1234567;
        std::string text = AppEventUtil::FormatLocalTime(local, o.offset);
        EXPECT_EQ(text.substr(text.size() - 6), o.suffix);
        int64_t back = 0;
        // Reading as local time leaves the suffix out of account, while reading as an instant
        // subtracts it: with +02:00 the instant lies two hours before the local time, with -09:30
        // nine and a half hours after it.
        ASSERT_TRUE(AppEventUtil::TryParseLocalTime(text, back)) << text;
        EXPECT_EQ(back, local) << text;
        ASSERT_TRUE(AppEventUtil::TryParseInstant(text, back)) << text;
        EXPECT_EQ(back, local - o.offset) << text;
    }
    int64_t whole = 0;
    ASSERT_TRUE(AppEventUtil::TryParseLocalTime("2024-01-01T00:00:00", whole));
    EXPECT_EQ(whole, engine::FakeClock::DefaultUtcTicks);
    // Rejected are days and months that do not exist, a missing T, a fraction that is empty or has
    // only two digits, an offset without two-digit hours or a colon, 15 hours or 60 minutes in an
    // offset, and anything left over at the end.
    for (const char* bad :
         {"", "garbage", "2024-13-01T00:00:00", "2024-01-01 00:00:00", "2024-01-01T00:00:00.",
          "2024-01-01T00:00:00.12", "2024-01-01T00:00:00.1234567x", "2024-02-30T00:00:00",
          "2024-01-01T00:00:00+1:00", "2024-01-01T00:00:00+01:00x", "2024-01-01T00:00:00+01-00",
          "2024-01-01T00:00:00+15:00", "2024-01-01T00:00:00.1234567+01:60"}) {
        int64_t out = 0;
        EXPECT_FALSE(AppEventUtil::TryParseLocalTime(bad, out)) << bad;
    }
}

}  // namespace
