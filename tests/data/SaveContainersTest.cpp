/*
 * Checks the save containers: currencies, quest progress, key-value pairs, camp cells, and object
 * and creature records. Some tests use a bare container to look at values and notices, while
 * others load the saves through DataManager to see when a change reaches the disk. Depending on
 * the call, a change is written at once, at the end of the frame, or only with the next whole
 * save. New records take their numbers from counters in the user behaviour data or from specs, so
 * those must be set up before a record is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "RecordingQuestEventRaiser.h"
#include "data/DataServices.h"
#include "data/Utils.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/specs/CreatureSpec.h"
#include "data/specs/ObjectSpec.h"
#include "engine/core/Log.h"

namespace {

// One spend and its outcome; returned is the balance afterwards, which equals the old balance when
// the spend is refused.
struct SpendCase {
    int balance;
    int amount;
    int returned;
    bool eventRaised;
};

class SpendCoinTest : public ::testing::TestWithParam<SpendCase> {
  protected:
    // The recorder refers to locals of the test body, so it must not stay installed once the body
    // has ended.
    void TearDown() override { DataServices::SetQuests(nullptr); }
};

TEST_P(SpendCoinTest, RaisesTheEventBeforeTheChange) {
    const SpendCase& c = GetParam();
    BasicUserDataContainer user;
    user._coin = c.balance;
    std::vector<std::string> trace;
    // Both callbacks note the balance they see. Spending 20 of 70 gives "SPEND_COIN at 70" and
    // then "notified at 50", so a quest still sees the old balance and a coin listener the new
    // one.
    DataServices::SetQuests(std::make_unique<RecordingQuestEventRaiser>([&](QuestType type) {
        trace.push_back(QuestTypeName(type) + " at " + std::to_string(user.coin()));
    }));
    user.CoinNotifier.Add([&] { trace.push_back("notified at " + std::to_string(user.coin())); });

    EXPECT_EQ(user.SpendCoin(c.amount), c.returned);
    EXPECT_EQ(user.coin(), c.returned);
    // Stays empty for a refused spend, which must cause neither a quest event nor a notice.
    std::vector<std::string> expected;
    if (c.eventRaised) {
        expected = {"SPEND_COIN at " + std::to_string(c.balance),
                    "notified at " + std::to_string(c.returned)};
    }
    EXPECT_EQ(trace, expected);
}

// The whole balance may be spent, but not more. A negative amount is refused too, since
// subtracting -5 would add coins.
INSTANTIATE_TEST_SUITE_P(Balances, SpendCoinTest,
                         ::testing::Values(SpendCase{3, 5, 3, false}, SpendCase{70, 70, 0, true},
                                           SpendCase{70, 20, 50, true}, SpendCase{70, -5, 70, false}));

TEST(BasicUserDataTest, PearlRaisesItsEventDiamondNone) {
    BasicUserDataContainer user;
    user._pearl = 10;
    user._diamond = 10;
    std::vector<QuestType> events;
    DataServices::SetQuests(
        std::make_unique<RecordingQuestEventRaiser>([&](QuestType type) { events.push_back(type); }));
    EXPECT_EQ(user.SpendPearl(4), 6);
    EXPECT_EQ(user.SpendDiamon(4), 6);
    EXPECT_EQ(events, (std::vector<QuestType>{QuestType::SPEND_PEARL}));
    // No fixture cleans up here, and the recorder refers to the local events list.
    DataServices::SetQuests(nullptr);
}

TEST(BasicUserDataTest, EarningSaturatesAndRefusesNegativeAmounts) {
    BasicUserDataContainer user;
    int notified = 0;
    user.CoinNotifier.Add([&] { ++notified; });
    // A new container starts with 70 coins, so 30 more make 100. Adding INT_MAX then stops at
    // INT_MAX instead of overflowing, and -1 is refused without a notice, which leaves two notices
    // in all.
    EXPECT_EQ(user.EarnCoin(30), 100);
    EXPECT_EQ(user.EarnCoin(INT_MAX), INT_MAX);
    EXPECT_EQ(user.EarnCoin(-1), INT_MAX);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(user.EarnPearl(0), 0);
}

TEST(BasicUserDataTest, ResetKeepsTheJoinTimeAndNotifiesInOrder) {
    BasicUserDataContainer user;
    user.SetNewUserData();
    // Kept for comparison, because Reset() restores the starting coins and the new-user flag but
    // must carry the join time over.
    const int64_t joined = user.newmembertime;
    EXPECT_GT(joined, 600000000000000000);
    EXPECT_FALSE(user.isNewUser);
    EXPECT_EQ(user.GetDaySinceInstall(), 0);
    user._coin = 5;
    std::vector<std::string> order;
    user.MissionLevelNotifier.Add([&] { order.push_back("mission"); });
    user.CoinNotifier.Add([&] { order.push_back("coin"); });
    user.DiamondNotifier.Add([&] { order.push_back("diamond"); });
    user.PearlNotifier.Add([&] { order.push_back("pearl"); });
    user.Reset();
    // Each currency has its own notifier, so this order comes from Reset() and not from the order
    // in which the listeners were added.
    EXPECT_EQ(order, (std::vector<std::string>{"mission", "coin", "diamond", "pearl"}));
    EXPECT_TRUE(user.isNewUser);
    EXPECT_EQ(user.coin(), 70);
    EXPECT_EQ(user.newmembertime, joined);
    // Without a join time the days are counted from time 0, which gives more than 730000 days,
    // about 2000 years, instead of 0.
    user.newmembertime = 0;
    EXPECT_GT(user.GetDaySinceInstall(), 730000);
}

class ContainersTest : public DataFixture {
  protected:
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void LoadSaves() {
        DataManager::Instance()->Initialize();
        ASSERT_TRUE(DataManager::Instance()->IsReady());
    }
};

TEST_F(ContainersTest, CycleCountersFollowTheCatalogue) {
    RawDataContainer raw;
    // Three entries in each table, so both counters must wrap after three steps. The catalogue has
    // to be filled first because it supplies that length.
    raw.listQuestGroupCycle = {{1, 1}, {2, 2}, {3, 3}};
    raw.listManaStoneChestCycle = {{1, 3101}, {2, 3102}, {3, 3101}};
    Specs().Initialize(raw);
    UserBehaviourDataContainer behaviour;
    std::vector<int> chest;
    std::vector<int> quest;
    for (int i = 0; i < 5; ++i) {
        // The chest call returns an ID counted from 1 and moves on by itself. The quest index
        // counts from 0 and moves only through IncreaseQuestCycle().
        chest.push_back(behaviour.chestIsland.GetNextChestCycleID());
        quest.push_back(behaviour.questCycleIndex);
        behaviour.IncreaseQuestCycle();
    }
    EXPECT_EQ(chest, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(quest, (std::vector<int>{0, 1, 2, 0, 1}));
    // Five increases leave the index at 5 modulo 3 = 2, and the entry there has ID 3.
    EXPECT_EQ(behaviour.GetNextQuestCycleID(), 3);
}

TEST_F(ContainersTest, QuestProgressOnlyRisesAndARiseIsWritten) {
    LoadSaves();
    UserBehaviourDataContainer& behaviour = *DataManager::UserBehaviourData();
    int level = -1;
    // A failed lookup sets the level to 0 and does not leave the -1 in place.
    EXPECT_FALSE(behaviour.TryGetQuestProgressLevel(QuestType::MERGE, 1001, level));
    EXPECT_EQ(level, 0);
    // The first update stores an entry even at level 0, but nothing has risen, so no write is
    // planned.
    behaviour.UpdateQuestProgressLevel(QuestType::MERGE, 1001, 0);
    EXPECT_TRUE(behaviour.TryGetQuestProgressLevel(QuestType::MERGE, 1001, level));
    EXPECT_FALSE(engine::AtomicFile::Exists(PersistentFile("userbehaviour")));
    behaviour.UpdateQuestProgressLevel(QuestType::MERGE, 1001, 2);
    behaviour.UpdateQuestProgressLevel(QuestType::MERGE, 1001, 3);
    // Written once, at the end of the frame.
    EXPECT_FALSE(engine::AtomicFile::Exists(PersistentFile("userbehaviour")));
    world().Step(1.0 / 60);
    EXPECT_NE(ReadPersistent("userbehaviour").find(R"({"targetID":1001,"questLevel":3})"), std::string::npos);
    // A lower level is ignored; 3 stays.
    behaviour.UpdateQuestProgressLevel(QuestType::MERGE, 1001, 1);
    EXPECT_TRUE(behaviour.TryGetQuestProgressLevel(QuestType::MERGE, 1001, level));
    EXPECT_EQ(level, 3);
}

TEST_F(ContainersTest, NewKeyWaitsForTheWholeSaveChangedKeyIsWrittenAtTheEndOfTheFrame) {
    LoadSaves();
    KeyValuePairDataContainer& pairs = *DataManager::KeyValuePairData();
    // Adding a key changes memory only. Changing its value, as done next, is what plans a write.
    pairs.SetValue("eggboughtcountEgg1", "1");
    std::string value;
    EXPECT_TRUE(pairs.TryGetValue("eggboughtcountEgg1", value));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(engine::AtomicFile::Exists(PersistentFile("keyvaluepair")));
    pairs.SetValue("eggboughtcountEgg1", "2");
    EXPECT_FALSE(engine::AtomicFile::Exists(PersistentFile("keyvaluepair")));
    world().Step(1.0 / 60);
    // The two changes in one frame leave a single entry with the last value.
    EXPECT_EQ(ReadPersistent("keyvaluepair"),
              R"({"listKeyValues":[{"key":"eggboughtcountEgg1","value":"2"}]})");
    pairs.SetValue("TUTORIAL_1", "99");
    EXPECT_EQ(ReadPersistent("keyvaluepair").find("TUTORIAL_1"), std::string::npos);
    // Pausing saves everything, including the new key that no frame write had been planned for.
    world().SetPaused(true);
    EXPECT_NE(ReadPersistent("keyvaluepair").find(R"({"key":"TUTORIAL_1","value":"99"})"), std::string::npos);
    EXPECT_FALSE(pairs.TryGetValue("eggboughtcountegg1", value));  // keys are case-sensitive
    EXPECT_EQ(value, "");
}

TEST_F(ContainersTest, SeededCellsAreNotCountedAsUnlocked) {
    RawDataContainer raw;
    auto land = [](int x, int y, int area) {
        Raw_LandData row;
        row.coordX = x;
        row.coordY = y;
        row.areaSeq = area;
        return row;
    };
    raw.listLand = {land(0, 0, 9999), land(1, 0, 11111), land(2, 0, 9000), land(3, 0, 9999)};
    // The land must be parsed before SetNewUserData(), which seeds the cells from its special
    // areas.
    GameDataManager::Instance().Init(raw);
    CampUserDataContainer camp;
    camp.SetNewUserData();
    ASSERT_EQ(camp.listCells.size(), 4u);
    std::vector<std::pair<int, bool>> seeded;
    for (const CampCellData& cell : camp.listCells) {
        EXPECT_TRUE(cell.isdisabled);
        EXPECT_EQ(cell.areaid, 0);
        seeded.emplace_back(cell.x, cell.isdummy);
    }
    // The seeds come list by list and not in row order: the disabled cells 0 and 3, then dummy
    // cell 1, then mission cell 2.
    EXPECT_EQ(seeded, (std::vector<std::pair<int, bool>>{{0, false}, {3, false}, {1, true}, {2, false}}));
    EXPECT_EQ(camp.GetUnlockCellCount(), 0);
    CampCellData& open = camp.AllocCampCellData();
    open.areaid = 1;
    CampCellData& mission = camp.AllocCampCellData();
    mission.isMissionCell = true;
    // Only the cell with area 1 counts; the mission cell and the four disabled seeds do not.
    EXPECT_EQ(camp.GetUnlockCellCount(), 1);
}

TEST_F(ContainersTest, RecordsAreRemovedByIdentity) {
    LoadSaves();
    CampUserDataContainer& camp = *DataManager::CampData();
    CampCellData& first = camp.AllocCampCellData();
    // Removing by value could take the first cell instead. The address check below also needs
    // records that do not move when others are added or removed.
    CampCellData& twin = camp.AllocCampCellData();  // equal by value
    twin.x = first.x;
    // With false the removal is not written, so the file must not exist yet.
    camp.DeallocCampCell(twin, false);
    ASSERT_EQ(camp.listCells.size(), 1u);
    EXPECT_EQ(&camp.listCells.front(), &first);
    EXPECT_FALSE(engine::AtomicFile::Exists(PersistentFile("campdata")));
    CampMissionData& mission = camp.AllocMissionData();
    mission.uid = 4;
    EXPECT_EQ(camp.GetMissionData(4), &mission);
    camp.DeallocMissionData(mission);
    EXPECT_EQ(camp.GetMissionData(4), nullptr);
    // Removing a mission needs no frame step to reach the disk.
    EXPECT_TRUE(engine::AtomicFile::Exists(PersistentFile("campdata")));

    CampObjectDataContainer& objects = *DataManager::ObjectData();
    CampObjectData& a = objects.Add(CampObjectData());
    CampObjectData& b = objects.Add(CampObjectData());
    // Both records are equal by value, so the right one can be told only by its address.
    objects.Remove(b);
    ASSERT_EQ(objects.listObjects.size(), 1u);
    EXPECT_EQ(&objects.listObjects.front(), &a);
    int areaNotified = 0;
    camp.AreaUnlockNotifier.Add([&] { ++areaNotified; });
    camp.AddUnlockAreaData(3);
    EXPECT_TRUE(camp.IsAreadAreaUnlocked(3));
    EXPECT_FALSE(camp.IsAreadAreaUnlocked(4));
    EXPECT_EQ(areaNotified, 1);
}

TEST_F(ContainersTest, NewObjectRecordFromItsSpec) {
    RawDataContainer raw;
    raw.listObjChain = {{1000, 3, false, 1, "house", 0}, {1001, 3, false, 1, "tree", 0}};
    Raw_ObjectGeneralSpec house;
    house.objID = Utils::MakeObjectID(1000, 1);
    house.harvestable = house.farmable = house.spawnable = true;
    Raw_ObjectGeneralSpec tree = house;
    // The tree copies the three behaviour flags of the house but gets no harvest, charge or spawn
    // row, so its flags promise data that is not there.
    tree.objID = Utils::MakeObjectID(1001, 1);
    raw.listObjGeneral = {house, tree};
    const std::string yields = "1," + std::to_string(tree.objID);
    // The last number in each row is the remaining count the new record starts with: 4 harvests, 6
    // charges, and -1 for spawns, taken over as it is.
    raw.listHarvest = {{house.objID, 1, 0, 1.0f, yields, 4}};
    raw.listCharge = {{house.objID, 3, 1, 2, yields, 6}};
    raw.listSpawn = {{house.objID, 1, 2, yields, -1}};
    Specs().Initialize(raw);
    LoadSaves();
    // Set before the record is built, because its constructor takes the next house number: 4
    // becomes 5. The tree takes none and stays at 0.
    DataManager::UserBehaviourData()->seqHouse = 4;

    ObjectSpec* spec = nullptr;
    ASSERT_TRUE(Specs().TryGetObjectSpec(house.objID, spec));
    CampObjectData record(*spec);
    EXPECT_EQ(record.uid, 5);
    EXPECT_EQ(record.harvestData.remainHarvestCount, 4);
    // One charge slot, with -1 while it holds no item.
    EXPECT_EQ(record.chargeData.chargedItems, (std::vector<int>{-1}));
    EXPECT_EQ(record.chargeData.remainChargeableCount, 6);
    EXPECT_EQ(record.spawnData.remainSpawnCount, -1);

    engine::LogCapture capture;
    ASSERT_TRUE(Specs().TryGetObjectSpec(tree.objID, spec));
    CampObjectData bare(*spec);
    EXPECT_EQ(bare.uid, 0);
    EXPECT_TRUE(bare.chargeData.chargedItems.empty());
    // The missing rows have switched all three flags off in the shared spec, not only in this
    // record.
    EXPECT_FALSE(spec->isHarvestable || spec->isChargable || spec->isSpawnable);
    EXPECT_TRUE(capture.Contains("[ERROR] TryGetChargeBehaviourSpec1100101"));
}

TEST_F(ContainersTest, CreatureIdsAreNeverReused) {
    LoadSaves();
    CreatureSpec spec;
    spec.creatureID = 2500101;
    spec.maxStamina = 10;
    spec.initStamina = 5;
    CampCreatureDataContainer& creatures = *DataManager::CreatureData();
    CampDragonData& first = creatures.Add(CampDragonData(spec));
    creatures.Remove(first);
    // The constructor draws the number, not Add(). The first creature used 1, and removing it does
    // not give that number back, so this one has 2 while the list stays empty.
    CampDragonData second(spec);
    EXPECT_EQ(second.uid, 2);
    // The start value is the sum 10 + 5 and is not cut down to the maximum of 10.
    EXPECT_EQ(second.stamina(), 15);
    EXPECT_EQ(second.sleepDistrubed, -1);
    EXPECT_EQ(second.houseUID, 0);
    EXPECT_TRUE(creatures.listCreatures.empty());
}

}  // namespace
