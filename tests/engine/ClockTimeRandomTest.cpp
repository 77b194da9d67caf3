/*
 * Checks the clock's conversions between ticks, calendar fields, ISO text and Unix seconds, the
 * fake and simulated clocks that replace the system clock while they exist, the scaled and
 * unscaled time of a stepped world, and the seeded random numbers. Expected values are fixed
 * numbers that can be worked out by hand. Local time depends on the TZ variable, so tests that
 * need a zone set it for one scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedClock.h"
#include "engine/core/Time.h"

namespace {

using engine::Clock;
using engine::DateTimeFields;

TEST(ClockTest, TicksToCalendarFields) {
    struct Case {
        int64_t ticks;
        DateTimeFields fields;
    };
    // A tick is 100 ns, counted from 1 January of year 1, and days of the week count from Sunday =
    // 0. The cases include both ends of the range and a leap day.
    const Case cases[] = {
        {0, {1, 1, 1, 0, 0, 0, 0, 1}},
        {Clock::UnixEpochTicks, {1970, 1, 1, 0, 0, 0, 0, 4}},
        {engine::FakeClock::DefaultUtcTicks, {2024, 1, 1, 0, 0, 0, 0, 1}},
        {638'448'479'845'670'000, {2024, 2, 29, 23, 59, 44, 567, 4}},
        {3'155'378'975'999'999'999, {9999, 12, 31, 23, 59, 59, 999, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        DateTimeFields f = Clock::ToFields(c.ticks);
        EXPECT_EQ(f.year, c.fields.year);
        EXPECT_EQ(f.month, c.fields.month);
        EXPECT_EQ(f.day, c.fields.day);
        EXPECT_EQ(f.hour, c.fields.hour);
        EXPECT_EQ(f.minute, c.fields.minute);
        EXPECT_EQ(f.second, c.fields.second);
        EXPECT_EQ(f.millisecond, c.fields.millisecond);
        EXPECT_EQ(f.dayOfWeek, c.fields.dayOfWeek);
        int64_t back = 0;
        ASSERT_TRUE(Clock::TryFromFields(f, back));
        // Fields stop at milliseconds, so the way back loses the remainder: the last case ends
        // 9999 ticks higher than the value it returns to.
        EXPECT_EQ(back, c.ticks - c.ticks % Clock::TicksPerMillisecond);
    }
    int64_t out = 0;
    // 2023 has no 29 February and there is no month 13; such dates are refused, not carried over
    // into the next month.
    EXPECT_FALSE(Clock::TryFromFields({2023, 2, 29}, out));
    EXPECT_FALSE(Clock::TryFromFields({2024, 13, 1}, out));
}

TEST(ClockTest, FakeClockDrivesNowAndLocalTime) {
    {
        // The fake takes over from its constructor to the end of this block, with local time nine
        // hours ahead of universal time.
        engine::FakeClock fake(engine::FakeClock::DefaultUtcTicks, 9 * Clock::TicksPerHour);
        EXPECT_EQ(Clock::UtcNowTicks(), engine::FakeClock::DefaultUtcTicks);
        EXPECT_EQ(Clock::NowTicks(), engine::FakeClock::DefaultUtcTicks + 9 * Clock::TicksPerHour);
        fake.AdvanceSeconds(90.5);
        // 90.5 s * 10,000,000 ticks = 905,000,000.
        EXPECT_EQ(Clock::UtcNowTicks() - engine::FakeClock::DefaultUtcTicks, 905'000'000);
        EXPECT_EQ(Clock::ToFields(Clock::NowTicks()).hour, 9);
        // Local time is 09:01:30 on 1 January, so today began at local midnight, which has the
        // same tick number as the starting universal time.
        EXPECT_EQ(Clock::TodayTicks(), engine::FakeClock::DefaultUtcTicks);
    }
    // The system clock is back: somewhere after 2024.
    EXPECT_GT(Clock::UtcNowTicks(), engine::FakeClock::DefaultUtcTicks);
}

// Sets TZ for one scope (POSIX rules, so no zone database is needed).
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        // The value is copied because setenv may invalidate the pointer from getenv. hadOld_ tells
        // an unset variable from an empty one, so the destructor can restore either state.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (hadOld_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::string old_;
    bool hadOld_ = false;
};

// POSIX offsets count westwards, so CET-1 is one hour ahead of universal time. Summer time runs
// from the last Sunday in March, 02:00, to the last Sunday in October, 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// 2026-12-27 09:00 universal time.
constexpr int64_t kMorning = 639'339'588'000'000'000;

TEST(ClockTest, ParsesIsoTimesAndUnixSeconds) {
    // The zone matters just for texts without one of their own: 12:00 on 1 July is 10:00 universal
    // time under summer time. A date alone means midnight, and bare digits are Unix seconds
    // whatever the zone.
    struct Case {
        const char* text;
        const char* zone;
        int64_t utcTicks;
    } cases[] = {
        {"2026-12-27T09:00:00Z", "UTC0", kMorning},
        {"2026-12-27T10:00:00+01:00", "UTC0", kMorning},
        {"2026-12-27T04:00-0500", "UTC0", kMorning},
        {"2026-12-27 09:00:00.25Z", "UTC0", kMorning + 250 * Clock::TicksPerMillisecond},
        {"2026-12-27T09:00:00", "UTC0", kMorning},
        {"2026-12-27", "UTC0", kMorning - 9 * Clock::TicksPerHour},
        // Without a zone the time is local, daylight saving included.
        {"2026-12-27T10:00:00", kCentralEurope, kMorning},
        {"2026-07-01T12:00:00", kCentralEurope, Clock::FromUnixSeconds(1'782'900'000)},
        {"1798362000", kCentralEurope, kMorning},
        {"0", "UTC0", Clock::UnixEpochTicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZoneScope zone(c.zone);
        int64_t ticks = 0;
        ASSERT_TRUE(Clock::TryParseTime(c.text, ticks));
        EXPECT_EQ(ticks, c.utcTicks);
    }
    // Near misses: trailing text, an hour without minutes, a one-digit offset, a fraction without
    // digits, and seconds far beyond the year 9999.
    for (const char* bad :
         {"", "tomorrow", "12abc", "2026-13-01", "2026-02-29", "2026-12-27T25:00", "2026-12-27T09",
          "2026-12-27T09:00:00+1", "2026-12-27T09:00:00Zjunk", "2026-12-27T09:00:00.Z", "99999999999999"}) {
        int64_t ticks = 7;
        EXPECT_FALSE(Clock::TryParseTime(bad, ticks)) << bad;
    }
}

TEST(ClockTest, SimulatedClockMovesOnlyBySimulatedTimeAndFollowsTheZone) {
    // Declared before the clock, so the zone is still set while the clock is in use.
    ZoneScope zone(kCentralEurope);
    // 2026-03-29 00:59:59 universal time: one second before summer time begins.
    const int64_t start = Clock::FromUnixSeconds(1'774'745'999);
    {
        engine::SimulatedClock clock(start);
        EXPECT_EQ(Clock::UtcNowTicks(), start);
        EXPECT_EQ(Clock::LocalOffsetTicks(), Clock::TicksPerHour);
        // One frame is 166,666.67 ticks. Cutting each down to whole ticks would lose 80 ticks over
        // 120 frames, so the exact comparison below requires the fractions to be carried along.
        for (int i = 0; i < 120; ++i)
            clock.Advance(1.0 / 60.0);
        clock.Advance(-5);  // time never runs back
        EXPECT_EQ(Clock::UtcNowTicks(), start + 2 * Clock::TicksPerSecond);
        // Two seconds on, it is 01:00:01 universal time and summer time has begun: the offset goes
        // from one hour to two, and the local hour from 1 to 3.
        EXPECT_EQ(Clock::LocalOffsetTicks(), 2 * Clock::TicksPerHour);
        EXPECT_EQ(Clock::ToFields(Clock::NowTicks()).hour, 3);
    }
    EXPECT_GT(Clock::UtcNowTicks(), start);
}

class TimeTest : public engine::testing::WorldFixture {};

TEST_F(TimeTest, ScaledUnscaledClampedAndFixed) {
    using engine::Time;
    // Halves game time; unscaled and real time are not affected.
    Time::SetTimeScale(0.5f);
    world().Step(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    world().Step(2.0);  // clamped to 1/3 s, real time keeps the whole of it
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    // Game time is 0.1 * 0.5 + 1/3 * 0.5 = 0.2167 s, since the clamp is applied before the scale.
    // Real time adds up the full steps, 0.1 + 2.0.
    EXPECT_NEAR(Time::time(), 0.05 + 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.1 + 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.1, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // The remaining 0.0167 s is shorter than a fixed step and does not count yet.
    EXPECT_NEAR(Time::fixedTime(), 0.2, 1e-5);  // ten fixed steps fit in 0.2167 s of game time
}

TEST(RandomTest, SeededSequencesAndRanges) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(engine::Random::value());
        return v;
    };
    // The same seed must give the same five values, which is what makes a run repeatable.
    engine::Random::InitState(7);
    auto first = draw();
    engine::Random::InitState(7);
    EXPECT_EQ(draw(), first);
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded for integers, so -3 to 3 can come up; for floats it may be
        // reached.
        int n = engine::Random::Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        float f = engine::Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_LE(engine::Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    }
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

}  // namespace
