/*
 * Checks the path from raw design rows to the spec records the game looks up. The first tests call
 * the Parse functions directly and look at single records; the later ones fill a RawDataContainer,
 * pass it to SpecManager::Initialize and query the result by id. Bad rows differ in their effect:
 * some are skipped, some keep a partly filled record, and some end the reading of their table,
 * which shows in the ready bits. Log text is part of what is checked, so a LogCapture has to exist
 * before the call that logs.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "FixedDisplayLanguage.h"
#include "data/CampEngineConfig.h"
#include "data/DataServices.h"
#include "data/Utils.h"
#include "data/specs/BehaviourSpecs.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/QuestSpec.h"
#include "data/specs/SpecManager.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"

namespace {

// Builds an object row whose id comes from chain and level, so chain 1001 at level 1 becomes
// 1100101. Fields not set here keep the defaults of the row type, and both texts may stay empty
// without making the row invalid.
Raw_ObjectGeneralSpec General(int chain, int level, std::string bonusRate = "", std::string chestId = "") {
    Raw_ObjectGeneralSpec row;
    row.objID = Utils::MakeObjectID(chain, level);
    row.bonusRate = std::move(bonusRate);
    row.chestId = std::move(chestId);
    return row;
}

// One bonus text with the outcome expected from it. faces is compared only when parsed is true, so
// refused cases leave it empty.
struct BonusCase {
    const char* bonusRate;
    bool parsed;
    std::vector<DiceFaceInfo> faces;
};

class BonusRateTest : public ::testing::TestWithParam<BonusCase> {};

// A face is a pair of weight and value. In a bonus text the numbers are weights and the value is
// the position, so 70,20,10 reads as weight 70 for no bonus object, 20 for one and 10 for two.
TEST_P(BonusRateTest, WeightsPerBonusCount) {
    const BonusCase& c = GetParam();
    Raw_ChainSpec chain{1001, 5, false, 1, "tree", 0};
    ObjectSpec spec;
    EXPECT_EQ(ObjectSpec::Parse(chain, General(1001, 1, c.bonusRate), spec), c.parsed);
    if (c.parsed) {
        EXPECT_EQ(spec.diceMergeBonus.listRates, c.faces);
    }
}

// Empty text is valid and gives a single face with value 0, meaning no bonus. An empty part, a
// word or a negative weight refuses the whole text, even when the other parts can be read.
INSTANTIATE_TEST_SUITE_P(Texts, BonusRateTest,
                         ::testing::Values(BonusCase{"", true, {{1, 0}}},
                                           BonusCase{"0,0,5", true, {{0, 0}, {0, 1}, {5, 2}}},
                                           BonusCase{"70,20,10", true, {{70, 0}, {20, 1}, {10, 2}}},
                                           BonusCase{"7,,3", false, {}}, BonusCase{"7,x", false, {}},
                                           BonusCase{"-5,3", false, {}}));

// Combines a chain row with an object row. The chain supplies the type, the chargeable flag and
// the consume type, while the object row supplies the merge result and the dice texts. An
// undefined consume type is logged and becomes NONE without failing the parse.
TEST(SpecRecordsTest, ObjectSpecCopiesBothRows) {
    Raw_ChainSpec chain{5001, 7, true, 3, "egg_blue", 9};
    Raw_ObjectGeneralSpec row = General(5001, 7, "0,0,5", "1300101,1300101,1300102");
    row.mergeResult = -1;
    row.farmable = true;
    engine::LogCapture capture;
    ObjectSpec spec;
    ASSERT_TRUE(ObjectSpec::Parse(chain, row, spec));
    EXPECT_EQ(spec.chainType, ObjectChainType::Egg1);
    EXPECT_EQ(spec.level, 7);
    EXPECT_EQ(spec.mergeResultObjectID, -1);
    EXPECT_TRUE(spec.isChargable);
    EXPECT_EQ(spec.consumeType, ConsumeType::NONE);  // 9 is undefined
    EXPECT_TRUE(capture.Contains("9을 ConsumeType"));
    int result = 0;
    // With weights 0, 0 and 5, draw 0 must pass over the two weightless faces and land on the
    // third, whose value is 2. A roll that accepted a face of weight 0 would return 0 here.
    ASSERT_TRUE(spec.diceMergeBonus.TryRollDiceWithDraw(0, result));
    EXPECT_EQ(result, 2);  // 0,0,5 always gives two bonus objects
    // In chestId the comma list holds values, not weights: each id gets weight 1. Repeats are kept
    // as separate faces, so 1300101 has two thirds of the total weight.
    EXPECT_EQ(spec.chestID.listRates, (std::vector<DiceFaceInfo>{{1, 1300101}, {1, 1300101}, {1, 1300102}}));
}

// Every column of a behaviour row holds a value of its own, so a record field read from another column, or a
// column spelled otherwise than in the document, shows as a wrong value.
TEST(SpecRecordsTest, BehaviourRecordsReadEachFieldFromItsOwnColumn) {
    // The tens digit differs from table to table, so a value taken from the wrong table shows as
    // well. In the dice texts the leading 1 is the weight and the second number is the one to
    // recognise. Chest category and currency are small numbers because they have to name existing
    // enum values.
    const char* document = R"({
        "listHarvest": [{"objID": 21, "concurrentHarvestCnt": 22, "cooltime": 23, "harvestTime": 24.5,
                         "result": "1,25", "harvestLimit": 26}],
        "listSpawn": [{"objID": 11, "minTime": 12, "maxTime": 13, "result": "1,14", "spawnLimit": 15}],
        "listCharge": [{"objID": 31, "maxChargeCount": 32, "minTime": 33, "maxTime": 34, "result": "1,35",
                        "tapLimit": 36}],
        "listConsume": [{"objID": 41, "amount": 42, "orbSplitCount": 43}],
        "listChest": [{"chestID": 81, "category": 2, "unlockCurrencyType": 3, "unlockPrice": 84,
                       "fixedCount": 85, "fixedResult": "1,86", "isRandom": true, "minCount": 87,
                       "maxCount": 88, "result": "1,89"}],
        "listNest": [{"objID": 61, "eggCountRate": "1,62", "result": "1,63"}],
        "listHouse": [{"objID": 51, "bonusStat": 52.5}],
        "listEgg": [{"objID": 71, "result": "1,72"}]
    })";
    RawDataContainer raw;
    ASSERT_TRUE(RawDataContainer::FromJsonText(document, raw));
    // The expected dice for every table: one face of weight 1 with the given value.
    auto faces = [](int value) { return std::vector<DiceFaceInfo>{{1, value}}; };

    ASSERT_EQ(raw.listSpawn.size(), 1u);
    SpawnBehaviourSpec spawn = SpawnBehaviourSpec::Parse(raw.listSpawn[0]);
    // Comparing whole lists puts all the integer columns into one check, and a failure prints them
    // side by side.
    EXPECT_EQ((std::vector<int>{spawn.objectID, spawn.minTime, spawn.maxTime, spawn.limit}),
              (std::vector<int>{11, 12, 13, 15}));
    EXPECT_EQ(spawn.diceResult.listRates, faces(14));

    ASSERT_EQ(raw.listHarvest.size(), 1u);
    HarvestBehaviourSpec harvest = HarvestBehaviourSpec::Parse(raw.listHarvest[0]);
    EXPECT_EQ(
        (std::vector<int>{harvest.objectID, harvest.concurrentHarvestCount, harvest.cooltime, harvest.limit}),
        (std::vector<int>{21, 22, 23, 26}));
    // Kept out of the integer list because 24.5 would lose its fraction there. The half also
    // reveals a harvest time that is read as an integer.
    EXPECT_FLOAT_EQ(harvest.harvestTime, 24.5f);
    EXPECT_EQ(harvest.diceResult.listRates, faces(25));

    ASSERT_EQ(raw.listCharge.size(), 1u);
    ChargeBehaviourSpec charge = ChargeBehaviourSpec::Parse(raw.listCharge[0]);
    EXPECT_EQ((std::vector<int>{charge.objectID, charge.maxChargeCount, charge.minTime, charge.maxTime,
                                charge.limit}),
              (std::vector<int>{31, 32, 33, 34, 36}));
    EXPECT_EQ(charge.diceResult.listRates, faces(35));

    ASSERT_EQ(raw.listConsume.size(), 1u);
    ConsumeSpec consume = ConsumeSpec::Parse(raw.listConsume[0]);
    EXPECT_EQ((std::vector<int>{consume.objectID, consume.amount, consume.splitCount}),
              (std::vector<int>{41, 42, 43}));

    ASSERT_EQ(raw.listHouse.size(), 1u);
    HouseSpec house = HouseSpec::Parse(raw.listHouse[0]);
    EXPECT_EQ(house.objectID, 51);
    EXPECT_FLOAT_EQ(house.bonusStat, 52.5f);

    ASSERT_EQ(raw.listNest.size(), 1u);
    NestSpec nest = NestSpec::Parse(raw.listNest[0]);
    // A nest has two dice, one for the number of eggs and one for which egg, so each gets its own
    // value to expose a swap.
    EXPECT_EQ(nest.objectID, 61);
    EXPECT_EQ(nest.diceEggCount.listRates, faces(62));
    EXPECT_EQ(nest.diceEggResult.listRates, faces(63));

    ASSERT_EQ(raw.listEgg.size(), 1u);
    EggMergeSpec egg = EggMergeSpec::Parse(raw.listEgg[0]);
    EXPECT_EQ(egg.objectID, 71);
    EXPECT_EQ(egg.diceResult.listRates, faces(72));

    ASSERT_EQ(raw.listChest.size(), 1u);
    ChestSpec chest = ChestSpec::Parse(raw.listChest[0]);
    EXPECT_EQ((std::vector<int>{chest.objectID, chest.unlockPrice, chest.fixedCount, chest.minCount,
                                chest.maxCount}),
              (std::vector<int>{81, 84, 85, 87, 88}));
    // Category 2 and currency 3 are turned into enum values of two separate types. The number 2
    // gives PEARL in both, as the next test shows, so the currency here is 3 to tell the columns
    // apart.
    EXPECT_EQ(chest.chestType, ChestType::PEARL);
    EXPECT_EQ(chest.unlockCurrencyType, CurrencyType::GEM_STONE);
    EXPECT_TRUE(chest.isRandomChest);
    EXPECT_EQ(chest.diceFixed.listRates, faces(86));
    EXPECT_EQ(chest.diceResult.listRates, faces(89));
}

// Unlike ObjectSpec::Parse, these Parse functions return the record itself and report bad dice
// only through the log. The caller therefore gets a usable record whose dice may be empty or
// incomplete.
TEST(SpecRecordsTest, BadDiceTextKeepsTheRecordAndTheFacesRead) {
    engine::LogCapture capture;
    // The slash separates faces and the comma separates weight from value. The first text yields
    // no face at all, and the second dice is still read with both of its faces.
    NestSpec nest = NestSpec::Parse(Raw_NestSpec{1600101, "bad", "50,1500101/50,1500201"});
    EXPECT_TRUE(capture.Contains("[Error] NestSpec 알 갯수 확률 주사위 구성 실패  1600101 - bad"));
    EXPECT_TRUE(nest.diceEggCount.listRates.empty());
    EXPECT_EQ(nest.diceEggResult.listRates.size(), 2u);

    // The text 1,5/ ends in an empty face. It is logged as a failure, but the face before the
    // slash, weight 1 and value 5, stays in the dice.
    ChestSpec chest = ChestSpec::Parse(Raw_ChestSpec{1300101, 2, 2, 30, 1, "1,5/", true, 1, 3, "x"});
    EXPECT_TRUE(capture.Contains("[Error] ChestSpec 고정 보상 확률주사위 구성 실패 1300101 - 1,5/"));
    EXPECT_TRUE(capture.Contains("[Error] ChestSpec 랜듬 보상 확률주사위 구성 실패 1300101 - x"));
    EXPECT_EQ(chest.diceFixed.listRates, (std::vector<DiceFaceInfo>{{1, 5}}));
    EXPECT_EQ(chest.chestType, ChestType::PEARL);
    EXPECT_EQ(chest.unlockCurrencyType, CurrencyType::PEARL);
}

// A group list is more lenient than a bonus text: the word and the empty part in 3,x,,4 are
// dropped and 3 and 4 remain, where 7,,3 as a bonus rate fails altogether.
TEST(SpecRecordsTest, QuestGroupIdsSkipPartsThatAreNotIntegers) {
    Raw_QuestSpec row;
    row.groupIDs = "3,x,,4";
    EXPECT_EQ(QuestSpec::Parse(row).listGroupIDs, (std::vector<int>{3, 4}));
    row.groupIDs = "";
    EXPECT_TRUE(QuestSpec::Parse(row).listGroupIDs.empty());
}

TEST(SpecRecordsTest, MissionCellsAreOffsetByTheOrigin) {
    // The origin is static and shared by the whole program, so the test sets it before Parse and
    // restores it at the end. The checks between are EXPECTs, which do not leave the test early
    // and skip the restore. Row (2, 3) plus origin (5, 25) gives (7, 28).
    CampEngineConfig::MISSION_ISLAND_ORIGIN_X = 5;
    CampEngineConfig::MISSION_ISLAND_ORIGIN_Y = 25;
    Raw_MissionData row;
    row.x = 2;
    row.y = 3;
    row.energy = -999;
    MissionCellSpec cell = MissionCellSpec::Parse(row);
    EXPECT_EQ(cell.coordinate, Vector2Int(7, 28));
    EXPECT_EQ(cell.energy, -999);
    CampEngineConfig::ResetToStart();
}

// Gives each test a manager and an empty raw container to fill before Initialize. GoogleTest
// builds a new fixture object for every test, so rows added in one do not reach the next.
class SpecManagerTest : public DataFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first, so that the manager is fetched from a prepared environment.
        DataFixture::SetUp();
        specs = &Specs();
    }
    // Not owned here. The test that releases the manager asks Specs() again afterwards instead of
    // using this pointer.
    SpecManager* specs = nullptr;
    RawDataContainer raw;
};

TEST_F(SpecManagerTest, BadObjectRowsAreSkippedAndTheRestRead) {
    raw.listObjChain = {{1001, 3, false, 1, "tree", 0}};
    raw.listCrtChain = {{5001, 1, "blue"}, {6001, 2, "x"}, {5021, 3, "sp"}};
    // Only the rows for levels 1 and 3 of chain 1001 survive. Level 2 appears twice, once with a
    // bad bonus text and once with a bad chest list, so either fault alone is enough to refuse a
    // row.
    raw.listObjGeneral = {General(1001, 1),         General(4242, 1) /* no chain row */,
                          General(1001, 2, "7,,3"), General(1001, 2, "", "1,y"),
                          General(1001, 3),         General(1001, 1, "5") /* duplicate */};
    engine::LogCapture capture;
    specs->Initialize(raw);

    ObjectSpec* spec = nullptr;
    ASSERT_TRUE(specs->TryGetObjectSpec(Utils::MakeObjectID(1001, 1), spec));
    EXPECT_EQ(spec->diceMergeBonus.listRates, (std::vector<DiceFaceInfo>{{1, 0}}));  // the first row stays
    // spec still points at the level 1 record from the lookup before. The failed lookup must reset
    // it to null, so that a caller does not go on with an old record.
    EXPECT_FALSE(specs->TryGetObjectSpec(Utils::MakeObjectID(1001, 2), spec));
    EXPECT_EQ(spec, nullptr);
    EXPECT_TRUE(specs->TryGetObjectSpec(Utils::MakeObjectID(1001, 3), spec));
    // Skipped rows do not keep the object table from counting as read.
    EXPECT_TRUE(specs->HasReadyBit(SpecManager::ReadyFlag::ObjectSpec));
    EXPECT_TRUE(capture.Contains("체인 id 4242에 해당하는 Table_ChainSpecRow를 찾을 수 없습니다."));
    EXPECT_TRUE(capture.Contains("ObjectSpec [ObjectID:1100102]의 변환에 실패 했습니다."));
    EXPECT_TRUE(capture.Contains("ObjectSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:1100101]"));

    // Of the three creature chains, 6001 is left out and the other two keep their row order.
    std::vector<int> chains;
    for (const auto& row : specs->GetCreatureChainList())
        chains.push_back(row.chainID);
    EXPECT_EQ(chains, (std::vector<int>{5001, 5021}));
}

// In a behaviour table a duplicate id stops the reading, while in the object table it is only
// skipped. The first row stays with limit 3, the row after the duplicate is never reached, and the
// ready bit stays off.
TEST_F(SpecManagerTest, DuplicateBehaviourRowEndsOnlyItsTable) {
    raw.listHarvest = {
        {1100101, 1, 0, 1.0f, "1,5", 3}, {1100101, 2, 0, 1.0f, "", 4}, {1100102, 1, 0, 1.0f, "", -1}};
    raw.listEgg = {{1100101, "1,2500101"}};  // the same id in another table is fine
    engine::LogCapture capture;
    // The test expects a bit to be off, so it needs a manager that has not been initialized
    // before.
    SpecManager& fresh = FreshSpecs();
    fresh.Initialize(raw);

    HarvestBehaviourSpec* harvest = nullptr;
    ASSERT_TRUE(fresh.TryGetHarvestBehaviourSpec(1100101, harvest));
    EXPECT_EQ(harvest->limit, 3);
    EXPECT_FALSE(fresh.TryGetHarvestBehaviourSpec(1100102, harvest));
    EXPECT_TRUE(
        capture.Contains("HarvestBehaviourSpec에 중복된 오브젝트 ID가 존재합니다. [ObjectID:1100101]"));
    EXPECT_FALSE(fresh.HasReadyBit(SpecManager::ReadyFlag::HarvestBehaviourSpec));
    EggMergeSpec* egg = nullptr;
    EXPECT_TRUE(fresh.TryGetEggMergeSpec(1100101, egg));
    EXPECT_TRUE(fresh.HasReadyBit(SpecManager::ReadyFlag::EggMergeSpec));
}

// A row is refused when its time is zero or negative, or when no face has both a positive weight
// and a positive id. Such a row is left out by itself and logged once, without ending its table as
// a duplicate would.
TEST_F(SpecManagerTest, BehaviourRowsThatCouldNeverRunAreRefusedWithOneLineEach) {
    enum class Table { Spawn, Charge, Harvest };
    struct Case {
        const char* name;
        Table table;
        int minTime;  // the harvest time for a harvest row
        int maxTime;
        std::string dice;
        bool kept;
    };
    // A minimum of 0 is refused even with a maximum of 30. One usable face is enough to keep a
    // row: in 5,0/0,7/1,1100101 the first has id 0, the second weight 0, and the third counts. The
    // charge row with two faults must still log a single line.
    const Case cases[] = {
        {"spawn row", Table::Spawn, 90, 180, "1,1100101", true},
        {"spawn without a wait", Table::Spawn, 0, 0, "1,1100101", false},
        {"spawn waiting from 0", Table::Spawn, 0, 30, "1,1100101", false},
        {"spawn waiting less than nothing", Table::Spawn, -5, -1, "1,1100101", false},
        {"spawn of an empty result", Table::Spawn, 90, 180, "", false},
        {"spawn whose only face never comes up", Table::Spawn, 90, 180, "0,1100101", false},
        {"spawn of id 0", Table::Spawn, 90, 180, "5,0", false},
        {"spawn with one good face", Table::Spawn, 90, 180, "5,0/0,7/1,1100101", true},
        {"charge row", Table::Charge, 40, 80, "1,1100101", true},
        {"charge with interval 0", Table::Charge, 0, 0, "1,1100101", false},
        {"charge with a negative interval", Table::Charge, -40, 80, "1,1100101", false},
        {"charge of an empty result", Table::Charge, 40, 80, "", false},
        {"charge of a negative id", Table::Charge, 40, 80, "3,-1100101", false},
        {"charge of interval 0 and nothing to roll", Table::Charge, 0, 0, "0,5", false},
        {"harvest row", Table::Harvest, 8, 0, "1,1100101", true},
        {"harvest in no time", Table::Harvest, 0, 0, "1,1100101", false},
        {"harvest in negative time", Table::Harvest, -8, 0, "1,1100101", false},
        {"harvest of an empty result", Table::Harvest, 8, 0, "", false},
        {"harvest of a face that never comes up", Table::Harvest, 8, 0, "0,1100101", false},
    };
    // Every case gets its own id, 1200101, 1200201 and so on up to 1201901. A repeated id within a
    // table would end that table and hide the cases after it. All ids have seven digits, so none
    // can match inside another when the log is searched.
    auto idOf = [](int i) { return 1200101 + i * 100; };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        // Only times and dice vary; the other columns hold fixed values, so a refusal can come
        // only from what the case describes.
        switch (c.table) {
            case Table::Spawn:
                raw.listSpawn.push_back({idOf(i), c.minTime, c.maxTime, c.dice, 3});
                break;
            case Table::Charge:
                raw.listCharge.push_back({idOf(i), 2, c.minTime, c.maxTime, c.dice, -1});
                break;
            case Table::Harvest:
                // The harvest time is a float, and a brace initializer does not accept a plain int
                // variable for it, hence the cast.
                raw.listHarvest.push_back({idOf(i), 1, 30, static_cast<float>(c.minTime), c.dice, 4});
                break;
        }
    }
    engine::LogCapture capture;
    SpecManager& fresh = FreshSpecs();
    fresh.Initialize(raw);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        bool found = false;
        SpawnBehaviourSpec* spawn = nullptr;
        ChargeBehaviourSpec* charge = nullptr;
        HarvestBehaviourSpec* harvest = nullptr;
        switch (c.table) {
            case Table::Spawn:
                found = fresh.TryGetSpawnBehaviourSpec(idOf(i), spawn);
                break;
            case Table::Charge:
                found = fresh.TryGetChargeBehaviourSpec(idOf(i), charge);
                break;
            case Table::Harvest:
                found = fresh.TryGetHarvestBehaviourSpec(idOf(i), harvest);
                break;
        }
        EXPECT_EQ(found, c.kept);
        // The text names the object id, which ties each log line to its case although all rows
        // were read in one Initialize.
        const std::string named = fmt::format("row of object {} refused", idOf(i));
        int lines = 0;
        for (const auto& line : capture.Lines())
            lines += line.text.find(named) != std::string::npos ? 1 : 0;
        // Counting the lines, instead of only searching for one, also catches a row reported twice
        // and a kept row that is reported at all.
        EXPECT_EQ(lines, c.kept ? 0 : 1);
    }
    // A refused row leaves the rest of its table read.
    EXPECT_TRUE(fresh.HasReadyBit(SpecManager::ReadyFlag::SpawnBehaviourSpec));
    EXPECT_TRUE(fresh.HasReadyBit(SpecManager::ReadyFlag::ChargeBehaviourSpec));
    EXPECT_TRUE(fresh.HasReadyBit(SpecManager::ReadyFlag::HarvestBehaviourSpec));
}

// Rows of one mission must stand next to each other, because a change of number closes the group.
// Two runs of two rows give two missions with two cells each.
TEST_F(SpecManagerTest, MissionRowsGroupByConsecutiveRuns) {
    auto mission = [](int number, int x) {
        Raw_MissionData row;
        row.missionKeyMissionNumber = number;
        row.x = x;
        return row;
    };
    raw.listMission = {mission(1, 0), mission(1, 1), mission(2, 0), mission(2, 1)};
    specs->Initialize(raw);
    MissionSpec* spec = nullptr;
    ASSERT_TRUE(specs->TryGetMissionSpec(2, spec));
    EXPECT_EQ(spec->listMissionCells.size(), 2u);
    EXPECT_TRUE(specs->HasReadyBit(SpecManager::ReadyFlag::MissionSpec));

    // Mission 1 returns after mission 2. The second run does not join the first: mission 1 keeps
    // its one cell, one error is logged and the ready bit stays off.
    raw.listMission = {mission(1, 0), mission(2, 0), mission(1, 1)};
    SpecManager& fresh = FreshSpecs();
    engine::LogCapture capture;
    fresh.Initialize(raw);
    ASSERT_TRUE(fresh.TryGetMissionSpec(1, spec));
    EXPECT_EQ(spec->listMissionCells.size(), 1u);
    EXPECT_FALSE(fresh.HasReadyBit(SpecManager::ReadyFlag::MissionSpec));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

TEST_F(SpecManagerTest, QuestGroupsHoldActivatedQuestsOnce) {
    auto quest = [](int qid, bool activated, std::string groups) {
        Raw_QuestSpec row;
        row.qid = qid;
        row.activated = activated;
        row.groupIDs = std::move(groups);
        return row;
    };
    // Quest 1 names group 3 twice but is entered once. Quest 2 is not activated, the second row
    // for quest 1 is a duplicate, and quest 3 joins group 3 after quest 1, following row order.
    raw.listQuest = {quest(1, true, "3,3"), quest(2, false, "7"), quest(1, true, "9"), quest(3, true, "3")};
    engine::LogCapture capture;
    specs->Initialize(raw);

    const std::vector<QuestSpec*>* group = nullptr;
    ASSERT_TRUE(specs->TryGetQuestSpecsByGroup(3, group));
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[0]->qid, 1);
    EXPECT_EQ((*group)[1]->qid, 3);
    // A quest that is not activated still creates its group, so group 7 is found but empty.
    // Callers have to expect an empty list even when the lookup succeeds.
    ASSERT_TRUE(specs->TryGetQuestSpecsByGroup(7, group));
    EXPECT_TRUE(group->empty());
    EXPECT_FALSE(specs->TryGetQuestSpecsByGroup(9, group));  // the duplicate quest was skipped
    EXPECT_TRUE(capture.Contains("그룹 3에 이미 스펙1가 존재합니다."));
    EXPECT_TRUE(capture.Contains("QuestSpec 중복된 QuestID가 존재합니다. [qid:1]"));
    EXPECT_TRUE(specs->HasReadyBit(SpecManager::ReadyFlag::QuestSpec));
}

// A lookup returns the first row with the id, so cycle 1 has group 10 and not 30. The count still
// covers every row, duplicates included, which is why it is 3 for two different ids.
TEST_F(SpecManagerTest, CycleListsTakeTheFirstRowOfAnId) {
    raw.listQuestGroupCycle = {{1, 10}, {2, 20}, {1, 30}};
    raw.listManaStoneChestCycle = {{1, 3101}};
    raw.listManaStoneSequence = {{1, 50}, {2, 80}};
    specs->Initialize(raw);
    QuestGroupCycleSpec* cycle = nullptr;
    ASSERT_TRUE(specs->TryGetQuestGroupCycleSpec(1, cycle));
    EXPECT_EQ(cycle->groupID, 10);
    EXPECT_EQ(specs->GetQuestCycleCount(), 3);
    EXPECT_EQ(specs->GetChestCycleCount(), 1);
    EXPECT_EQ(specs->GetMansSequenceCount(), 2);
    ManaStoneChestCycleSpec* chest = nullptr;
    EXPECT_FALSE(specs->TryGetManaChestCycleSpec(2, chest));
}

TEST_F(SpecManagerTest, StringsFollowTheLanguage) {
    raw.listStringTable = {{1, "Tree", "나무"}};
    specs->Initialize(raw);
    using engine::SystemLanguage;
    struct Row {
        SystemLanguage language;
        const char* text;
    };
    for (const Row& row : {Row{SystemLanguage::Korean, "나무"}, Row{SystemLanguage::English, "Tree"},
                           Row{SystemLanguage::Unknown, "Tree"}}) {
        // The table is read once and the language is changed afterwards, so the string has to be
        // chosen at each call and not during Initialize. Korean takes the Korean column; English
        // and Unknown both take the English one.
        DataServices::SetLanguage(std::make_unique<FixedDisplayLanguage>(row.language));
        EXPECT_EQ(specs->GetLocalString(1), row.text) << static_cast<int>(row.language);
        EXPECT_EQ(specs->GetEnglishString(1), "Tree");
    }
    // Removes the language set by this test so that it does not carry over to others. The loop
    // uses EXPECT only, so a failed comparison still reaches this line.
    DataServices::SetLanguage(nullptr);
    // An unknown id gives an empty string in both languages.
    EXPECT_EQ(specs->GetLocalString(2), "");
    EXPECT_EQ(specs->GetEnglishString(2), "");
}

// Code may hold on to a spec pointer for a long time, so records must live on after the manager
// that handed them out is gone and a new one has been built.
TEST_F(SpecManagerTest, HandedOutRecordsOutliveTheComponentAndARebuild) {
    raw.listObjChain = {{1001, 3, false, 1, "tree", 0}};
    raw.listObjGeneral = {General(1001, 1)};
    specs->Initialize(raw);
    ObjectSpec* held = nullptr;
    ASSERT_TRUE(specs->TryGetObjectSpec(1100101, held));
    SpecManager::Release();
    Step();
    // The rebuild uses empty tables. The id can then no longer be found, which shows that the old
    // pointer is not being served by the new tables.
    Specs().Initialize(RawDataContainer());
    ObjectSpec* again = nullptr;
    EXPECT_FALSE(Specs().TryGetObjectSpec(1100101, again));
    EXPECT_EQ(held->objectID, 1100101);  // still readable (checked under ASan)
    EXPECT_EQ(held->skinName, "tree");
}

// Empty tables count as read: with no rows at all, Initialize still makes the manager ready, and
// before that call it is not.
TEST_F(SpecManagerTest, ReadyOnceEveryTableIsRead) {
    SpecManager& fresh = FreshSpecs();
    EXPECT_FALSE(fresh.IsReady());
    fresh.Initialize(raw);
    EXPECT_TRUE(fresh.IsReady());
}

}  // namespace
