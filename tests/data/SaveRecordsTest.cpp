/*
 * Checks how save records and the design document travel between C++ objects and JSON text. The
 * tests compare written text with literal strings, so key order, spacing and default values are
 * all pinned, and then read text back to see which values survive, fall back or make the read
 * fail. Most tests work on text alone, while the byte test also saves real files and lets
 * DataManager load and rewrite them. A read returns false only when the text as a whole is
 * unusable; a bad or absent field inside a good document leaves the record in place.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"

namespace {

// Default construction decides what a new player starts with, so changing a default such as 70
// coins or level 1 breaks this test as surely as reordering the fields. Empty lists are written as
// [] and are not left out.
TEST(SaveRecordsTest, FreshFilesAreCompactWithFieldsInOrder) {
    struct Row {
        std::string written;
        const char* expected;
    };
    const Row rows[] = {
        {BasicUserDataContainer().ToJsonText(),
         R"({"isNewUser":true,"level":1,"_missionlevel":0,"_coin":70,"_pearl":0,"_diamond":0,"newmembertime":0,)"
         R"("playingTime":0,"bgmOn":true,"sfxOn":true})"},
        {UserBehaviourDataContainer().ToJsonText(),
         R"({"seqCreature":0,"seqHouse":0,"heavledLandCount":0,"questCycleIndex":0,"listQuestTypeProgress":[],)"
         R"("chestIsland":{"activated":false,"chestCycleIndex":0,"currentManaReqSequence":1,"currentChestID":0,)"
         R"("reqMana":0,"earnedMana":0,"dtLastEarnedTime":-9223372036854775808}})"},
        {CampUserDataContainer().ToJsonText(),
         R"({"listCells":[],"_listMissionData":[],"_listUserUnlockAreas":[]})"},
        {KeyValuePairDataContainer().ToJsonText(), R"({"listKeyValues":[]})"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.written, row.expected);
}

// A default object still writes its harvest, charge, spawn, consume and quest parts, with zeros
// and an empty list. No part is dropped for being unused.
TEST(SaveRecordsTest, ObjectWithoutBehavioursWritesEverySubRecord) {
    CampObjectDataContainer objects;
    objects.Add(CampObjectData());
    EXPECT_EQ(objects.ToJsonText(),
              R"({"listObjects":[{"uid":0,"objectID":0,"x":0,"y":0,"locked":false,)"
              R"("harvestData":{"remainHarvestCount":0},)"
              R"("chargeData":{"chargedItems":[],"remainChargeableCount":0,"chargeStarTime":0},)"
              R"("spawnData":{"remainSpawnCount":0},"consumeData":{"remainConsumeCount":0},)"
              R"("questData":{"qid":0,"progress":0}}]})");
}

// Reads text and writes it again, expecting the same string. That proves reading and writing agree
// on key names, on order and on the extreme values, without listing each field.
TEST(SaveRecordsTest, RoundTripKeepsOrderSentinelsAndExactTicks) {
    const std::string text =
        R"({"listObjects":[{"uid":3,"objectID":1100101,"x":4,"y":5,"locked":true,)"
        R"("harvestData":{"remainHarvestCount":-1},)"
        R"("chargeData":{"chargedItems":[-1],"remainChargeableCount":2,"chargeStarTime":638712345678901234},)"
        R"("spawnData":{"remainSpawnCount":-2147483648},"consumeData":{"remainConsumeCount":1},)"
        R"("questData":{"qid":12,"progress":4}}]})";
    CampObjectDataContainer objects;
    ASSERT_TRUE(CampObjectDataContainer::FromJsonText(text, objects));
    ASSERT_EQ(objects.listObjects.size(), 1u);
    const CampObjectData& object = objects.listObjects.front();
    EXPECT_EQ(object.spawnData.remainSpawnCount, CampObjectData::SPAWN_COUNT_NOT_SET);
    // This value is far above 2^53 and is not a multiple of 128, the step between doubles of that
    // size. A reader that went through a double would change the last digits.
    EXPECT_EQ(object.chargeData.chargeStarTime, 638712345678901234);
    EXPECT_EQ(objects.ToJsonText(), text);

    const std::string behaviour =
        R"({"seqCreature":2,"seqHouse":1,"heavledLandCount":0,"questCycleIndex":1,)"
        R"("listQuestTypeProgress":[{"questType":1,"listProgress":[{"targetID":1001,"questLevel":2}]}],)"
        R"("chestIsland":{"activated":true,"chestCycleIndex":2,"currentManaReqSequence":3,"currentChestID":1310101,)"
        R"("reqMana":50,"earnedMana":7,"dtLastEarnedTime":-9223372036854775808}})";
    UserBehaviourDataContainer read;
    ASSERT_TRUE(UserBehaviourDataContainer::FromJsonText(behaviour, read));
    // INT64_MIN has no positive counterpart in 64 bits, so a reader that collects the digits first
    // and applies the minus sign afterwards would overflow here.
    EXPECT_EQ(read.chestIsland.dtLastEarnedTime, INT64_MIN);
    EXPECT_EQ(read.ToJsonText(), behaviour);
}

// Reading overwrites only the fields whose keys are present. Here coins go from the default 70 to
// 5 and sfxOn turns false, while isNewUser and level keep what the constructor gave them. The
// unknown key holds an array, so the reader has to step over a nested value too.
TEST(SaveRecordsTest, ReadingKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
    BasicUserDataContainer user;
    ASSERT_TRUE(BasicUserDataContainer::FromJsonText(R"({"sfxOn":false,"zzz":[1,2],"_coin":5})", user));
    EXPECT_EQ(user.coin(), 5);
    EXPECT_FALSE(user.sfxOn);
    EXPECT_TRUE(user.isNewUser);
    EXPECT_EQ(user.level, 1);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with". The input named sfxOn before _coin, yet the output is back in the fixed order.
    EXPECT_EQ(user.ToJsonText().rfind(R"({"isNewUser":true,"level":1,"_missionlevel":0,"_coin":5,)", 0), 0u);
}

// A list absent from the document stays empty and a field absent from a row keeps its default, so
// an older or shorter document still loads. The row lists below are checked for size before
// element 0 is read.
TEST(SaveRecordsTest, DesignDocumentWithoutAListOrAFieldKeepsTheRest) {
    RawDataContainer raw;
    ASSERT_TRUE(RawDataContainer::FromJsonText(
        R"({"listObjChain":[{"chainID":1001,"totalChainCount":3}],)"
        R"("listObjGeneral":[{"objID":1100101,"sellPrice":4}],"listStringTable":[{"id":1,"English":"OK"}]})",
        raw));
    EXPECT_TRUE(raw.listQuest.empty());
    ASSERT_EQ(raw.listObjChain.size(), 1u);
    EXPECT_EQ(raw.listObjChain[0].totalChainCount, 3);
    ASSERT_EQ(raw.listObjGeneral.size(), 1u);
    EXPECT_EQ(raw.listObjGeneral[0].sellPrice, 4);
    EXPECT_EQ(raw.listObjGeneral[0].mergeResult, 0);  // only -1 means "does not merge"
    ASSERT_EQ(raw.listStringTable.size(), 1u);
    EXPECT_EQ(raw.listStringTable[0].English, "OK");
}

TEST(SaveRecordsTest, UnreadableTextGivesNoRecord) {
    engine::LogCapture capture;
    // The cases are empty text, plain words, an array at the root, text cut off in the middle and
    // null. The last is valid JSON but not an object, and a record can be read only from an
    // object.
    for (const char* text : {"", "not json", "[1,2]", R"({"listCells":[)", "null"}) {
        CampUserDataContainer camp;
        EXPECT_FALSE(CampUserDataContainer::FromJsonText(text, camp)) << text;
    }
    CampCreatureDataContainer creatures;
    // A wrong type in one field is milder than unreadable text: the call succeeds, the creature is
    // kept, and only uid falls back. The absent sleepDistrubed reads as -1, not 0.
    ASSERT_TRUE(CampCreatureDataContainer::FromJsonText(
        R"({"listCreatures":[{"uid":"x","creatureID":2500101}]})", creatures));
    EXPECT_EQ(creatures.listCreatures.front().uid, 0);  // wrong type: default, logged
    EXPECT_EQ(creatures.listCreatures.front().sleepDistrubed, -1);
    EXPECT_TRUE(capture.Contains("uid"));
}

// One of each save file, with values that show how each kind of field is written.
struct FixtureSaves {
    BasicUserDataToSave user;
    CampUserDataToSave camp;
    CampObjectDataToSave objects;
    CampCreatureDataToSave creatures;
    DiscoverHistoryDataToSave discover;
    UserBehaviourDataToSave behaviour;
    KeyValuePairDataToSave pairs;

    // Sets some fields and leaves others alone on purpose, so the expected bytes cover both
    // assigned and default values. Changing a value here means changing the matching literal in
    // the byte test.
    FixtureSaves() {
        user.isNewUser = false;
        user.level = 3;
        user._missionlevel = 12;
        // The largest 32-bit int, to show that it is written in full.
        user._coin = 2147483647;
        user._pearl = 5;
        user.newmembertime = 638712345678901234;
        user.playingTime = 305;
        user.bgmOn = false;

        // The constructor takes its arguments in another order than the JSON shows: area, x, y,
        // the heal flag and the heal amount come first, and the two flags written as isdisabled
        // and isdummy come last. The second cell turns each flag round, so a swap between the heal
        // flag and the last two would show.
        camp.listCells.emplace_back(0, 4, 5, false, 0, true, true);
        camp.listCells.emplace_back(7, -1, 41, true, 30, false, false);
        camp.listCells.back().intCurrentHeal = 12;
        camp.listCells.back().isMissionCell = true;
        camp._listMissionData.emplace_back(12, 2, 1000, 4);
        camp._listUserUnlockAreas.push_back({3});
        // 2147483648 does not fit an int, so the smallest int is built from two values that do.
        camp._listUserUnlockAreas.push_back({-2147483647 - 1});

        CampObjectData chest;
        chest.uid = 0;
        chest.objectID = 1310101;
        chest.x = 4;
        chest.y = 5;
        chest.locked = true;
        chest.chargeData.chargedItems = {-1};
        chest.spawnData.remainSpawnCount = CampObjectData::SPAWN_COUNT_NOT_SET;
        objects.listObjects.push_back(chest);
        CampObjectData house;
        house.uid = 2;
        house.objectID = 1500103;
        house.x = 34;
        house.y = 41;
        house.harvestData.remainHarvestCount = 9;
        // The braces fill chargedItems, remainChargeableCount and chargeStarTime in that order.
        house.chargeData = {{1100101, 1100102}, 3, 638712345678901234};
        house.consumeData.remainConsumeCount = 1;
        house.questData = {1001, 4};
        objects.listObjects.push_back(house);

        CampDragonData sleeping;
        sleeping.uid = 1;
        sleeping.creatureID = 2500101;
        sleeping._stamina = 40;
        // These ticks are held as a string and so appear in quotes, unlike chargeStarTime, which
        // is written as a bare number.
        sleeping.awakeTimeInTicks = "638712345678901234";
        sleeping.houseUID = 2;
        sleeping.sleepDistrubed = 95;
        creatures.listCreatures.push_back(sleeping);
        // Only the two ids are set, which shows the defaults of a creature: empty awake time,
        // house 0 and sleepDistrubed -1.
        CampDragonData awake;
        awake.uid = 2;
        awake.creatureID = 2500105;
        creatures.listCreatures.push_back(awake);

        discover.listDiscovered = {1100101, 2500105, 0, -1};

        behaviour.seqCreature = 2;
        behaviour.seqHouse = 1;
        behaviour.questCycleIndex = 1;
        // Quest type 3 has no progress entries and must still be written, with an empty
        // listProgress.
        behaviour.listQuestTypeProgress = {{1, {{1001, 2}, {1002, 5}}}, {3, {}}};
        behaviour.chestIsland.activated = true;
        behaviour.chestIsland.chestCycleIndex = 2;
        behaviour.chestIsland.reqMana = 50;
        behaviour.chestIsland.earnedMana = 7;

        pairs.listKeyValues = {{"eggboughtcountEgg1", "2"},
                               {"TUTORIAL_1", "99"},
                               {"quote\" back\\ slash/ tab\t line\n nul", std::string("\x01\x1f\x7f", 3)},
                               {"Drache \xc3\xbc \xe2\x82\xac \xf0\x9f\x90\x89", ""}};
    }
};

// The bytes of each file for the fixture state, as the game has always written them: a change in how the
// text is made must not change one byte, and what is written must load again.
class SavedBytesTest : public DataFixture {};

// Runs in stages that depend on each other: write every file, let DataManager load them, compare
// its records, then save all and compare the files again.
TEST_F(SavedBytesTest, EachFileIsWrittenWithItsKnownBytesAndLoadsBack) {
    FixtureSaves saves;
    struct Row {
        BaseDataContainer* record;
        std::string bytes;
    };
    // The order of these rows must match the list of loaded records further down, because the two
    // are compared by index. Raw literals keep backslashes as they stand, so real bytes such as
    // 0x7f sit in ordinary literals between them.
    const std::vector<Row> rows = {
        {&saves.user,
         R"({"isNewUser":false,"level":3,"_missionlevel":12,"_coin":2147483647,"_pearl":5,"_diamond":0,)"
         R"("newmembertime":638712345678901234,"playingTime":305,"bgmOn":false,"sfxOn":true})"},
        {&saves.camp,
         R"({"listCells":[{"areaid":0,"x":4,"y":5,"isdisabled":true,"isdummy":true,"isRequiredHeal":false,)"
         R"("intRequiredHeal":0,"intCurrentHeal":0,"isMissionCell":false},{"areaid":7,"x":-1,"y":41,)"
         R"("isdisabled":false,"isdummy":false,"isRequiredHeal":true,"intRequiredHeal":30,"intCurrentHeal":12,)"
         R"("isMissionCell":true}],"_listMissionData":[{"uid":12,"type":2,"goalType":1000,"goalLevel":4}],)"
         R"("_listUserUnlockAreas":[{"areaid":3},{"areaid":-2147483648}]})"},
        {&saves.objects,
         R"({"listObjects":[{"uid":0,"objectID":1310101,"x":4,"y":5,"locked":true,)"
         R"("harvestData":{"remainHarvestCount":0},)"
         R"("chargeData":{"chargedItems":[-1],"remainChargeableCount":0,"chargeStarTime":0},)"
         R"("spawnData":{"remainSpawnCount":-2147483648},"consumeData":{"remainConsumeCount":0},)"
         R"("questData":{"qid":0,"progress":0}},{"uid":2,"objectID":1500103,"x":34,"y":41,"locked":false,)"
         R"("harvestData":{"remainHarvestCount":9},"chargeData":{"chargedItems":[1100101,1100102],)"
         R"("remainChargeableCount":3,"chargeStarTime":638712345678901234},"spawnData":{"remainSpawnCount":0},)"
         R"("consumeData":{"remainConsumeCount":1},"questData":{"qid":1001,"progress":4}}]})"},
        {&saves.creatures,
         R"({"listCreatures":[{"uid":1,"creatureID":2500101,"_stamina":40,"awakeTimeInTicks":"638712345678901234",)"
         R"("houseUID":2,"sleepDistrubed":95},{"uid":2,"creatureID":2500105,"_stamina":0,"awakeTimeInTicks":"",)"
         R"("houseUID":0,"sleepDistrubed":-1}]})"},
        {&saves.discover, R"({"listDiscovered":[1100101,2500105,0,-1]})"},
        {&saves.behaviour,
         R"({"seqCreature":2,"seqHouse":1,"heavledLandCount":0,"questCycleIndex":1,"listQuestTypeProgress":[)"
         R"({"questType":1,"listProgress":[{"targetID":1001,"questLevel":2},{"targetID":1002,"questLevel":5}]},)"
         R"({"questType":3,"listProgress":[]}],"chestIsland":{"activated":true,"chestCycleIndex":2,)"
         R"("currentManaReqSequence":1,"currentChestID":0,"reqMana":50,"earnedMana":7,)"
         R"("dtLastEarnedTime":-9223372036854775808}})"},
        {&saves.pairs,
         R"({"listKeyValues":[{"key":"eggboughtcountEgg1","value":"2"},{"key":"TUTORIAL_1","value":"99"},)"
         R"({"key":"quote\" back\\ slash/ tab\t line\n nul","value":"\u0001\u001f)"
         "\x7f"
         R"("},{"key":"Drache )"
         "\xc3\xbc \xe2\x82\xac \xf0\x9f\x90\x89"
         R"(","value":""}]})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record->fileName);
        EXPECT_EQ(row.record->ToJsonText(), row.bytes);
        // An assertion, since the loading stage needs all the files on disk.
        ASSERT_TRUE(row.record->SaveToFile());
        EXPECT_EQ(ReadPersistent(row.record->fileName), row.bytes);
    }

    // Must come after the loop above, so that the manager finds the saved files when it loads.
    DataManager::Instance()->Initialize();
    ASSERT_TRUE(DataManager::Instance()->IsReady());
    const std::vector<BaseDataContainer*> loaded = {
        DataManager::UserData(),        DataManager::CampData(),     DataManager::ObjectData(),
        DataManager::CreatureData(),    DataManager::DiscoverData(), DataManager::UserBehaviourData(),
        DataManager::KeyValuePairData()};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(loaded[i]->ToJsonText(), rows[i].bytes) << rows[i].record->fileName;
    ASSERT_TRUE(DataManager::Instance()->SaveAll());
    for (const Row& row : rows)
        EXPECT_EQ(ReadPersistent(row.record->fileName), row.bytes) << row.record->fileName;
}

}  // namespace

// A position that is not a whole number (or not a number, or past an int) is no position at all, so the
// board puts the object in a bubble instead of on column or row 0.
TEST(SaveRecordsTest, ObjectPositionThatIsNoWholeNumberIsNoPosition) {
    // x and y are pieces of JSON pasted into the text as they are, which lets a case hold a quoted
    // string or null as well as a number.
    struct Case {
        const char* x;
        const char* y;
        int wantX;
        int wantY;
    };
    // One bad coordinate discards both: x 3.5 with y 9 gives NO_POSITION twice. 4294967296 is
    // 2^32, which would become 0 if cut to 32 bits, and 3.0 is refused although its value is
    // whole.
    const Case cases[] = {
        {"7", "9", 7, 9},
        {"3.5", "9", CampObjectData::NO_POSITION, CampObjectData::NO_POSITION},
        {"7", "-0.25", CampObjectData::NO_POSITION, CampObjectData::NO_POSITION},
        {"\"3\"", "9", CampObjectData::NO_POSITION, CampObjectData::NO_POSITION},
        {"4294967296", "9", CampObjectData::NO_POSITION, CampObjectData::NO_POSITION},
        {"null", "9", CampObjectData::NO_POSITION, CampObjectData::NO_POSITION},
        {"3.0", "9", CampObjectData::NO_POSITION, CampObjectData::NO_POSITION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("x ") + c.x + ", y " + c.y);
        CampObjectDataContainer objects;
        engine::LogCapture capture;
        ASSERT_TRUE(CampObjectDataContainer::FromJsonText(
            std::string(R"({"listObjects":[{"uid":4,"objectID":1500101,"x":)") + c.x + R"(,"y":)" + c.y +
                "}]}",
            objects));
        ASSERT_EQ(objects.listObjects.size(), 1u);
        EXPECT_EQ(objects.listObjects.front().x, c.wantX);
        EXPECT_EQ(objects.listObjects.front().y, c.wantY);
        // Only the position is given up; the object itself and its uid are still read.
        EXPECT_EQ(objects.listObjects.front().uid, 4);
    }
    // A record without a position keeps the default one, as before.
    CampObjectDataContainer bare;
    // An absent key is not the same as null: with no x in the record the default 0 stays, whereas
    // the null case above gives NO_POSITION.
    ASSERT_TRUE(
        CampObjectDataContainer::FromJsonText(R"({"listObjects":[{"uid":4,"objectID":1500101}]})", bare));
    EXPECT_EQ(bare.listObjects.front().x, 0);
}
