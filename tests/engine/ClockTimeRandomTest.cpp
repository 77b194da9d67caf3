#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

using engine::Clock;
using engine::DateTimeFields;

TEST(ClockTest, TicksToCalendarFields) {
    struct Case {
        int64_t ticks;
        DateTimeFields fields;
    };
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
        EXPECT_EQ(back, c.ticks - c.ticks % Clock::TicksPerMillisecond);
    }
    int64_t out = 0;
    EXPECT_FALSE(Clock::TryFromFields({2023, 2, 29}, out));
    EXPECT_FALSE(Clock::TryFromFields({2024, 13, 1}, out));
}

TEST(ClockTest, FakeClockDrivesNowAndLocalTime) {
    {
        engine::FakeClock fake(engine::FakeClock::DefaultUtcTicks, 9 * Clock::TicksPerHour);
        EXPECT_EQ(Clock::UtcNowTicks(), engine::FakeClock::DefaultUtcTicks);
        EXPECT_EQ(Clock::NowTicks(), engine::FakeClock::DefaultUtcTicks + 9 * Clock::TicksPerHour);
        fake.AdvanceSeconds(90.5);
        EXPECT_EQ(Clock::UtcNowTicks() - engine::FakeClock::DefaultUtcTicks, 905'000'000);
        EXPECT_EQ(Clock::ToFields(Clock::NowTicks()).hour, 9);
        EXPECT_EQ(Clock::TodayTicks(), engine::FakeClock::DefaultUtcTicks);
    }
    // The system clock is back: somewhere after 2024.
    EXPECT_GT(Clock::UtcNowTicks(), engine::FakeClock::DefaultUtcTicks);
}

class TimeTest : public engine::testing::WorldFixture {};

TEST_F(TimeTest, ScaledUnscaledClampedAndFixed) {
    using engine::Time;
    Time::SetTimeScale(0.5f);
    world().Step(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    world().Step(2.0);  // clamped to 1/3 s, real time keeps the whole of it
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(Time::time(), 0.05 + 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.1 + 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.1, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::fixedTime(), 0.2, 1e-5);  // ten fixed steps fit in 0.2167 s of game time
}

TEST(RandomTest, SeededSequencesAndRanges) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(engine::Random::value());
        return v;
    };
    engine::Random::InitState(7);
    auto first = draw();
    engine::Random::InitState(7);
    EXPECT_EQ(draw(), first);
    for (int i = 0; i < 2000; ++i) {
        int n = engine::Random::Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        float f = engine::Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_LE(engine::Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

}  // namespace
