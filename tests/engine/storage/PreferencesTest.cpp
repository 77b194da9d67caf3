/*
 * Checks the key-value store by writing through one Preferences object and reading through another
 * built on the same path, so that what is compared has gone through the file. The tests cover
 * typed values, the moment at which changes reach the disk, files that can't be parsed, and the
 * shared instance that follows the persistent folder. Each test works in its own temporary folder,
 * held by the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
  protected:
    std::string FilePath() const { return temp_ / "preferences.json"; }
    // Reads in binary mode so that a comparison with the text written earlier is byte for byte.
    std::string ReadFile(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteFile(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's preferences or
    // files set aside.
    testing_support::TempFolder temp_;
};

// The inner block ends the first store's life before the second one opens the file, so the values
// below can only come from disk.
TEST_F(PreferencesTest, ValuesAndTheirTypesSurviveTheFile) {
    {
        Preferences prefs(FilePath());
        prefs.SetInt("LocalUser_KFV", 1);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        // 0.1f has no exact binary form and is compared with ==, so the file must hold enough
        // digits to give back the same float.
        prefs.SetFloat("volume", 0.1f);
        // A float without a fraction must not come back as an int; GetInt on this key is expected
        // to give its default further down.
        prefs.SetFloat("whole", 2.0f);
        // JSON has no number for NaN or infinity, so these two need a form of their own in the
        // file.
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("-inf", -std::numeric_limits<float>::infinity());
        prefs.SetString("localLang", "ko");
        // This number is far above the int maximum of 2147483647 and is kept as text.
        prefs.SetString("LocalUser_nmot", "638400000000000123");
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(FilePath());
    EXPECT_EQ(prefs.GetInt("LocalUser_KFV"), 1);
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f);
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetString("localLang"), "ko");
    EXPECT_EQ(prefs.GetString("LocalUser_nmot"), "638400000000000123");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");

    // A value read through another type's getter gives the default.
    EXPECT_EQ(prefs.GetString("LocalUser_KFV", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("LocalUser_KFV", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("whole", 7), 7);
    EXPECT_EQ(prefs.GetInt("localLang"), 0);
    EXPECT_EQ(prefs.GetInt("never", 5), 5);
    EXPECT_EQ(prefs.GetString("never"), "");
    EXPECT_FALSE(prefs.HasKey("never"));
    // The marker text shows that a failed TryGetString leaves its output argument alone, for a
    // wrong type as well as for a missing key.
    std::string text = "untouched";
    EXPECT_FALSE(prefs.TryGetString("LocalUser_KFV", text));
    EXPECT_FALSE(prefs.TryGetString("never", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(prefs.TryGetString("localLang", text));
    EXPECT_EQ(text, "ko");

    // Setting another type replaces the value and its type.
    prefs.SetString("whole", "two");
    EXPECT_EQ(prefs.GetFloat("whole", 9.0f), 9.0f);
    EXPECT_EQ(prefs.GetString("whole"), "two");
}

TEST_F(PreferencesTest, OnlySaveWritesTheFile) {
    Preferences prefs(FilePath());
    prefs.SetInt("a", 1);
    EXPECT_FALSE(engine::AtomicFile::Exists(FilePath()));
    // A second store reads the disk alone, so the unsaved 1 is invisible to it and the default -1
    // comes back.
    EXPECT_EQ(Preferences(FilePath()).GetInt("a", -1), -1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(FilePath()).GetInt("a", -1), 1);
}

TEST_F(PreferencesTest, SettingTheValueAlreadyHeldWritesNothingAgain) {
    Preferences prefs(FilePath());
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    ASSERT_TRUE(prefs.Save());
    // With the file gone, a Save that really writes would bring it back, which makes a skipped
    // write visible. Save still returns true when there is nothing to write.
    std::filesystem::remove(FilePath());
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(engine::AtomicFile::Exists(FilePath()));
    // One changed value is enough to make the next Save write again.
    prefs.SetString("b", "y");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(FilePath()).GetString("b", ""), "y");
}

TEST_F(PreferencesTest, DeletesReachTheFile) {
    {
        Preferences prefs(FilePath());
        prefs.SetInt("keep", 1);
        prefs.SetInt("drop", 2);
        ASSERT_TRUE(prefs.Save());
    }
    {
        Preferences prefs(FilePath());
        prefs.DeleteKey("drop");
        // Deleting a key that was never set is harmless and does not stop the save below.
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.HasKey("drop"));
        ASSERT_TRUE(prefs.Save());
    }
    {
        Preferences prefs(FilePath());
        EXPECT_TRUE(prefs.HasKey("keep"));
        EXPECT_FALSE(prefs.HasKey("drop"));
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("keep"));
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_FALSE(Preferences(FilePath()).HasKey("keep"));
}

// The first text is JSON cut off in the middle, the second is valid JSON but an array instead of
// an object, and the last starts with bytes that are not valid UTF-8. Each must load as a store
// without entries.
TEST_F(PreferencesTest, CorruptFileLoadsEmptyAndIsKeptAside) {
    const char* texts[] = {"{\"KFV\":{\"type\":\"int\",", "[1,2,3]", "", "\xff\xfe garbage"};
    int n = 0;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ++n;
        WriteFile(FilePath(), text);
        engine::LogCapture capture;
        Preferences prefs(FilePath());
        EXPECT_FALSE(prefs.HasKey("KFV"));
        // Both counts together mean that the one line logged is an error, with nothing logged
        // beside it.
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);

        // The rounds share one folder and the earlier copies stay there, so the suffix climbs from
        // .corrupt-1 to .corrupt-4 instead of an old copy being overwritten.
        const std::string aside = FilePath() + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(ReadFile(aside), text);
        // The bad file is moved, not copied, so the original path is free until the next Save.
        EXPECT_FALSE(fs::exists(FilePath()));

        prefs.SetInt("KFV", 1);
        ASSERT_TRUE(prefs.Save());
        // Saving new data must leave the copy set aside as it was.
        EXPECT_EQ(ReadFile(aside), text);
        EXPECT_EQ(Preferences(FilePath()).GetInt("KFV"), 1);
    }
}

TEST_F(PreferencesTest, UnreadableEntriesAreDroppedAndTheFileKeptAside) {
    // Only "good" is usable: 5000000000 does not fit an int, "bool" is not an accepted type, "f"
    // and "s" hold values that contradict their type, and "bare" is not an object with a type and
    // a value.
    const std::string text = R"({"good":{"type":"int","value":3},"big":{"type":"int","value":5000000000},)"
                             R"("odd":{"type":"bool","value":true},"f":{"type":"float","value":"x"},)"
                             R"("s":{"type":"string","value":1},"bare":4})";
    WriteFile(FilePath(), text);
    engine::LogCapture capture;
    Preferences prefs(FilePath());
    EXPECT_EQ(prefs.GetInt("good"), 3);
    for (const char* key : {"big", "odd", "f", "s", "bare"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    // Five entries are dropped but a single line is logged for the file, and it names the entries,
    // "bare" among them.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("\"bare\""));
    // The copy holds the whole original text, so the dropped entries can still be recovered by
    // hand.
    EXPECT_EQ(ReadFile(FilePath() + ".corrupt-1"), text);

    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(FilePath()).GetInt("good"), 3);
}

TEST_F(PreferencesTest, InstanceFollowsThePersistentFolder) {
    testing_support::TempFolder other;
    engine::Paths::SetPersistentFolder(temp_.Path());
    // Drops any instance left from earlier, so that the next Instance call opens its store in the
    // folder just set.
    Preferences::ResetInstance();

    Preferences::Instance().SetString("localLang", "en");
    EXPECT_EQ(Preferences::Instance().FilePath(), FilePath());

    // Moving to another folder saves what the old store had.
    engine::Paths::SetPersistentFolder(other.Path());
    // This Instance call finds the folder changed, saves the old store and opens one in the new
    // folder; the test itself never calls Save.
    EXPECT_FALSE(Preferences::Instance().HasKey("localLang"));
    EXPECT_EQ(Preferences(FilePath()).GetString("localLang"), "en");

    Preferences::Instance().SetInt("x", 1);
    // A reset discards unsaved changes, unlike a change of folder: x was set but not saved, so the
    // new instance lacks it.
    Preferences::ResetInstance();
    EXPECT_FALSE(Preferences::Instance().HasKey("x"));

    // The instance and the folder setting outlive this test, so both are cleared before the
    // temporary folders are deleted.
    Preferences::ResetInstance();
    engine::Paths::SetPersistentFolder("");
}

}  // namespace
