/*
 * Sends each analytics event of a table through the manager and compares name, value and
 * parameters with what was recorded, for one player whose figures SetUp fixes. Cases() pairs a
 * call on the manager with its expected record, and two tests run through the same table: once
 * with everything up, and once to show that nothing goes out before Init or while the SDK is down.
 * The remaining tests look at repeated records, the end of the first session and the log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/AppEventStatic.h"
#include "analytics/FixedCreatureFacts.h"
#include "data/specs/AreaData.h"
#include "data/specs/CampSpecData.h"
#include "data/specs/GameDataManager.h"
#include "engine/core/Log.h"

namespace {

using Entries = std::vector<engine::AppEventParams::Entry>;

// The player of these cases: mission 4, joined three days ago, creature power 25 with 3 creatures, areas 1
// (power 10) and 2 (power 40).
class GameEventRecordsTest : public AnalyticsFixture {
  protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // Three days and five seconds count as 3 whole days in DAYS_SINCE_INSTALL.
        LoadSaves(3 * 86400 + 5).SetMissionlevel(4);
        CampSpecData& camp = *GameDataManager::Instance().specData.campdata;
        // A power of 25 covers the 10 that area 1 asks for but not the 40 of area 2, which is why
        // the context expects AREA_NUMBER_UNLOCKABLE_MAX to be 1.
        camp.GetAreaData(1).unlockrequirement = 10;
        camp.GetAreaData(2).unlockrequirement = 40;
        AnalyticsServices::SetCreatures(std::make_unique<FixedCreatureFacts>(25, 3));
        // This flag is static and one case switches it off, so it is set before each test and
        // restored after it.
        AppEvtVars::ORDER_BY_PLAYER = true;
    }
    void TearDown() override {
        AppEvtVars::ORDER_BY_PLAYER = true;
        AnalyticsFixture::TearDown();
    }

  public:
    // Public and static so that the free function Cases() can call it. The order of the entries
    // matters, since the test compares whole lists.
    static Entries Context() {
        return {{"DAYS_SINCE_INSTALL", 3},     {"IS_FIRST_SESSION", "YES"},
                {"MISSION_NUMBER_CURRENT", 4}, {"AREA_NUMBER_UNLOCKABLE_MAX", 1},
                {"CURRENT_DRAGON_POWER", 25},  {"CURRENT_DRAGON_COUNT", 3}};
    }
    // The same context without AREA_NUMBER_UNLOCKABLE_MAX, for the events that do not carry that
    // key.
    static Entries ShortContext() {
        return {{"DAYS_SINCE_INSTALL", 3},
                {"IS_FIRST_SESSION", "YES"},
                {"MISSION_NUMBER_CURRENT", 4},
                {"CURRENT_DRAGON_POWER", 25},
                {"CURRENT_DRAGON_COUNT", 3}};
    }
    // Entries of a come first and those of b follow. The order of the arguments is part of the
    // expectation: AREA_UNLOCKED_O has its own key behind the context, QUEST_CLEARED_O in front of
    // it.
    static Entries Join(Entries a, const Entries& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// One row of the table: a call on the manager and the single event it must produce.
struct EventCase {
    const char* name;
    std::function<void(AppEventManager&)> send;
    // No value at all is a different expectation from 0.0f; events with nullopt must be recorded
    // without a value.
    std::optional<float> value;
    std::function<Entries()> params;
};

// 1200103: life-essence orb, level 3; 2500103: creature chain 5001, level 3.
std::vector<EventCase> Cases() {
    using T = GameEventRecordsTest;
    // In the expected records an object id splits into a leading digit, four digits of chain and
    // two of level: 1200103 gives chain 2001 and level 3, and 2599902 gives chain 5999 and level
    // 2.
    return {
        {"MISSION_APPEARED_O", [](AppEventManager& m) { m.MissionAppered(77); }, std::nullopt,
         [] {
             // The number reported is the player's mission level 4, not the 77 passed in;
             // MISSION_CLEARED_O below does report its argument.
             return Entries{{"MISSION_NUMBER", 4}, {"IS_FIRST_SESSION", "YES"}};
         }},
        {"MISSION_CLEARED_O", [](AppEventManager& m) { m.MissionCleared(2); }, std::nullopt,
         [] {
             return Entries{{"MISSION_NUMBER", 2}, {"IS_FIRST_SESSION", "YES"}};
         }},
        {"BEHAVIOR_MERGE_O", [](AppEventManager& m) { m.BehaviorMerge(1200103); }, std::nullopt,
         [] {
             // The chain name expected here is the object id as text, whereas
             // BEHAVIOR_DISCOVER_NEW_OBJECT_O expects a real name for the same object.
             return Entries{{"OBJECT_ID", 1200103},
                            {"OBJECT_CHAIN_ID", 2001},
                            {"OBJECT_CHAIN_NAME", "1200103"},
                            {"MISSION_NUMBER_CURRENT", 4},
                            {"IS_FIRST_SESSION", "YES"}};
         }},
        {"LAUNCH_FROM_PUSH_NOTI_O", [](AppEventManager& m) { m.LaunchFromPushNoti("Unknown", "Unknown"); },
         std::nullopt,
         [] {
             return Entries{{"WHICH_NOTIFICATION", "Unknown"}, {"MESSAGE", "Unknown"}};
         }},
        {"USED_DRAGON_STAMINA_FOR_O", [](AppEventManager& m) { m.UsedDragonStaminaFor(1200103, true); }, 1.0f,
         [] {
             return Entries{{"IS_FIRST_SESSION", "YES"},
                            {"DID_PLAYER_ORDER", "YES"},
                            {"OBJECT_ID", 1200103},
                            {"OBJECT_CHAIN_ID", 2001},
                            {"OBJECT_CHAIN_NAME", "1200103"}};
         }},
        {"USED_DRAGON_STAMINA_FOR_O",
         [](AppEventManager& m) {
             // Nothing in the loop sets this back, so it stays false for the rows that follow
             // until TearDown restores it.
             AppEvtVars::ORDER_BY_PLAYER = false;
             m.UsedDragonStaminaFor(1110201, false);
         },
         0.0f,
         [] {
             return Entries{{"IS_FIRST_SESSION", "YES"},
                            {"DID_PLAYER_ORDER", "NO"},
                            {"OBJECT_ID", 1110201},
                            {"OBJECT_CHAIN_ID", 1102},
                            {"OBJECT_CHAIN_NAME", "1110201"}};
         }},
        {"DEAD_LAND_HEALED_O", [](AppEventManager& m) { m.DeadLandHealed(true, true); }, 1.0f,
         [] {
             return Entries{{"MISSION_NUMBER_CURRENT", 4},
                            {"DEAD_LAND_IN_WHERE", "Mission"},
                            {"DID_HEAL_BY_MERGE", "YES"},
                            {"IS_FIRST_SESSION", "YES"}};
         }},
        {"DEAD_LAND_HEALED_O", [](AppEventManager& m) { m.DeadLandHealed(false, false); }, 0.0f,
         [] {
             return Entries{{"MISSION_NUMBER_CURRENT", 4},
                            {"DEAD_LAND_IN_WHERE", "My Land"},
                            {"DID_HEAL_BY_MERGE", "NO"},
                            {"IS_FIRST_SESSION", "YES"}};
         }},
        {"AREA_UNLOCKED_O", [](AppEventManager& m) { m.AreaUnlock(2); }, 3.0f,
         [] {
             return T::Join(T::ShortContext(), {{"AREA_NUMBER", 2}});
         }},
        {"BEHAVIOR_EGG_PURCHASED_O", [](AppEventManager& m) { m.EggPurchased(1500301, 35); }, 3.0f,
         [] {
             return T::Join(
                 T::Context(),
                 {{"OBJECT_CHAIN_NAME", "1500301"}, {"OBJECT_CHAIN_ID", 5003}, {"PRICE_IN_COIN", 35}});
         }},
        {"BEHAVIOR_DRAGON_MERGED_O", [](AppEventManager& m) { m.DragonMerged(2500103); }, 0.0f,
         [] {
             return T::Join(
                 T::ShortContext(),
                 {{"CREATURE_CHAIN_ID", 5001}, {"CREATURE_CHAIN_NAME", "CREATURE_1"}, {"CREATURE_LEVEL", 3}});
         }},
        {"BEHAVIOR_DRAGON_MERGED_O", [](AppEventManager& m) { m.DragonMerged(2599902); }, 0.0f,
         [] {
             // Chain 5999 is expected under its own number as text, unlike chain 5001 above, which
             // has a name.
             return T::Join(
                 T::ShortContext(),
                 {{"CREATURE_CHAIN_ID", 5999}, {"CREATURE_CHAIN_NAME", "5999"}, {"CREATURE_LEVEL", 2}});
         }},
        {"BEHAVIOR_DISCOVER_NEW_OBJECT_O", [](AppEventManager& m) { m.DiscoverNewObject(1200103); }, 0.0f,
         [] {
             return T::Join(T::Context(), {{"NEW_OBJECT_CHAIN_ID", 2001},
                                           {"NEW_OBJECT_CHAIN_NAME", "LifeEssence"},
                                           {"NEW_OBJECT_LEVEL", 3}});
         }},
        {"BEHAVIOR_ALL_CREATURES_ASLEEP_O", [](AppEventManager& m) { m.AllCreatureSleep(); }, std::nullopt,
         [] { return T::Context(); }},
        {"QUEST_CLEARED_O", [](AppEventManager& m) { m.QuestCleared(301); }, std::nullopt,
         [] {
             return T::Join({{"QUEST_ID", 301}}, T::Context());
         }},
        {"EARN_CHEST_ISLAND_CHEST_O", [](AppEventManager& m) { m.EarnChestIslandChest(2); }, std::nullopt,
         [] {
             return T::Join({{"CHEST_CYCLE_NUMBER", 2}}, T::Context());
         }},
        {"SEASON_CHANGED_O", [](AppEventManager& m) { m.SeasonChanged(3, false); }, std::nullopt,
         [] {
             // Passing false for the second argument is reported as Winter.
             return Entries{{"CHANGED_HOW_MANY_TIME", 3}, {"SEASON_CHANGED_TO", "Winter"}};
         }},
    };
}

TEST_F(GameEventRecordsTest, EachEventCarriesItsKeysInOrderAndItsValue) {
    InitialiseSdk();
    manager->Init();
    for (const EventCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Counting before and after shows that a call sends exactly one event. The assertion ends
        // the test on a mismatch, so back() below is sure to be the event of this row.
        size_t before = social->Events().size();
        c.send(*manager);
        ASSERT_EQ(social->Events().size(), before + 1);
        const engine::AppEvent& e = social->Events().back();
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.value, c.value);
        // Compares the lists entry by entry, so a key in the wrong place fails just like a wrong
        // value.
        EXPECT_EQ(e.params.Entries(), c.params());
    }
}

TEST_F(GameEventRecordsTest, NothingBeforeInitOrWhileTheSdkIsDown) {
    InitialiseSdk();
    // The SDK is up but Init has not run, so each call must be dropped.
    for (const EventCase& c : Cases())
        c.send(*manager);
    EXPECT_TRUE(social->Events().empty());

    // Starts afresh for the opposite case, Init done and SDK down. The googletest framework calls
    // TearDown once more after the body, so each TearDown made by hand needs a SetUp after it.
    TearDown();
    SetUp();
    manager->Init();
    for (const EventCase& c : Cases())
        c.send(*manager);
    EXPECT_TRUE(social->Events().empty());
    // The manager keeps working once the SDK is up.
    InitialiseSdk();
    manager->MissionCleared(1);
    // The table also cleared a mission while the SDK was down. A count of one shows that the
    // earlier event was dropped and not kept for later.
    EXPECT_EQ(Named("MISSION_CLEARED_O").size(), 1u);
}

TEST_F(GameEventRecordsTest, ARecordSentAgainKeepsEarlierEventsAsTheyWere) {
    InitialiseSdk();
    manager->Init();
    manager->LaunchFromPushNoti("Unknown", "Unknown");
    manager->LaunchFromPushNoti("Daily", "Come back");
    // Read only after both sends: if the second call wrote into the parameters of the first event,
    // launches[0] would show Daily too.
    std::vector<engine::AppEvent> launches = Named("LAUNCH_FROM_PUSH_NOTI_O");
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(Text(launches[0], "WHICH_NOTIFICATION"), "Unknown");
    EXPECT_EQ(Text(launches[1], "WHICH_NOTIFICATION"), "Daily");
    // After the first pause the player is no longer in the first session.
    world().SetPaused(true);
    world().SetPaused(false);
    manager->MissionCleared(1);
    EXPECT_EQ(Text(Named("MISSION_CLEARED_O").back(), "IS_FIRST_SESSION"), "NO");
}

TEST_F(GameEventRecordsTest, SomeEventsWriteTheirLogLines) {
    InitialiseSdk();
    manager->Init();
    engine::LogCapture log;
    manager->DiscoverNewObject(1200103);
    // The text stops right after "time = " because the time itself is not checked.
    EXPECT_TRUE(log.Contains("새로운 오브젝트 발견 type = 1200103 time = "));
    // Checked before QuestCleared runs, so the same text found afterwards must come from that
    // call.
    EXPECT_FALSE(log.Contains("뭐야 왜 릴리즈임"));
    manager->QuestCleared(301);
    EXPECT_TRUE(log.Contains("뭐야 왜 릴리즈임"));
}

}  // namespace
