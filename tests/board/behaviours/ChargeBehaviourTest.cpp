/*
 * Tests how chargers fill with items over time and give them up on taps, and how harvestable
 * objects admit creatures and count down their harvests. Each test adds design rows to the raw
 * data, calls Build, then places a new object or loads one from a saved record, and drives it by
 * taps, harvest calls or elapsed time. Loading a record lets a test start from an exact list of
 * items, taps left and start time. Results are read from the object's saved data, the behaviour's
 * public fields, the count of live items and the raised quest events.
 */
#include <gtest/gtest.h>

#include "board/BehaviourTestSupport.h"
#include "board/behaviours/ChargeBehaviour.h"
#include "board/behaviours/HarvestBehaviour.h"
#include "board/behaviours/ICampHarvester.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"

using Slot = CampObjectBase::BehaviourSlot;

namespace {

constexpr int kBush = 1101;
// The chain that charges for time the game was closed; the bush is its counterpart that does not.
constexpr int kStatue = static_cast<int>(ObjectChainType::AncientStatue);
constexpr int kBerry = 1201;
constexpr int kPlum = 1202;
constexpr int kFig = 1203;
const int kBushID = Utils::MakeObjectID(kBush, 1);
const int kStatueID = Utils::MakeObjectID(kStatue, 1);
const int kBerryID = Utils::MakeObjectID(kBerry, 1);
const int kPlumID = Utils::MakeObjectID(kPlum, 1);
const int kFigID = Utils::MakeObjectID(kFig, 1);

class ChargeBehaviourTest : public behaviourtest::BehaviourFixture {
  protected:
    // Bush and statue get identical numbers, so a difference between them comes from the chain
    // alone. An empty dice means one that gives a berry. The raw row takes the dice before the
    // limit, unlike the parameters here.
    void Rows(int capacity, int minTime, int maxTime, int limit, std::string dice = "") {
        if (dice.empty()) dice = Dice(kBerryID);
        Object(kBush, 1).farmable = true;
        Object(kStatue, 1).farmable = true;
        Object(kBerry, 1);
        Object(kPlum, 1);
        Object(kFig, 1);
        raw.listCharge.push_back({kBushID, capacity, minTime, maxTime, dice, limit});
        raw.listCharge.push_back({kStatueID, capacity, minTime, maxTime, dice, limit});
    }
    // The cast is unchecked: use it on objects whose charge slot holds a ChargeBehaviour.
    static ChargeBehaviour* Charge(CampObjectBase* obj) {
        return static_cast<ChargeBehaviour*>(obj->Behaviour(Slot::Charge));
    }
    // The start time is in clock ticks, not seconds. Tests that must not run out of taps pass -1
    // for taps, together with a limit of -1 in Rows.
    CampObjectData Saved(int objectID, std::vector<int> items, int taps, int64_t start = 0) {
        CampObjectData r = Record(objectID);
        r.chargeData.chargedItems = std::move(items);
        r.chargeData.remainChargeableCount = taps;
        r.chargeData.chargeStarTime = start;
        return r;
    }
};

TEST_F(ChargeBehaviourTest, ANewChargerIsFullAndIdleUntilATap) {
    Rows(3, 1, 2, 5);
    Build();
    CampObjectBase* bush = MakeAt(kBush, 1, 3, 3);
    ChargeBehaviour* charge = Charge(bush);
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(bush->data->chargeData.chargedItems, (std::vector<int>{kBerryID, kBerryID, kBerryID}));
    EXPECT_FALSE(charge->IsCharging());
    // Each place shows its item.
    for (const auto& skin : charge->listItemSkins)
        EXPECT_TRUE(skin);
    EXPECT_TRUE(bush->PlaySingleTapAction());
    EXPECT_EQ(Live(kBerryID), 1);
    EXPECT_EQ(charge->ChargedCount(), 2);
    // The tap took the last of the three items, so place 2 empties while places 0 and 1 keep
    // theirs.
    EXPECT_FALSE(charge->listItemSkins[2]);
    EXPECT_TRUE(charge->IsCharging());
    EXPECT_EQ(raised, (std::vector<Raised>{{QuestType::TAP_COLLECT, kBush}}));
    // Just over the longest interval of 2 s, so the refill is done whichever length was rolled. A
    // short interval cannot add too much, as charging stops at three.
    StepSeconds(2.1);
    EXPECT_EQ(charge->ChargedCount(), 3);
    EXPECT_FALSE(charge->IsCharging());
}

TEST_F(ChargeBehaviourTest, RollsThatGiveNoItemAreLoggedOncePerCharger) {
    // Nine rolls in ten give no item; every interval is one second.
    Rows(3, 1, 1, -1, "9,0/1," + std::to_string(kBerryID));
    Build();
    // Opened before the chargers load, so that none of their lines is missed.
    engine::LogCapture capture;
    CampObjectBase* first = LoadAt(Saved(kBushID, {}, -1), 3, 3);
    CampObjectBase* second = LoadAt(Saved(kBushID, {}, -1), 5, 5);
    ASSERT_TRUE(Charge(first)->IsCharging());
    // With one roll a second and one hit in ten, 200 s would bring about 20 hits, far above the 3
    // that fill a charger.
    StepSeconds(200);
    int lines = 0;
    for (const auto& line : capture.Lines())
        lines += line.text.find("[Charge] no item rolled") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2);
    // The rolls that gave an item still charged.
    for (CampObjectBase* bush : {first, second})
        EXPECT_EQ(bush->data->chargeData.chargedItems, (std::vector<int>{kBerryID, kBerryID, kBerryID}));
}

TEST_F(ChargeBehaviourTest, AReusedChargerShowsOnlyItsOwnItems) {
    // Intervals of 100 s keep new items from arriving during the test.
    Rows(3, 100, 100, -1);
    Build();
    CampObjectBase* full = LoadAt(Saved(kBushID, {kBerryID, kPlumID, kFigID}, -1), 3, 3);
    ChargeBehaviour* charge = Charge(full);
    full->Despawn();
    CampObjectBase* bare = LoadAt(Saved(kBushID, {kPlumID}, -1), 3, 3);
    // Shows that the scene object really was reused, which also keeps the `charge` pointer
    // meaningful for the second load.
    ASSERT_EQ(bare, full);
    ASSERT_EQ(charge->listItemSkins.size(), 3u);
    EXPECT_TRUE(charge->listItemSkins[0]);
    EXPECT_FALSE(charge->listItemSkins[1]);
    EXPECT_FALSE(charge->listItemSkins[2]);
    // Counts active children under the pivots instead of trusting listItemSkins: a picture left
    // from the first use could still be active without being listed.
    int pictures = 0;
    for (const auto& place : charge->listItemPivots)
        for (int i = 0; i < place->transform()->childCount(); ++i)
            pictures += place->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(pictures, 1);
}

TEST_F(ChargeBehaviourTest, ItemsLeaveInReverseChargeOrderAndStayWithoutRoom) {
    Rows(3, 100, 100, -1);
    // Three cells: the bush takes one, so two of its three items find room.
    Build(3, 1);
    CampObjectBase* bush = LoadAt(Saved(kBushID, {kBerryID, kPlumID, kFigID}, -1), 0, 0);
    // The list ends in the fig, so the fig leaves first, then the plum; the berry is left for the
    // refused tap.
    const int order[] = {kFigID, kPlumID};
    for (int id : order) {
        EXPECT_TRUE(bush->PlaySingleTapAction());
        EXPECT_EQ(Live(id), 1) << id;
    }
    // The board is full now: the tap shows why and changes nothing.
    EXPECT_FALSE(bush->PlaySingleTapAction());
    EXPECT_EQ(objects->notEnoughCell, 1);
    EXPECT_EQ(bush->data->chargeData.chargedItems, (std::vector<int>{kBerryID}));
    EXPECT_FALSE(bush->IsTerminated());
}

TEST_F(ChargeBehaviourTest, TapsLeftShrinkTheChargerOverItsCapacity) {
    Rows(3, 100, 100, 3);
    Build();
    CampObjectBase* bush = LoadAt(Saved(kBushID, {kBerryID, kBerryID, kBerryID}, 3), 3, 3);
    struct Step {
        float scale;
        bool gone;
    } steps[] = {{0.8f, false}, {0.6f, false}, {0.6f, true}};
    // Of three taps, 2 left gives a scale of 0.8 and 1 left gives 0.6. The third tap removes the
    // charger, so the scale in its row is not compared.
    for (const Step& s : steps) {
        EXPECT_TRUE(bush->PlaySingleTapAction());
        EXPECT_EQ(bush->IsTerminated(), s.gone);
        if (!s.gone) {
            EXPECT_FLOAT_EQ(bush->shrinkingScale, s.scale);
        }
    }
    EXPECT_EQ(Live(kBerryID), 3);
    // A zero as the second argument yields the full scale of 1.
    EXPECT_FLOAT_EQ(ChargeBehaviour::ShrinkScale(2, 0), 1);
}

TEST_F(ChargeBehaviourTest, APauseChargesForTheTimeAway) {
    // Every interval is 10 s.
    Rows(3, 10, 10, -1);
    Build();
    CampObjectBase* bush = LoadAt(Saved(kBushID, {}, -1), 3, 3);
    ChargeBehaviour* charge = Charge(bush);
    ASSERT_TRUE(charge->IsCharging());
    // Set by hand so that the sums below come out exact.
    charge->remainChargingTime = 5;
    world().SetPaused(true);
    engine::Time::SetTimeScale(0);
    // World and clock both move by 25 s, but that time may count once only. Counted twice, 5 - 50
    // = -45 would fill all three places instead of two.
    world().Step(25.0);
    clock().AdvanceSeconds(25.0);
    engine::Time::SetTimeScale(1);
    world().SetPaused(false);
    // 5 - 25 = -20: one item, -10: a second, 0: the routine goes on from there.
    EXPECT_EQ(charge->ChargedCount(), 2);
    EXPECT_FLOAT_EQ(charge->remainChargingTime, 0);
    // With 0 s left the third item is due at once, without another wait of 10 s.
    Step(2);
    EXPECT_EQ(charge->ChargedCount(), 3);
    EXPECT_FALSE(charge->IsCharging());
}

TEST_F(ChargeBehaviourTest, AStatueChargesForClosedTimeExactlyOnce) {
    Rows(5, 30, 40, -1);
    Build();
    // Read once, so that the start times of all cases are measured from the same moment.
    const int64_t now = engine::Clock::NowTicks();
    struct Case {
        const char* what;
        int64_t closedSeconds;
        int items;
        int64_t leftover;
    } cases[] = {
        {"100 s closed", 100, 3, 10},
        {"the clock turned back", -500, 0, 0},
        {"under one interval", 20, 0, 20},
        {"longer than the room", 100000, 5, -1},
    };
    // Closed time is paid at the shortest interval, 30 s: 100 s gives 3 items and leaves 10 s,
    // while 100000 s is cut off at the capacity of 5. A leftover of 0 or -1 skips the check on the
    // first interval.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampObjectBase* statue =
            LoadAt(Saved(kStatueID, {}, -1, now - c.closedSeconds * engine::Clock::TicksPerSecond), 3, 3);
        ChargeBehaviour* charge = Charge(statue);
        EXPECT_EQ(charge->ChargedCount(), c.items);
        // A copy, because the record has to survive the despawn to be loaded again.
        CampObjectData kept = *statue->data;
        // The first interval is shortened by the leftover, not started over.
        if (c.leftover > 0) {
            // The interval is at most 40 s, so a leftover of 10 allows at most 30 and a leftover
            // of 20 at most 20.
            EXPECT_LE(charge->remainChargingTime, 40 - c.leftover);
        }
        // Reopened at once: the same closed time is not credited again.
        statue->Despawn();
        // A second credit would show in the first case: 3 items plus 3 more, cut to 5.
        CampObjectBase* again = LoadAt(kept, 3, 3);
        EXPECT_EQ(Charge(again)->ChargedCount(), c.items);
        // Frees cell (3, 3) for the next case.
        again->Despawn();
    }
    // A bush does not charge while the game is closed.
    CampObjectBase* bush = LoadAt(Saved(kBushID, {}, -1, now - 1000 * engine::Clock::TicksPerSecond), 3, 3);
    EXPECT_EQ(Charge(bush)->ChargedCount(), 0);
}

TEST_F(ChargeBehaviourTest, AFailedRollDoesNotJamTheCharger) {
    // A dice whose rolls all but never give an item (one that can give none is refused with its row).
    Rows(2, 1, 1, -1, "99999,0/1," + std::to_string(kBerryID));
    Build();
    CampObjectBase* bush = LoadAt(Saved(kBushID, {0, kBerryID}, -1), 3, 3);
    // A saved id that can never be released is dropped.
    EXPECT_EQ(bush->data->chargeData.chargedItems, (std::vector<int>{kBerryID}));
    // Time for three rolls of one second, each with one chance in 100000 of a berry. The list
    // stays as it was, and charging must go on despite the failures.
    StepSeconds(3.1);
    EXPECT_EQ(bush->data->chargeData.chargedItems, (std::vector<int>{kBerryID}));
    EXPECT_TRUE(Charge(bush)->IsCharging());
    EXPECT_TRUE(bush->PlaySingleTapAction());
    EXPECT_EQ(Live(kBerryID), 1);
}

class Harvester : public ICampHarvester {
  public:
    // Counts the calls, so a test can tell which creature was told that its object went away.
    void InteractionCancelByObject(CampObjectBase&) override { ++cancelled; }
    int cancelled = 0;
};

class HarvestBehaviourTest : public behaviourtest::BehaviourFixture {
  protected:
    // Each level gets its own harvest row, which lets one test compare several limits and dice on
    // the same chain.
    void Row(int level, int concurrent, int limit, std::string dice) {
        Object(kBush, level).harvestable = true;
        raw.listHarvest.push_back({Utils::MakeObjectID(kBush, level), concurrent, 0, 2.5f, dice, limit});
    }
};

TEST_F(HarvestBehaviourTest, HarvestersAreLimitedAndListedOnce) {
    Row(1, 1, -1, Dice(kBerryID));
    Object(kBerry, 1);
    Build();
    CampObjectBase* bush = MakeAt(kBush, 1, 3, 3);
    Harvester a, b;
    EXPECT_TRUE(bush->IsHarvestable());
    EXPECT_FLOAT_EQ(bush->HarvestTime(), 2.5f);
    EXPECT_TRUE(bush->AssignHarvestCreature(&a));
    EXPECT_FALSE(bush->IsHarvestable());
    EXPECT_FALSE(bush->AssignHarvestCreature(&b));
    // The only place is taken, and by this same creature, so asking again is refused too.
    EXPECT_FALSE(bush->AssignHarvestCreature(&a));
    bush->ReleaseHarvestCreature(&a);
    EXPECT_TRUE(bush->IsHarvestable());
    EXPECT_TRUE(bush->AssignHarvestCreature(&b));
    bush->Despawn();
    // The despawn cancels b, which still held the place; a had been released earlier and hears
    // nothing.
    EXPECT_EQ(b.cancelled, 1);
    EXPECT_EQ(a.cancelled, 0);
}

TEST_F(HarvestBehaviourTest, HarvestsCountDownToTheLimit) {
    struct Case {
        int limit;
        std::string dice;
        int harvests;
        int items;
        bool gone;
    } cases[] = {
        {2, Dice(kBerryID), 2, 2, true},
        {-1, Dice(kBerryID), 4, 4, false},
        // A roll that fails gives nothing and costs nothing.
        {2, "0,5", 3, 0, false},
    };
    Object(kBerry, 1);
    // Case i uses level i + 1, so its limit and dice come from a row of its own.
    for (int i = 0; i < 3; ++i)
        Row(i + 1, 2, cases[i].limit, cases[i].dice);
    Build();
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        CampObjectBase* bush = MakeAt(kBush, i + 1, 3, 3);
        int made = 0;
        // This `i` hides the case index; `c` and the bush were bound before it, so they are
        // unaffected. The loop also ends early once the bush is gone.
        for (int i = 0; i < c.harvests && !bush->IsTerminated(); ++i) {
            CampObjectBase* item = nullptr;
            if (bush->TryGetHarvestedItem(item)) {
                ++made;
                // Carried: on no cell until the creature drops it.
                EXPECT_EQ(item->campcell(), nullptr);
                EXPECT_EQ(item->data->x, -1);
                item->Despawn();
            }
            // Called after a try that gave no item as well. The third case finishes three harvests
            // against a limit of 2 and must still stand.
            bush->OnHarvestFinish();
        }
        EXPECT_EQ(made, c.items);
        EXPECT_EQ(bush->IsTerminated(), c.gone);
        // Clears cell (3, 3) for the next case.
        if (!bush->IsTerminated()) bush->Despawn();
    }
}

}  // namespace
