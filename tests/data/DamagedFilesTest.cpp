/*
 * Plants damaged files where the saves, the preferences and the design document are read from,
 * loads them, and checks the values, the number of logged problems and what is left on disk. Each
 * of the three parameterised suites has a table of cases and one test body that writes the case's
 * file, opens a log capture, loads and compares. The capture is opened after the planting and
 * before the load, so it holds what the load logs. The last tests load saves that parse well and
 * look at how repeated object uids are handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/tables/RawDataContainer.h"
#include "data/tables/RawDataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;

// Arrays nested far deeper than any file of the game; parsed, dumped or freed recursively they would
// exhaust the stack.
std::string DeepArrays(size_t depth = 50000) {
    // The brackets balance (depth 2 gives [[]]), so the text is well-formed JSON and only its
    // depth is unusual.
    return std::string(depth, '[') + std::string(depth, ']');
}

// Lines at warning level or above that mention `fragment`.
int ProblemLinesNaming(const engine::LogCapture& log, const std::string& fragment) {
    // A line counts once however often it holds the fragment. Callers compare with an exact
    // number, so a problem reported twice fails just as one not reported.
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.level != engine::LogLevel::Info && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// The coins differ from the 70 of the packaged copy, so the loaded amount tells which copy was
// read.
constexpr const char* kGoodUser = R"({"isNewUser":false,"level":3,"_coin":98765,"_pearl":4,"_diamond":2})";

// What a damaged main copy of "userdata" may be; `main` empty with mainIsFolder false means no main copy.
struct SaveCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* what;
    std::string main;
    // When set, a folder is made in place of the file and `main` is not written.
    bool mainIsFolder;
    bool goodBackup;
    int coins;  // after loading
};

class DamagedSaveTest : public DataFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(DamagedSaveTest, KeepsTheCoinsAndTheGoodBackupWithOneLogLine) {
    const SaveCase& c = GetParam();
    // The lowest-ranking source: its 70 coins are expected only where neither the main copy nor
    // the backup gives a usable record.
    WritePackaged("userdata", R"({"isNewUser":true,"_coin":70})");
    // The inner folder keeps the outer one from being empty, so a plain remove or a rename of a
    // file over it would fail.
    if (c.mainIsFolder)
        fs::create_directories(PersistentFile("userdata") + "/inside");
    else if (!c.main.empty())
        WritePersistent("userdata", c.main);
    if (c.goodBackup) WritePersistent("userdata.bak", kGoodUser);

    engine::LogCapture log;
    DataManager& manager = *DataManager::Instance();
    manager.Initialize();
    ASSERT_TRUE(manager.IsReady());
    EXPECT_EQ(DataManager::UserData()->coin(), c.coins);
    // A player without any copy is a normal first start and logs no problem. A backup without a
    // main copy does count as one, so "only_the_backup" expects a line.
    EXPECT_EQ(ProblemLinesNaming(log, "userdata"),
              c.main.empty() && !c.mainIsFolder && !c.goodBackup ? 0 : 1);
    // An upper bound on lines of all levels, so that a damaged file cannot flood the log.
    EXPECT_LE(log.Lines().size(), 40u);

    // The run saves twice; the good backup is never replaced by the damaged copy.
    ASSERT_TRUE(manager.SaveAll());
    // Compared after the first save only. By the second, the main copy is one written by this run
    // and may rightly become the backup.
    if (c.goodBackup) {
        EXPECT_EQ(ReadPersistent("userdata.bak"), kGoodUser);
    }
    ASSERT_TRUE(manager.SaveAll());

    // The next run reads what this one saved.
    ResetManagers();
    // The managers were destroyed, so the coins can come only from the files written above.
    DataManager::Instance()->Initialize();
    EXPECT_EQ(DataManager::UserData()->coin(), c.coins);
}

// The nesting sits inside a known field, so the outer object looks like a user record until its
// coins are read.
const std::string kDeep = std::string(R"({"_coin":)") + DeepArrays() + "}";

// The expected coins name the source: 98765 the backup, 70 the packaged copy, anything else the
// damaged main copy itself. An empty record counts as damage here, since it would otherwise load
// as a player without progress. 4294967296 is 2^32, which would turn into 0 if cut to 32 bits.
// With no backup, a record with one bad field still gives its 4321 coins, and negative coins are
// read as 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSaveTest,
    ::testing::Values(
        SaveCase{"deep_nesting", kDeep, false, true, 98765},
        SaveCase{"deep_nesting_no_backup", DeepArrays(), false, false, 70},
        SaveCase{"empty_record", "{}", false, true, 98765},
        SaveCase{"empty_record_no_backup", "{}", false, false, 70},
        SaveCase{"coin_as_text", R"({"isNewUser":false,"_coin":"98765"})", false, true, 98765},
        SaveCase{"coin_with_fraction", R"({"isNewUser":false,"_coin":98765.5})", false, true, 98765},
        SaveCase{"coin_of_30_digits", R"({"isNewUser":false,"_coin":123456789012345678901234567890})", false,
                 true, 98765},
        SaveCase{"coin_past_int", R"({"isNewUser":false,"_coin":4294967296})", false, true, 98765},
        // Without a backup, the damaged copy still holds the player's data.
        SaveCase{"bad_field_no_backup", R"({"isNewUser":false,"level":"3","_coin":4321})", false, false,
                 4321},
        SaveCase{"negative_coins", R"({"isNewUser":false,"_coin":-5})", false, false, 0},
        SaveCase{"both_copies_missing", "", false, false, 70},
        SaveCase{"only_the_backup", "", false, true, 98765},
        SaveCase{"folder_in_place", "", true, true, 98765},
        SaveCase{"not_json", "\x01\x02 not json", false, true, 98765}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.what); });

// The copy with fewer bad fields wins. An unreadable element becomes 0 and keeps its place, so the
// main copy gives 1, 0, 3, where the backup would have given 0, 0, 9.
TEST_F(DataFixture, BothCopiesDamagedTheBetterOneIsRead) {
    // Main: one bad field; backup: two. The main copy is read and kept aside as it was.
    WritePersistent("discover", R"({"listDiscovered":[1,"x",3]})");
    WritePersistent("discover.bak", R"({"listDiscovered":["a","b",9]})");
    engine::LogCapture log;
    DataManager::Instance()->Initialize();
    EXPECT_EQ(DataManager::DiscoverData()->listDiscovered, (std::vector<int>{1, 0, 3}));
    // The quotes are part of the fragment, so a line that merely names a file such as discover.bak
    // is not counted.
    EXPECT_EQ(ProblemLinesNaming(log, "\"discover\""), 1);
    EXPECT_EQ(ReadPersistent("discover.corrupt-1"), R"({"listDiscovered":[1,"x",3]})");
}

// Preferences have no backup: the damaged file is kept aside and what could be read is kept.
struct PreferencesCase {
    const char* what;
    std::string text;
    bool mainIsFolder;
    // The test also passes -1 as the default to GetInt, so -1 means that "a" was not found.
    int keptValue;  // of "a"; -1 when the store starts empty
    // Decides both the expected log line and the expected ".corrupt-1" file, as the two go
    // together.
    bool setAside;
};

class DamagedPreferencesTest : public framework_testing::FrameworkFixture,
                               public ::testing::WithParamInterface<PreferencesCase> {};

TEST_P(DamagedPreferencesTest, NoCrashOneLogLineAndTheFileKept) {
    const PreferencesCase& c = GetParam();
    const std::string path = (persistentDir() / "preferences.json").string();
    if (c.mainIsFolder)
        fs::create_directories(path + "/inside");
    else
        ASSERT_TRUE(engine::AtomicFile::Write(path, c.text));
    engine::LogCapture log;
    engine::Preferences prefs(path);
    EXPECT_EQ(prefs.GetInt("a", -1), c.keptValue);
    EXPECT_EQ(ProblemLinesNaming(log, "preferences.json"), c.setAside ? 1 : 0);
    EXPECT_EQ(fs::exists(path + ".corrupt-1"), c.setAside);
    // The store must stay usable after the damage: a new value is saved to the same path, even
    // where a folder stood, and read by a second store.
    prefs.SetInt("b", 2);
    EXPECT_TRUE(prefs.Save());
    engine::Preferences again(path);
    EXPECT_EQ(again.GetInt("b"), 2);
    EXPECT_EQ(again.GetInt("a", -1), c.keptValue);
}

// Unlike a save, an empty object is a valid store and is not set aside. One bad entry has the file
// set aside, yet its good neighbour "a" keeps its 7.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedPreferencesTest,
    ::testing::Values(
        PreferencesCase{"deep_nesting", DeepArrays(), false, -1, true},
        PreferencesCase{"deep_nesting_in_an_entry", R"({"a":{"type":"int","value":)" + DeepArrays() + "}}",
                        false, -1, true},
        PreferencesCase{"empty_object", "{}", false, -1, false},
        PreferencesCase{"wrong_typed_entry",
                        R"({"a":{"type":"int","value":7},"c":{"type":"int","value":"7"}})", false, 7, true},
        PreferencesCase{
            "out_of_range_entry",
            R"({"a":{"type":"int","value":7},"c":{"type":"int","value":123456789012345678901234567890}})",
            false, 7, true},
        PreferencesCase{"folder_in_place", "", true, -1, true}),
    [](const ::testing::TestParamInfo<PreferencesCase>& info) { return std::string(info.param.what); });

// A damaged cached design document: kept aside, the packaged copy read instead.
struct RawDataCase {
    const char* what;
    std::string cached;
    bool cachedIsFolder;
};

class DamagedRawDataTest : public DataFixture, public ::testing::WithParamInterface<RawDataCase> {};

TEST_P(DamagedRawDataTest, ThePackagedCopyIsReadWithOneLogLine) {
    const RawDataCase& c = GetParam();
    // Power 30 appears in no cached text below, so finding it proves that the packaged copy was
    // read.
    WritePackaged("rawdata", R"({"listLandUnlock":[{"id":1,"areaSeq":2,"requiredPower":30}]})");
    if (c.cachedIsFolder)
        fs::create_directories(PersistentFile("rawdata") + "/inside");
    else
        WritePersistent("rawdata", c.cached);
    engine::LogCapture log;
    RawDataManager::Instance()->Initialize();
    const RawDataContainer* raw = RawDataManager::RawData();
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(raw->listLandUnlock.size(), 1u);
    EXPECT_EQ(raw->listLandUnlock[0].requiredPower, 30);
    EXPECT_EQ(ProblemLinesNaming(log, "rawdata"), 1);
    // The cached file is moved, not copied: with its old name free, the next start does not meet
    // the same damage again.
    EXPECT_TRUE(fs::exists(PersistentFile("rawdata.corrupt-1")));
    EXPECT_FALSE(fs::exists(PersistentFile("rawdata")));
}

// One bad value is enough to drop the whole cached document, as a complete packaged copy is at
// hand. Saves differ: they keep what can be read.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedRawDataTest,
    ::testing::Values(
        RawDataCase{"deep_nesting", DeepArrays(), false},
        RawDataCase{"deep_nesting_in_a_list", R"({"listLand":)" + DeepArrays() + "}", false},
        RawDataCase{"empty_record", "{}", false},
        RawDataCase{"wrong_typed_list", R"({"listLandUnlock":"1"})", false},
        RawDataCase{"out_of_range_value",
                    R"({"listLandUnlock":[{"id":1,"requiredPower":123456789012345678901234567890}]})", false},
        RawDataCase{"folder_in_place", "", true}),
    [](const ::testing::TestParamInfo<RawDataCase>& info) { return std::string(info.param.what); });

}  // namespace

namespace {

TEST_F(DataFixture, SavedObjectsSharingAUidGetFreshOnesWithOneLogLine) {
    WritePersistent("campobj",
                    R"({"listObjects":[{"uid":3,"objectID":1100001,"x":1,"y":1},)"
                    R"({"uid":0,"objectID":1001,"x":2,"y":1},{"uid":0,"objectID":1001,"x":3,"y":1},)"
                    R"({"uid":3,"objectID":1100001,"x":4,"y":1},{"uid":9,"objectID":1100001,"x":5,"y":1},)"
                    R"({"uid":3,"objectID":1100001,"x":6,"y":1}]})");
    // The counter is behind the highest saved uid, 9. Counting on from 4 would sooner or later
    // hand out 9 again.
    WritePersistent("userbehaviour", R"({"seqHouse":4})");
    engine::LogCapture log;
    DataManager::Instance()->Initialize();
    std::vector<int> uids;
    for (const CampObjectData& o : DataManager::ObjectData()->listObjects)
        uids.push_back(o.uid);
    // The first holder keeps its uid, objects without one stay at 0, the later ones count on past 9.
    EXPECT_EQ(uids, (std::vector<int>{3, 0, 0, 10, 9, 11}));
    // The counter ends on the last uid given out, 11, and not on the saved 4.
    EXPECT_EQ(DataManager::UserBehaviourData()->seqHouse, 11);
    // Two objects were given new uids, but they share one line.
    EXPECT_EQ(ProblemLinesNaming(log, "fresh uids"), 1);
}

// Uid 7 is above the counter's 2, yet without a repeated uid neither of them is changed.
TEST_F(DataFixture, SavedObjectsWithUniqueUidsAreLeftAsTheyAre) {
    WritePersistent("campobj", R"({"listObjects":[{"uid":7,"objectID":1100001,"x":1,"y":1}]})");
    WritePersistent("userbehaviour", R"({"seqHouse":2})");
    DataManager::Instance()->Initialize();
    EXPECT_EQ(DataManager::ObjectData()->listObjects.front().uid, 7);
    EXPECT_EQ(DataManager::UserBehaviourData()->seqHouse, 2);
}

}  // namespace
