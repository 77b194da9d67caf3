/*
 * Checks timers that count down with stepped time, the correction for time spent without focus,
 * and the lives granted once a charge timer has run out. The fixture resets the local store around
 * each test, and ReadyTimers sets a user id and steps the frame in which the timer service becomes
 * ready. Tests then move a controllable clock and the focus by hand, so a long absence takes no
 * real time. The life tests build on the same service, since LifeManager keeps its charge in the
 * timer under TIMER_ID.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/FrameworkFixture.h"
#include "framework/LifeManager.h"
#include "framework/LocalDataManager.h"
#include "framework/PlayerPrefsManager.h"
#include "framework/TimerManager.h"

namespace {

class TimerManagerTest : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The store is a singleton, so a user id set by an earlier test would otherwise still be
        // there. RestoreWaitsForTheStore relies on starting without one.
        LocalDataManager::Instance().Reset();
    }
    void TearDown() override {
        LocalDataManager::Instance().Reset();
        FrameworkFixture::TearDown();
    }
    // A timer service whose store is ready and whose first restore is done.
    TimerManager* ReadyTimers() {
        // The id has to come before the step: until it is set, the service stays not ready however
        // many frames pass.
        LocalDataManager::Instance().SetUID("u1");
        TimerManager* timers = TimerManager::Instance();
        Step();
        EXPECT_TRUE(timers->isReady());
        return timers;
    }
    // The app is away for this long: no frames run.
    void Away(double seconds) {
        world().SetFocus(false);
        // The clock moves only between losing and regaining focus, so the whole span counts as
        // absence.
        clock().AdvanceSeconds(seconds);
        world().SetFocus(true);
    }
};

}  // namespace

TEST_F(TimerManagerTest, TimersLoseOneIntervalPerSecondDownToJustBelowZero) {
    struct Case {
        float start;
        float after[4];
    };
    // A timer is lowered by a whole interval while it is above zero, and the result is not
    // clamped. So 2.5 goes to 1.5, 0.5 and -0.5 and stays there, while 3 stops at exactly 0.
    const Case cases[] = {{3.0f, {2.0f, 1.0f, 0.0f, 0.0f}}, {2.5f, {1.5f, 0.5f, -0.5f, -0.5f}}};
    for (const Case& c : cases) {
        TimerManager* timers = ReadyTimers();
        timers->Regist(7, c.start);
        EXPECT_FLOAT_EQ(timers->GetRemainSeconds(7), c.start);
        for (float expected : c.after) {
            StepSeconds(1.0);
            EXPECT_FLOAT_EQ(timers->GetRemainSeconds(7), expected) << c.start;
        }
        // Frees the id for the next case, whose Regist would otherwise be refused and leave the
        // old value in place.
        timers->Unregist(7);
    }
}

// A refused registration leaves the existing timer alone: 7 keeps its 5 seconds, not 9. An unknown
// id reads as 0, just like a timer that stopped at zero, so IsUse is needed to tell them apart.
TEST_F(TimerManagerTest, BadRegistrationsAreRefused) {
    TimerManager* timers = ReadyTimers();
    timers->Regist(7, 5.0f);
    engine::LogCapture capture;
    timers->Regist(7, 9.0f);
    timers->Regist(-1, 9.0f);
    EXPECT_TRUE(capture.Contains("7는 이미 사용하고 있는 id입니다. 다른 id를 설정해주세요."));
    EXPECT_TRUE(capture.Contains("nID_ 파라미터를 음수로 세팅할 수 없습니다."));
    EXPECT_FLOAT_EQ(timers->GetRemainSeconds(7), 5.0f);
    EXPECT_FALSE(timers->IsUse(-1));
    EXPECT_FLOAT_EQ(timers->GetRemainSeconds(99), 0.0f);
}

// The tick runs only while some timer is registered. A registration after it has stopped must
// start it again, or timer 3 would stay at 10.
TEST_F(TimerManagerTest, LastUnregistStopsTheTickAndRegistStartsIt) {
    TimerManager* timers = ReadyTimers();
    timers->Regist(1, 10.0f);
    timers->Regist(2, 10.0f);
    timers->Unregist(1);
    EXPECT_TRUE(timers->isTicking());
    timers->Unregist(2);
    EXPECT_FALSE(timers->isTicking());
    timers->Regist(3, 10.0f);
    EXPECT_TRUE(timers->isTicking());
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(timers->GetRemainSeconds(3), 9.0f);
}

TEST_F(TimerManagerTest, TimeAwayIsTakenOffWhenFocusReturns) {
    struct Case {
        const char* name;
        double away;
        double clockJump;  // the device clock set while away
        float expected;
    };
    const Case cases[] = {
        // 300, less 1 for the first step of the restarted tick, less the 100 seconds away.
        {"away 100 s", 100.0, 0.0, 199.0f},
        {"clock set back", 100.0, -3600.0, 299.0f},
    };
    for (const Case& c : cases) {
        TimerManager* timers = ReadyTimers();
        timers->Regist(1, 300.0f);
        world().SetFocus(false);
        EXPECT_FALSE(timers->isTicking()) << c.name;
        // The net movement is 100 seconds in the first case and 100 - 3600 = -3500 in the second.
        // A negative absence takes nothing off, which leaves only the loss of the restarted tick:
        // 300 - 1 = 299.
        clock().AdvanceSeconds(c.away + c.clockJump);
        world().SetFocus(true);
        Step();
        EXPECT_NEAR(timers->GetRemainSeconds(1), c.expected, 0.1f) << c.name;
        EXPECT_TRUE(timers->isTicking()) << c.name;
        timers->Unregist(1);
    }
}

TEST_F(TimerManagerTest, TimersGoOnWhenTheyCannotBeKept) {
    TimerManager* timers = ReadyTimers();
    timers->Regist(1, 10.0f);
    // A directory at the record's path makes writing the file fail. The timers must then stay in
    // memory: 10 ends near 8, so ticking resumed and the 100 seconds away were not taken off.
    std::filesystem::create_directories(LocalDataManager::Instance().GetPath(TimerManager::LIST_RECORD));
    engine::LogCapture capture;
    Away(100.0);
    Step();
    StepSeconds(2.0);
    EXPECT_NEAR(timers->GetRemainSeconds(1), 8.0f, 0.01f);
}

TEST_F(TimerManagerTest, RestoreWaitsForTheStore) {
    TimerManager* timers = TimerManager::Instance();
    Step(3);
    EXPECT_FALSE(timers->isReady());
    // Focus is lost and regained twice while the restore is still waiting. Neither may end or
    // break that wait, and one frame after the id is set must be enough.
    Away(5.0);
    Away(5.0);
    LocalDataManager::Instance().SetUID("u1");
    Step();
    EXPECT_TRUE(timers->isReady());
}

TEST(LifeManagerCharge, LivesChargedByTheTimeLeft) {
    struct Case {
        float remain;
        int lives;
    };
    // Reaching zero earns one life and each further full period of 10 earns another: -15 is one
    // and a half periods past zero and gives 1 + 1 = 2, while -20 gives 1 + 2 = 3.
    const Case cases[] = {{5.0f, 0}, {0.0f, 1}, {-5.0f, 1}, {-10.0f, 2}, {-15.0f, 2}, {-20.0f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(LifeManager::ChargedLives(c.remain, 10.0f), c.lives) << c.remain;
}

TEST_F(TimerManagerTest, LifeCounterGrantsChargedLivesAndKeepsTheRestOfThePeriod) {
    struct Case {
        int maxLife;
        float remain;
        int lives;
        bool timerRuns;
        float timerLeft;
    };
    const Case cases[] = {
        {6, -15.0f, 5, true, 5.0f},   // 1.5 periods past zero: two lives, half a period left
        {5, -15.0f, 5, false, 0.0f},  // full: the timer goes
        {6, -10.0f, 5, true, 10.0f},  // exactly one period past zero: two lives, a full period
        {6, 0.0f, 4, true, 10.0f},
    };
    PlayerPrefsManager::SetUID("LocalUser");
    for (const Case& c : cases) {
        TimerManager* timers = ReadyTimers();
        // Stored before the manager is created, because its starting count of 3 is read from here.
        PlayerPrefsManager::SetInt(PlayerPrefsManager::LIFE, 3);
        LifeManager* life = LifeManager::Instance();
        life->StartTimer(c.maxLife, 10.0f);
        Step();
        ASSERT_TRUE(life->isReady());
        EXPECT_EQ(life->currentLife(), 3);
        ASSERT_TRUE(timers->IsUse(LifeManager::TIMER_ID));
        // Sets the overdue time directly in place of waiting for it. The next call turns it into
        // lives and a new remainder: -15 gives two lives and 2 * 10 - 15 = 5 seconds left.
        timers->Modify(LifeManager::TIMER_ID, c.remain);
        life->SetLifeAndRefreshSeconds();
        EXPECT_EQ(life->currentLife(), c.lives) << c.maxLife << " " << c.remain;
        EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::LIFE), c.lives);
        EXPECT_EQ(timers->IsUse(LifeManager::TIMER_ID), c.timerRuns) << c.maxLife << " " << c.remain;
        EXPECT_FLOAT_EQ(timers->GetRemainSeconds(LifeManager::TIMER_ID), c.timerLeft) << c.remain;
        // Both singletons go, so the next case begins with new services, its own maximum and the
        // stored count.
        LifeManager::Release();
        TimerManager::Release();
    }
}

// At the maximum of 5 no charge timer exists. Spending two lives starts one full period of 30, and
// getting them back to 5 removes the timer again.
TEST_F(TimerManagerTest, SpendingALifeFromFullStartsTheCharge) {
    PlayerPrefsManager::SetUID("LocalUser");
    TimerManager* timers = ReadyTimers();
    LifeManager* life = LifeManager::Instance();
    life->StartTimer(5, 30.0f);
    Step();
    EXPECT_EQ(life->currentLife(), 5);
    EXPECT_FALSE(timers->IsUse(LifeManager::TIMER_ID));
    life->Decrease(2);
    EXPECT_EQ(life->currentLife(), 3);
    EXPECT_FLOAT_EQ(timers->GetRemainSeconds(LifeManager::TIMER_ID), 30.0f);
    life->Increase(2);
    EXPECT_TRUE(life->IsFreeChargeMax());
    EXPECT_FALSE(timers->IsUse(LifeManager::TIMER_ID));
}
