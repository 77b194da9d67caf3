#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"

namespace {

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
    EXPECT_EQ(object.chargeData.chargeStarTime, 638712345678901234);
    EXPECT_EQ(objects.ToJsonText(), text);

    const std::string behaviour =
        R"({"seqCreature":2,"seqHouse":1,"heavledLandCount":0,"questCycleIndex":1,)"
        R"("listQuestTypeProgress":[{"questType":1,"listProgress":[{"targetID":1001,"questLevel":2}]}],)"
        R"("chestIsland":{"activated":true,"chestCycleIndex":2,"currentManaReqSequence":3,"currentChestID":1310101,)"
        R"("reqMana":50,"earnedMana":7,"dtLastEarnedTime":-9223372036854775808}})";
    UserBehaviourDataContainer read;
    ASSERT_TRUE(UserBehaviourDataContainer::FromJsonText(behaviour, read));
    EXPECT_EQ(read.chestIsland.dtLastEarnedTime, INT64_MIN);
    EXPECT_EQ(read.ToJsonText(), behaviour);
}

TEST(SaveRecordsTest, ReadingKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
    BasicUserDataContainer user;
    ASSERT_TRUE(BasicUserDataContainer::FromJsonText(R"({"sfxOn":false,"zzz":[1,2],"_coin":5})", user));
    EXPECT_EQ(user.coin(), 5);
    EXPECT_FALSE(user.sfxOn);
    EXPECT_TRUE(user.isNewUser);
    EXPECT_EQ(user.level, 1);
    EXPECT_EQ(user.ToJsonText().rfind(R"({"isNewUser":true,"level":1,"_missionlevel":0,"_coin":5,)", 0), 0u);
}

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
    for (const char* text : {"", "not json", "[1,2]", R"({"listCells":[)", "null"}) {
        CampUserDataContainer camp;
        EXPECT_FALSE(CampUserDataContainer::FromJsonText(text, camp)) << text;
    }
    CampCreatureDataContainer creatures;
    ASSERT_TRUE(CampCreatureDataContainer::FromJsonText(
        R"({"listCreatures":[{"uid":"x","creatureID":2500101}]})", creatures));
    EXPECT_EQ(creatures.listCreatures.front().uid, 0);  // wrong type: default, logged
    EXPECT_EQ(creatures.listCreatures.front().sleepDistrubed, -1);
    EXPECT_TRUE(capture.Contains("uid"));
}

}  // namespace

// A position that is not a whole number (or not a number, or past an int) is no position at all, so the
// board puts the object in a bubble instead of on column or row 0.
TEST(SaveRecordsTest, ObjectPositionThatIsNoWholeNumberIsNoPosition) {
    struct Case {
        const char* x;
        const char* y;
        int wantX;
        int wantY;
    };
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
        EXPECT_EQ(objects.listObjects.front().uid, 4);
    }
    // A record without a position keeps the default one, as before.
    CampObjectDataContainer bare;
    ASSERT_TRUE(
        CampObjectDataContainer::FromJsonText(R"({"listObjects":[{"uid":4,"objectID":1500101}]})", bare));
    EXPECT_EQ(bare.listObjects.front().x, 0);
}
