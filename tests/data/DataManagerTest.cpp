/*
 * Takes the save data and the design document through whole runs: first start, packaged start,
 * pause, frame end, quit, damage, reset and the first-play check. A typical test plants files,
 * calls Load, changes data through the static accessors, drives the world and then reads the files
 * back. The accessors are of use only between Load and the quit, after which they return null.
 * Reload destroys the managers first, so whatever it finds came from disk. Tests that count writes
 * read them from the log, so their capture must be open before the write happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CountingNewUserListener.h"
#include "DataTestSupport.h"
#include "data/DataServices.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/PlayerPrefsManager.h"

namespace {

// The base names of the save files; the backup and the set-aside copy add ".bak" and ".corrupt-1"
// to them. Tests that expect seven writes rely on this list being complete.
const char* const kSaveNames[] = {"userdata", "campdata",      "campobj",     "campcreature",
                                  "discover", "userbehaviour", "keyvaluepair"};

class DataManagerTest : public DataFixture {
  protected:
    // Loading is finished when Initialize returns, so tests read the data at once without stepping
    // the world.
    DataManager& Load() {
        DataManager& manager = *DataManager::Instance();
        manager.Initialize();
        return manager;
    }
    // A new run: the managers forget everything and load again.
    DataManager& Reload() {
        // Destroys the manager's object, so a reference from an earlier Load must not be used
        // afterwards. The files stay as they are.
        ResetManagers();
        return Load();
    }
};

TEST_F(DataManagerTest, NoFilesGiveAFreshPlayer) {
    RawDataContainer raw;
    Raw_LandData disabled;
    disabled.coordX = 1;
    disabled.areaSeq = 9999;
    raw.listLand = {disabled};
    // The catalogue must be filled before Load, because a missing campdata is set up during the
    // load. With this one land row, one cell is expected below.
    GameDataManager::Instance().Init(raw);
    engine::LogCapture capture;
    DataManager& manager = Load();
    EXPECT_TRUE(manager.IsReady());
    // 127 has the seven lowest bits set, as many as there are saves.
    EXPECT_EQ(manager.GetReadyFlag(), 127);
    BasicUserDataContainer& user = *DataManager::UserData();
    EXPECT_EQ(user.coin(), 70);
    EXPECT_FALSE(user.isNewUser);
    // The new-user set-up has already run inside Load: it cleared the flag and stamped the time.
    EXPECT_GT(user.newmembertime, 0);
    EXPECT_EQ(DataManager::CampData()->listCells.size(), 1u);
    EXPECT_TRUE(DataManager::ObjectData()->listObjects.empty());
    EXPECT_TRUE(DataManager::DiscoverData()->listDiscovered.empty());
    // Matched exactly as logged, down to the two spaces at the end.
    EXPECT_TRUE(capture.Contains("데이터 없어서 초기화  "));
    // Loading alone writes nothing, even when every save was made from defaults.
    for (const char* name : kSaveNames)
        EXPECT_FALSE(engine::AtomicFile::Exists(PersistentFile(name))) << name;
}

TEST_F(DataManagerTest, PackagedStartingCopiesAreRead) {
    // 120 differs from the 70 a player gets without files, so it shows that this copy was read.
    WritePackaged("userdata", R"({"isNewUser":true,"_coin":120})");
    WritePackaged("campdata", R"({"listCells":[]})");
    WritePackaged("campobj", R"({"listObjects":[{"objectID":1100101,"x":2,"y":3}]})");
    WritePackaged("campcreature",
                  R"({"listCreatures":[{"uid":1,"creatureID":2500101,"awakeTimeInTicks":""}]})");
    WritePackaged("discover", R"({"listDiscovered":[1100101]})");
    WritePackaged("userbehaviour", R"({"seqCreature":1})");
    WritePackaged("keyvaluepair", R"({"listKeyValues":[{"key":"eggboughtcountEgg1","value":"0"}]})");
    DataManager& manager = Load();
    ASSERT_TRUE(manager.IsReady());
    EXPECT_EQ(DataManager::UserData()->coin(), 120);
    EXPECT_FALSE(DataManager::UserData()->isNewUser);  // the new-user set-up ran
    EXPECT_GT(DataManager::UserData()->newmembertime, 0);
    EXPECT_TRUE(DataManager::CampData()->listCells.empty());  // a parsed campdata is never seeded
    EXPECT_EQ(DataManager::ObjectData()->listObjects.front().y, 3);
    // The field is absent from the text above, so this is its default and not a parsed value.
    EXPECT_EQ(DataManager::CreatureData()->listCreatures.front().sleepDistrubed, -1);
    EXPECT_EQ(DataManager::DiscoverData()->listDiscovered, (std::vector<int>{1100101}));
    EXPECT_EQ(DataManager::UserBehaviourData()->seqCreature, 1);
    // A changed pre-filled entry is written at the end of the frame.
    DataManager::KeyValuePairData()->SetValue("eggboughtcountEgg1", "1");
    // SetValue only marks the save as changed; the write waits for the step below.
    EXPECT_FALSE(engine::AtomicFile::Exists(PersistentFile("keyvaluepair")));
    world().Step(1.0 / 60);
    EXPECT_TRUE(engine::AtomicFile::Exists(PersistentFile("keyvaluepair")));
}

TEST_F(DataManagerTest, SaveAllWritesTheSevenFilesWhole) {
    Load();
    DataManager::UserData()->EarnCoin(5);
    // Going into the pause is what saves; the test makes no call to SaveAll itself.
    world().SetPaused(true);
    world().SetPaused(false);
    EXPECT_NE(ReadPersistent("userdata"), "");
    for (const char* name : kSaveNames) {
        std::string text = ReadPersistent(name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.front(), '{');
        // The search covers the whole text, so the files must be compact, without a space or line
        // break anywhere.
        EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << name;
    }
    // Searching backwards from position 0 can match only at the start, so this pins the first
    // fields and their order. The coins are the starting 70 plus 5.
    EXPECT_EQ(
        ReadPersistent("userdata").rfind(R"({"isNewUser":false,"level":1,"_missionlevel":0,"_coin":75,)", 0),
        0u);
    // The smallest 64-bit signed number, which must be written with all its digits.
    EXPECT_NE(ReadPersistent("userbehaviour").find(R"("dtLastEarnedTime":-9223372036854775808)"),
              std::string::npos);

    // The quit writes what changed since the pause, whole, keeping the paused copy as the backup.
    DataManager::UserData()->EarnCoin(1);
    world().Quit();
    EXPECT_EQ(DataManager::Instance(), nullptr);
    EXPECT_EQ(DataManager::UserData(), nullptr);
    // Only userdata changed after the pause, so only it was written a second time and had an
    // earlier copy to keep. The first write of a file leaves no backup.
    for (const char* name : kSaveNames)
        EXPECT_EQ(engine::AtomicFile::Exists(PersistentFile(std::string(name) + ".bak")),
                  std::string(name) == "userdata")
            << name;

    Reload();
    // 70 at the start, 5 before the pause and 1 before the quit.
    EXPECT_EQ(DataManager::UserData()->coin(), 76);
}

// Files written, by the "SaveToFile" line each write logs.
std::vector<std::string> Written(const engine::LogCapture& log) {
    std::vector<std::string> names;
    for (const auto& line : log.Lines())
        if (line.text.rfind("SaveToFile : ", 0) == 0) names.push_back(line.text.substr(13));
    return names;
}

TEST_F(DataManagerTest, AQuitRightAfterAPauseWritesOnlyWhatChangedSince) {
    struct Case {
        const char* what;
        // Runs after the pause has saved and before the quit.
        std::function<void()> between;
        // Must be listed in alphabetical order, because the names found are sorted before the
        // comparison.
        std::vector<std::string> atQuit;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {}},
        {"the coins changed", [] { DataManager::UserData()->SetCoin(5); }, {"userdata"}},
        {"a quest rose and an object moved",
         [] {
             DataManager::UserBehaviourData()->UpdateQuestProgressLevel(QuestType::MERGE, 1001, 2);
             DataManager::ObjectData()->Add(CampObjectData());
         },
         {"campobj", "userbehaviour"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The quit ends the world, so each case builds a new one by hand. The calls stay paired:
        // the framework's own SetUp is undone by the first TearDown here, and its final TearDown
        // undoes the last SetUp.
        TearDown();
        SetUp();
        Load();
        engine::LogCapture log;
        world().SetPaused(true);
        // The pause writes all seven saves, changed or not. Only the quit picks out the changed
        // ones.
        EXPECT_EQ(Written(log).size(), 7u);
        // Drops the lines of the pause, so that the next count holds only the writes of the quit.
        log.Clear();
        c.between();
        world().Quit();
        std::vector<std::string> atQuit = Written(log);
        std::sort(atQuit.begin(), atQuit.end());
        EXPECT_EQ(atQuit, c.atQuit);
    }
}

TEST_F(DataManagerTest, ChangesMarkedInAFrameAreWrittenOnceAtItsEnd) {
    Load();
    engine::LogCapture log;
    // 36 changes to one save must lead to a single write, or a busy frame would write the same
    // file over and over.
    for (int level = 1; level <= 36; ++level)
        DataManager::UserBehaviourData()->UpdateQuestProgressLevel(QuestType::MERGE, 1000 + level, level);
    DataManager::KeyValuePairData()->SetValue("a", "1");
    DataManager::KeyValuePairData()->SetValue("a", "2");
    EXPECT_TRUE(Written(log).empty());
    world().Step(1.0 / 60);
    // Compared without sorting, so the order of the writes counts here too.
    EXPECT_EQ(Written(log), (std::vector<std::string>{"userbehaviour", "keyvaluepair"}));
    log.Clear();
    // Writing clears the marks, so a frame without changes touches no file.
    world().Step(1.0 / 60);
    EXPECT_TRUE(Written(log).empty());
    // The last of the 36 changes, target 1000 + 36, which shows that the write came after all of
    // them.
    EXPECT_NE(ReadPersistent("userbehaviour").find(R"({"targetID":1036,"questLevel":36})"),
              std::string::npos);
}

TEST_F(DataManagerTest, GarbageStillReachesReadyAndIsKeptAside) {
    for (const char* name : kSaveNames)
        WritePersistent(name, "{garbage");
    engine::LogCapture capture;
    DataManager& manager = Load();
    EXPECT_TRUE(manager.IsReady());
    // There is neither a backup nor a packaged copy, so the player starts with the default 70.
    EXPECT_EQ(DataManager::UserData()->coin(), 70);
    EXPECT_TRUE(capture.Contains("save \"campobj\" is damaged"));
    for (const char* name : kSaveNames) {
        // The damaged file was moved away and loading writes no replacement, so the main name
        // stays free until the next save.
        EXPECT_FALSE(engine::AtomicFile::Exists(PersistentFile(name))) << name;
        EXPECT_TRUE(engine::AtomicFile::Exists(PersistentFile(std::string(name) + ".corrupt-1"))) << name;
    }
}

TEST_F(DataManagerTest, DamagedMainCopyFallsBackToTheBackup) {
    Load();
    DataManager::UserData()->EarnCoin(30);
    DataManager::DiscoverData()->AddNewDiscovered(1100101);
    // The first save creates the main copies; the second turns them into backups, which the loop
    // below relies on.
    ASSERT_TRUE(DataManager::Instance()->SaveAll());
    ASSERT_TRUE(DataManager::Instance()->SaveAll());  // the backups now hold the same progress
    const std::string good = ReadPersistent("userdata");
    const std::string goodDiscover = ReadPersistent("discover");

    // A save cut at any length never costs the progress, and the backup stays whole.
    for (size_t length = 0; length < good.size(); length += 7) {
        // A cut text lacks at least its closing brace, so it never parses. Length 0 covers an
        // empty file.
        WritePersistent("userdata", good.substr(0, length));
        // The remainder is always below the full length, so this text is cut as well, however long
        // the other one is. With 28 characters, for example, length 35 would leave 7.
        WritePersistent("discover", goodDiscover.substr(0, length % goodDiscover.size()));
        Reload();
        ASSERT_TRUE(DataManager::Instance()->IsReady());
        // The starting 70 plus the 30 earned above.
        EXPECT_EQ(DataManager::UserData()->coin(), 100) << length;
        EXPECT_EQ(DataManager::DiscoverData()->listDiscovered, (std::vector<int>{1100101})) << length;
        std::string backup;
        ASSERT_TRUE(engine::AtomicFile::Read(PersistentFile("userdata.bak"), backup));
        EXPECT_EQ(backup, good);
        // Saves over the damaged main copy. The check of the backup in the next round then shows
        // that the damaged text did not take its place.
        ASSERT_TRUE(DataManager::Instance()->SaveAll());
    }
    // After all rounds the file equals the first one byte for byte, so loading and saving again
    // alters nothing.
    EXPECT_EQ(ReadPersistent("userdata"), good);
}

TEST_F(DataManagerTest, MainCopyMissingAfterACrashReadsTheBackup) {
    // Only the backup exists, the state left when a run stops after moving the old copy away and
    // before the new one is in place.
    WritePersistent("campobj.bak", R"({"listObjects":[{"objectID":7}]})");
    Load();
    ASSERT_EQ(DataManager::ObjectData()->listObjects.size(), 1u);
    EXPECT_EQ(DataManager::ObjectData()->listObjects.front().objectID, 7);
}

TEST_F(DataManagerTest, ResetAllWritesTheNewUserState) {
    Load();
    DataManager::UserData()->EarnCoin(100);
    DataManager::ObjectData()->Add(CampObjectData());
    int resets = 0;
    // The listener keeps a reference to the local counter, so it must be taken out again before
    // this test returns.
    DataServices::SetNewUser(std::make_unique<CountingNewUserListener>(resets));
    DataManager::Instance()->ResetAll();
    DataServices::SetNewUser(nullptr);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(DataManager::IsFirstPlayUser);
    EXPECT_EQ(DataManager::UserData()->coin(), 70);
    // Unlike after Load, the flag is still set: the reset stops before the new-user set-up.
    EXPECT_TRUE(DataManager::UserData()->isNewUser);
    // No frame is stepped in between, so the reset itself must have written the file.
    EXPECT_EQ(ReadPersistent("campobj"), R"({"listObjects":[]})");
}

TEST_F(DataManagerTest, FirstPlayIsMarkedOnce) {
    DataManager::checkFirstPlayUser();
    EXPECT_TRUE(DataManager::IsFirstPlayUser);
    // Cleared by hand so that a second marking would show. The first call left its key in the
    // preferences, so the second must leave the flag alone.
    DataManager::IsFirstPlayUser = false;
    DataManager::checkFirstPlayUser();
    EXPECT_FALSE(DataManager::IsFirstPlayUser);
}

TEST_F(DataManagerTest, WithoutThePreferencesTheSavesSayWhetherThisIsAFirstPlay) {
    struct Case {
        const char* what;
        const char* main;    // "userdata" as saved; null for none
        const char* backup;  // "userdata.bak"; null for none
        bool firstPlay;
    };
    // Only a literal false in "isNewUser", in the main copy or else in the backup, proves an
    // earlier play. A missing flag or a 0 does not count as false, so the player is treated as
    // new.
    const Case cases[] = {
        {"no saves at all", nullptr, nullptr, true},
        {"saves of a player who has played", R"({"isNewUser":false,"_coin":12})", nullptr, false},
        {"a backup of a player who has played", "{damaged", R"({"isNewUser":false})", false},
        {"saves before the new-user set-up", R"({"isNewUser":true})", nullptr, true},
        {"saves that do not say", R"({"_coin":12})", nullptr, true},
        {"a number where the flag belongs", R"({"isNewUser":0})", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(PersistentFile("userdata"));
        std::filesystem::remove(PersistentFile("userdata.bak"));
        // Removes the key left by the previous case, so the answer has to come from the save
        // files.
        engine::Preferences::Instance().DeleteAll();
        if (c.main) WritePersistent("userdata", c.main);
        if (c.backup) WritePersistent("userdata.bak", c.backup);
        DataManager::IsFirstPlayUser = false;
        DataManager::checkFirstPlayUser();
        EXPECT_EQ(DataManager::IsFirstPlayUser, c.firstPlay);
        // The key is stored whichever way the answer went, so later runs need not look at the
        // saves.
        EXPECT_TRUE(PlayerPrefsManager::HasKey(DataManager::KEY_FIRSTPLAY_VERIFIER));
    }
}

TEST_F(DataManagerTest, DesignDocumentPrefersTheCacheAndSurvivesDamage) {
    WritePackaged("rawdata", R"({"listStringTable":[{"id":1,"English":"packaged","Korean":""}]})");
    const std::string cached =
        R"({"listStringTable":[{"id":1,"English":"cached","Korean":""}],"listLand":[]})";
    struct Row {
        std::string cache;
        bool writeCache;
        const char* text;
    };
    // A good cache wins; an empty cache file and a missing one both lead to the packaged copy.
    const Row rows[] = {{cached, true, "cached"}, {"", true, "packaged"}, {"", false, "packaged"}};
    for (const Row& row : rows) {
        std::filesystem::remove(PersistentFile("rawdata"));
        if (row.writeCache) WritePersistent("rawdata", row.cache);
        // Destroys the manager, so that the next Initialize reads the files anew instead of
        // keeping the earlier document.
        ForgetRawData();
        RawDataManager::Instance()->Initialize();
        ASSERT_TRUE(RawDataManager::Instance()->IsReady());
        ASSERT_EQ(RawDataManager::Instance()->RawData()->listStringTable.size(), 1u);
        EXPECT_EQ(RawDataManager::Instance()->RawData()->listStringTable[0].English, row.text);
    }
    // Cut at any length: never a crash, always ready, the packaged copy when the cache does not parse.
    for (size_t length = 1; length < cached.size(); length += 5) {
        // Starts at 1, as the empty file is covered by the table above. Each cut loses the closing
        // brace, so none of the texts parses.
        WritePersistent("rawdata", cached.substr(0, length));
        ForgetRawData();
        RawDataManager::Instance()->Initialize();
        ASSERT_TRUE(RawDataManager::Instance()->IsReady());
        EXPECT_EQ(RawDataManager::Instance()->RawData()->listStringTable.at(0).English, "packaged") << length;
    }
}

// With neither a cached nor a packaged document, the manager must still become ready, or whatever
// waits for it would never go on.
TEST_F(DataManagerTest, MissingDesignDocumentGivesAnEmptyOneAndReady) {
    engine::LogCapture capture;
    RawDataManager::Instance()->Initialize();
    EXPECT_TRUE(RawDataManager::Instance()->IsReady());
    EXPECT_TRUE(RawDataManager::Instance()->RawData()->listObjGeneral.empty());
    EXPECT_TRUE(capture.Contains("[RawData] Embeded"));
    EXPECT_TRUE(capture.Contains("RawData Ready!!"));
}

}  // namespace
