/*
 * Exercises a creature house from a tired dragon's walk home to its waking, waiting inside,
 * eviction or deletion. Sleeper brings a dragon into the sleeping state, and its recovery speed
 * sets how long the sleep lasts. The tests then step the world, move the clock or remove the house
 * or dragon, and compare the house's counts with the dragon's own state. World time and the clock
 * can be moved separately, which several cases depend on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "creatures/HarvestTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

using harvesttest::HarvestFixture;
using STATE = DragonBase::STATE;

class CreatureHouseTest : public HarvestFixture {
  protected:
    // The cast fails if the id does not produce a house; the failure is recorded and null is
    // returned.
    CreatureHouse* HouseAt(int x, int y) {
        CampObjectBase* obj = MakeAt(kHouse, 1, x, y);
        auto* house = dynamic_cast<CreatureHouse*>(obj);
        EXPECT_NE(house, nullptr);
        return house;
    }
    // A tired dragon beside the house, walked home and lain down.
    DragonBase* Sleeper(CreatureHouse* house, float recoverySpeed, int x = 4, int y = 3) {
        // The recovery speed is set before the walk, because the length of the sleep is worked out
        // from it. The loop ends as soon as the dragon sleeps and gives up after 600 steps, so a
        // dragon that cannot get home fails the check instead of hanging the test.
        DragonBase* dragon = IdleDragon(x, y, 0);
        dragon->creatureSpec.recoverySpeed = recoverySpeed;
        for (int i = 0; i < 600 && dragon->CurrentStateID() != STATE::SLEEP_ING; ++i)
            Step(1);
        EXPECT_EQ(dragon->CurrentStateID(), STATE::SLEEP_ING);
        (void)house;
        return dragon;
    }
};

// The rows fit 3000 / (speed * (1 + bonus)) with the fraction cut off: 1.5 and 0.25 give 3000 /
// 1.875 = 1600. For 0.6 and 0.6 exact arithmetic gives 3125, but float rounding falls just short
// and 3124 is expected, so computing in double would break that row. A speed of 0 gives 3000
// instead of dividing by zero.
TEST_F(CreatureHouseTest, SleepLengthIsTruncatedInSinglePrecision) {
    struct Case {
        float recoverySpeed;
        float bonusStat;
        int seconds;
    } cases[] = {
        {1.0f, 0.0f, 3000}, {1.5f, 0.25f, 1600}, {0.7f, 0.0f, 4285},
        {0.6f, 0.6f, 3124}, {0.75f, 0.6f, 2500}, {0.0f, 0.0f, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recoverySpeed) + " " + std::to_string(c.bonusStat));
        EXPECT_EQ(CreatureHouse::CalcSleepingTime(c.recoverySpeed, c.bonusStat), c.seconds);
    }
}

// Fractions are cut, not rounded, so 59.9 reads 59s. From an hour up the seconds are dropped: 7325
// is 2 h 2 min 5 s and reads 2h 2m. Negative time reads as zero.
TEST_F(CreatureHouseTest, CountdownTextByRemainingTime) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{40.0f, "40s"},     {59.9f, "59s"},     {61.0f, "1m 1s"},
                 {3600.0f, "1h 0m"}, {7325.0f, "2h 2m"}, {-3.0f, "0s"}};
    for (const Case& c : cases)
        EXPECT_EQ(CreatureHouse::FormatRemain(c.seconds), c.text) << c.seconds;
}

TEST_F(CreatureHouseTest, SleeperWakesRestedOnceItsTimeIsUpAndTheCountdownFollowsTheShortest) {
    Rows(1.0f);
    BuildBoard();
    CreatureHouse* house = HouseAt(4, 4);
    DragonBase* slow = Sleeper(house, 30.0f);  // 100 s
    DragonBase* fast = Sleeper(house, 75.0f);  // 40 s
    ASSERT_EQ(house->InSleepingCount(), 2);
    EXPECT_EQ(slow->_data->houseUID, house->GetUID());
    EXPECT_FALSE(slow->_data->awakeTimeInTicks.empty());
    // The fast dragon lay down last, so its 40 s run from here: asleep at 39, awake at 41.
    StepSeconds(39);
    EXPECT_EQ(fast->CurrentStateID(), STATE::SLEEP_ING);
    StepSeconds(2);
    EXPECT_EQ(fast->CurrentStateID(), STATE::IDLE);
    EXPECT_EQ(fast->GetCurrentStemina(), 3);
    EXPECT_EQ(fast->_data->houseUID, 0);
    EXPECT_EQ(house->InSleepingCount(), 1);
    EXPECT_EQ(slow->CurrentStateID(), STATE::SLEEP_ING);
    // Now 101 s since the fast one lay down, and the slow one lay down earlier still, so its 100 s
    // are over too.
    StepSeconds(60);
    EXPECT_EQ(slow->GetCurrentStemina(), 3);
    EXPECT_EQ(house->InSleepingCount(), 0);
    EXPECT_TRUE(slow->_data->awakeTimeInTicks.empty());
}

TEST_F(CreatureHouseTest, HouseLeavingTheBoardTurnsItsSleepersOutOwingWhatTheClockSaysIsLeft) {
    struct Case {
        const char* name;
        double clockMove;  // seconds the clock moved during the sleep
        // An owed value of 0 differs from -1: the dragon has no time left to sleep, yet it comes
        // out with stamina 0.
        int owed;          // -1: woken rested
    } cases[] = {
        {"disturbed at 400 of 1000", 400, 600},
        {"clock set back", -50, -1},
        {"clock far ahead", 5000, 0},
    };
    Rows(1.0f);
    BuildBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreatureHouse* house = HouseAt(4, 4);
        DragonBase* dragon = Sleeper(house, 3.0f);  // 1000 s
        // Only the clock moves and no frame runs, so what is left must come from the clock: 1000 -
        // 400 = 600. Moved back by 50 it would give 1050, more than the whole sleep, and the
        // dragon is woken rested instead.
        clock().AdvanceSeconds(c.clockMove);
        house->Despawn();
        Step(1);
        EXPECT_EQ(dragon->CurrentStateID(), STATE::IDLE);
        EXPECT_EQ(dragon->_data->houseUID, 0);
        if (c.owed < 0) {
            EXPECT_EQ(dragon->GetCurrentStemina(), 3);
        } else {
            EXPECT_EQ(dragon->GetCurrentStemina(), 0);
            EXPECT_EQ(dragon->GetSleepDistrubedRemainSec(), c.owed);
        }
        if (c.owed > 0) {
            // It walks to another house and sleeps only what it owes there.
            CreatureHouse* other = HouseAt(1, 1);
            // The way to (1, 1) is longer than the one in Sleeper, hence the higher limit on
            // steps.
            for (int i = 0; i < 900 && dragon->CurrentStateID() != STATE::SLEEP_ING; ++i)
                Step(1);
            ASSERT_EQ(dragon->CurrentStateID(), STATE::SLEEP_ING);
            ASSERT_EQ(other->listSleepingInfos.size(), 1u);
            EXPECT_FLOAT_EQ(other->listSleepingInfos[0].remainSec, static_cast<float>(c.owed));
            // The debt has passed to the new house's entry, and -1 on the dragon means that
            // nothing is owed.
            EXPECT_EQ(dragon->GetSleepDistrubedRemainSec(), -1);
            // Removed so that the next row's dragon finds only the house at (4, 4).
            other->Despawn();
            Step(1);
        }
        DragonManager::Instance().DeleteDragon(dragon);
    }
}

TEST_F(CreatureHouseTest, TimeSpentPausedCountsAsSleep) {
    struct Case {
        const char* name;
        bool paused;
        double away;
        float left;
    } cases[] = {{"paused 5 of 10 minutes", true, 300, 300}, {"resume with no pause first", false, 300, 600}};
    Rows(1.0f);
    BuildBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreatureHouse* house = HouseAt(4, 4);
        DragonBase* dragon = Sleeper(house, 5.0f);  // 600 s
        ASSERT_EQ(house->listSleepingInfos.size(), 1u);
        if (c.paused) house->OnApplicationPause(true);
        // Both rows get this one long frame and the same clock change. The row without a pause
        // still has its 600 s, so the 300 s lost in the other come from the pause and resume pair,
        // not from the frame.
        world().Step(c.away);
        clock().AdvanceSeconds(c.away);
        house->OnApplicationPause(false);
        EXPECT_NEAR(house->listSleepingInfos[0].remainSec, c.left, 1.0f);
        house->Despawn();
        Step(1);
        DragonManager::Instance().DeleteDragon(dragon);
    }
}

TEST_F(CreatureHouseTest, SleeperEndingWithTooManyFreeWaitsInsideAndCanLeaveRested) {
    Rows(1.0f);
    BuildBoard();
    CreatureHouse* house = HouseAt(8, 8);
    DragonBase* sleeper = Sleeper(house, 300.0f, 8, 7);  // 10 s
    std::vector<DragonBase*> free;
    // Sixteen idle dragons fill the first two rows of cells, well away from the house at (8, 8),
    // and make too many free ones for the sleeper to join.
    for (int i = 0; i < 16; ++i)
        free.push_back(IdleDragon(i % 8, i / 8));
    StepSeconds(11);
    EXPECT_EQ(house->InWaitingCount(), 1);
    EXPECT_EQ(house->GetHighestWaitingLevel(), 1);
    // A waiting creature no longer carries the house's UID, although the house still counts it.
    EXPECT_EQ(sleeper->_data->houseUID, 0);
    house->GoOutHighestLvCreature();
    Step(1);
    EXPECT_EQ(sleeper->CurrentStateID(), STATE::IDLE);
    EXPECT_EQ(sleeper->GetCurrentStemina(), 3);
    EXPECT_EQ(house->InWaitingCount(), 0);
    // With no one waiting the highest level is INT_MIN, which is below any real level.
    EXPECT_EQ(house->GetHighestWaitingLevel(), INT_MIN);
}

TEST_F(CreatureHouseTest, CreatureDeletedWhileAsleepOrWaitingLeavesNoEntryInItsHouse) {
    Rows(1.0f);
    BuildBoard();
    CreatureHouse* house = HouseAt(8, 8);
    DragonBase* sleeper = Sleeper(house, 300.0f, 8, 7);  // 10 s
    DragonBase* waiter = Sleeper(house, 1.0f, 7, 8);
    // Also confirms that the second dragon got home within the first one's 10 s.
    ASSERT_EQ(house->InSleepingCount(), 2);
    for (int i = 0; i < 16; ++i)
        IdleDragon(i % 8, i / 8);
    StepSeconds(11);  // the short sleep ends with too many free: it waits inside
    ASSERT_EQ(house->InWaitingCount(), 1);
    ASSERT_EQ(house->InSleepingCount(), 1);

    struct Case {
        const char* name;
        DragonBase* creature;
        int sleeping;
        int waiting;
    };
    // The order matters, as each row's counts build on the deletion before it. The variable named
    // waiter is the one still asleep, with a sleep of 3000 s.
    for (const Case& c : {Case{"waiting", sleeper, 1, 0}, Case{"sleeping", waiter, 0, 0}}) {
        SCOPED_TRACE(c.name);
        DragonManager::Instance().DeleteDragon(c.creature);
        EXPECT_EQ(house->InSleepingCount(), c.sleeping);
        EXPECT_EQ(house->InWaitingCount(), c.waiting);
    }
    // The pooled creature made again is not let out of a house it never entered.
    DragonBase* again = DragonManager::Instance().HatchFromEgg(kDragon, camp->GetCell(2, 2)->displayPos);
    // The pool hands back the creature deleted last, so this is the same object and would show any
    // stale entry left in the house.
    ASSERT_EQ(again, waiter);
    house->GoOutHighestLvCreature();
    EXPECT_EQ(again->CurrentStateID(), STATE::INIT_HATCH);
}

TEST_F(CreatureHouseTest, MissionClearWakesEveryoneAndADeletedSleeperHasLeftItsHouse) {
    Rows(1.0f);
    BuildBoard();
    CreatureHouse* house = HouseAt(4, 4);
    DragonBase* a = Sleeper(house, 1.0f);
    DragonBase* b = Sleeper(house, 1.0f, 3, 4);
    DragonBase* gone = Sleeper(house, 1.0f, 5, 4);
    // Kept now because the object goes back to the pool when it is deleted.
    const int goneUID = gone->UID();
    ASSERT_EQ(house->InSleepingCount(), 3);
    DragonManager::Instance().DeleteDragon(gone);
    EXPECT_EQ(house->InSleepingCount(), 2);
    CreatureHouse* second = HouseAt(1, 1);
    DragonBase* c = Sleeper(second, 1.0f, 1, 2);
    ASSERT_EQ(second->InSleepingCount(), 1);
    engine::LogCapture logs;
    DragonManager::Instance().WakeAllDragonUp();
    // The message reports that a creature whose sleep ended could not be found; it would appear if
    // the house still held the deleted one.
    EXPECT_FALSE(logs.Contains("[심각] 수면 종료한 크리처 UID:" + std::to_string(goneUID) + " 없음!"));
    EXPECT_EQ(a->GetCurrentStemina(), 3);
    EXPECT_EQ(b->GetCurrentStemina(), 3);
    EXPECT_EQ(c->GetCurrentStemina(), 3);
    EXPECT_EQ(house->InSleepingCount(), 0);
    EXPECT_EQ(second->InSleepingCount(), 0);
}

}  // namespace
