/*
 * Checks how a merge record left on disk is settled when the saves load. Each case lays down the
 * object and creature saves and then the record, and DataManager's Initialize() does the settling.
 * The counts in the loaded containers then tell whether the eggs or the dragons were kept. A
 * record that is damaged or contradicts the saves must change neither list.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "data/DataTestSupport.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/EggMergeJournal.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {

constexpr int kEgg = 1500101;

class EggMergeJournalTest : public DataFixture {
  protected:
    // "campobj": the three eggs of the merge (or none of them), a fourth egg elsewhere and a house.
    void SaveObjects(bool eggsStill) {
        // The egg at (2, 2) has the same ID as the merged ones but is not in the record, so
        // removing eggs by ID alone would show in the count.
        std::string list = R"({"objectID":1100001,"x":18,"y":16},{"objectID":1500101,"x":2,"y":2})";
        if (eggsStill)
            for (int x : {16, 17, 19})
                list += fmt::format(R"(,{{"objectID":{},"x":{},"y":14}})", kEgg, x);
        WritePersistent("campobj", "{\"listObjects\":[" + list + "]}");
    }
    void SaveCreatures(const std::string& uids) {
        std::string list;
        // A char is formatted as the digit itself, so "78" gives uids 7 and 8, and an empty string
        // gives an empty list.
        for (char uid : uids)
            list += fmt::format(R"({}{{"uid":{},"creatureID":2500101}})", list.empty() ? "" : ",", uid);
        WritePersistent("campcreature", "{\"listCreatures\":[" + list + "]}");
    }
    static EggMergeJournal::Entry Merge(std::vector<int> uids) {
        EggMergeJournal::Entry e;
        e.creatureUIDs = std::move(uids);
        // These cells must match the ones in SaveObjects(), or the record would name eggs that the
        // save does not hold.
        for (int x : {16, 17, 19})
            e.eggs.push_back({kEgg, x, 14});
        return e;
    }
    static int Count(int objectID) {
        int n = 0;
        for (const CampObjectData& o : DataManager::ObjectData()->listObjects)
            n += o.objectID == objectID;
        return n;
    }
};

TEST_F(EggMergeJournalTest, AMergeStoppedAtAnyWriteEndsWithTheEggsOrTheDragonsNeverBoth) {
    struct Case {
        const char* what;
        const char* savedUids;  // one digit per creature in "campcreature"
        bool eggsStill;
        std::vector<int> recordUids;
        int eggsAfter;  // of the three
        int creaturesAfter;
    };
    // The saved creatures decide the outcome. With none of the recorded uids saved, the eggs stay;
    // with all of them saved, the eggs go. In the second row uid 7 is there beside all three eggs,
    // so four eggs drop to the one elsewhere.
    const Case cases[] = {
        {"before the dragons were written", "", true, {7}, 3, 0},
        {"between the dragons and the eggs", "7", true, {7}, 0, 1},
        {"two dragons, between the writes", "78", true, {7, 8}, 0, 2},
        {"after both writes", "7", false, {7}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetManagers();
        SaveObjects(c.eggsStill);
        SaveCreatures(c.savedUids);
        ASSERT_TRUE(EggMergeJournal::Write(Merge(c.recordUids)));
        DataManager::Instance()->Initialize();
        EXPECT_FALSE(EggMergeJournal::Exists());
        EXPECT_EQ(Count(kEgg), 1 + c.eggsAfter);  // the egg elsewhere always stays
        EXPECT_EQ(Count(1100001), 1);
        EXPECT_EQ(static_cast<int>(DataManager::CreatureData()->listCreatures.size()), c.creaturesAfter);
        // What was settled is on disk: the next start changes nothing.
        ResetManagers();
        // No record is left to act on, so this load shows what the files hold. Eggs removed only
        // in memory would be back here.
        DataManager::Instance()->Initialize();
        EXPECT_EQ(Count(kEgg), 1 + c.eggsAfter);
    }
}

TEST_F(EggMergeJournalTest, ADamagedRecordIsSetAsideAndChangesNothing) {
    const char* records[] = {
        "not json",
        R"({"creatureUIDs":[],"eggs":[{"objectID":1500101,"x":16,"y":14}]})",
        R"({"creatureUIDs":[7],"eggs":[{"objectID":"egg","x":16,"y":14}]})",
        R"({"creatureUIDs":[7,8,9],"eggs":[{"objectID":1500101,"x":16,"y":14}]})",
        // Only one of its two dragons saved: no single write leaves that.
        R"({"creatureUIDs":[7,8],"eggs":[{"objectID":1500101,"x":16,"y":14}]})",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        ResetManagers();
        SaveObjects(true);
        // Creature 7 is saved, so a record wrongly accepted would take away the egg at (16, 14)
        // and leave three instead of four.
        SaveCreatures("7");
        WritePersistent("eggmerge", record);
        engine::LogCapture log;
        DataManager::Instance()->Initialize();
        EXPECT_TRUE(log.Contains("the merge record is damaged"));
        // One tagged line means that a bad record is reported once, whichever check refuses it.
        int lines = 0;
        for (const auto& line : log.Lines())
            lines += line.text.find("[EggMergeJournal]") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_FALSE(EggMergeJournal::Exists());
        EXPECT_EQ(Count(kEgg), 4);
    }
}

}  // namespace
