/*
 * Checks the preferences wrapper that puts the user's id in front of each key, so that users on
 * one device keep separate values. SetUID comes first; after it a key such as "KFV" is stored as
 * "LocalUser_KFV". Text values are also copied to a file named by the bare key, and the tests pin
 * down which names may become files. raw() looks at the preferences below the wrapper to see what
 * was really stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/FrameworkFixture.h"
#include "framework/PlayerPrefsManager.h"

namespace {

class PlayerPrefsManagerTest : public framework_testing::FrameworkFixture {
  protected:
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string ReadFile(const std::string& name) {
        std::ifstream in(persistentDir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    engine::Preferences& raw() { return engine::Preferences::Instance(); }
};

constexpr const char* kNoUid = "_strUID가 설정되지 않았습니다. SetUID()를 통해 uid를 설정한 후에 사용하세요.";

}  // namespace

TEST_F(PlayerPrefsManagerTest, KeysAreScopedToTheUser) {
    PlayerPrefsManager::SetUID("LocalUser");
    EXPECT_EQ(PlayerPrefsManager::GetKeyByUID("KFV"), "LocalUser_KFV");
    PlayerPrefsManager::SetInt("KFV", 1);
    PlayerPrefsManager::SetFloat("volume", 0.5f);
    EXPECT_EQ(raw().GetInt("LocalUser_KFV"), 1);
    // The bare key must stay unused, or two users would share one value.
    EXPECT_FALSE(raw().HasKey("KFV"));
    EXPECT_EQ(PlayerPrefsManager::GetInt("KFV"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetFloat("volume"), 0.5f);
    EXPECT_TRUE(PlayerPrefsManager::HasKey("KFV"));
    PlayerPrefsManager::DeleteKey("KFV");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("KFV"));
}

TEST_F(PlayerPrefsManagerTest, MissingValuesGiveDefaults) {
    PlayerPrefsManager::SetUID("LocalUser");
    EXPECT_EQ(PlayerPrefsManager::GetInt("never"), 0);
    EXPECT_EQ(PlayerPrefsManager::GetInt("never", 5), 5);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetFloat("never", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefsManager::GetString("never"), "");
    EXPECT_EQ(PlayerPrefsManager::GetString("never", "d"), "d");
}

TEST_F(PlayerPrefsManagerTest, TextValueIsMirroredToAFileNamedByTheKey) {
    PlayerPrefsManager::SetUID("LocalUser");
    PlayerPrefsManager::SetString("nmot", "638452192891230000");
    EXPECT_EQ(raw().GetString("LocalUser_nmot"), "638452192891230000");
    EXPECT_EQ(ReadFile("nmot"), "638452192891230000");
    // The shorter value must replace the whole file; without truncation the old digits would
    // follow the "1".
    PlayerPrefsManager::SetString("nmot", "1");
    EXPECT_EQ(ReadFile("nmot"), "1");
    // Reads come from the preferences, never from the mirror.
    std::ofstream(persistentDir() / "nmot") << "changed";
    EXPECT_EQ(PlayerPrefsManager::GetString("nmot"), "1");
    // Deleting the key removes only the preference; the mirror file stays on disk.
    PlayerPrefsManager::DeleteKey("nmot");
    EXPECT_TRUE(std::filesystem::exists(persistentDir() / "nmot"));
}

TEST_F(PlayerPrefsManagerTest, EmptyUserIdIsLoggedAndGivesUnderscoreKeys) {
    PlayerPrefsManager::SetUID("LocalUser");
    PlayerPrefsManager::Reset();
    engine::LogCapture capture;
    EXPECT_FALSE(PlayerPrefsManager::HasKey("KFV"));
    EXPECT_TRUE(capture.Contains(kNoUid));
    PlayerPrefsManager::SetInt("KFV", 3);
    // With an empty id the key is still built as id, underscore and name, so the value lands under
    // "_KFV" and is not dropped.
    EXPECT_EQ(raw().GetInt("_KFV"), 3);
    ASSERT_FALSE(Vornalis::Debug::logList().empty());
    EXPECT_NE(Vornalis::Debug::logList().back().find("PlayerPrefsManager.GetKeyByUID()"), std::string::npos);
}

TEST_F(PlayerPrefsManagerTest, KeysThatAreNotPlainNamesNeverBecomeFiles) {
    PlayerPrefsManager::SetUID("LocalUser");
    // Stands for a file that already lives in the folder; setting a text under the key "userdata"
    // must leave it as it is.
    std::ofstream(persistentDir() / "userdata") << "{\"save\":1}";
    // The names cover climbing out, absolute paths, subfolders, reserved names (also in another
    // letter case), an empty name, a dot and spaces.
    const char* keys[] = {"../escape", "/tmp/abs", "a/b", "userdata",       "UserData",
                          "Log",       "",         "a.b", "name with space"};
    for (const char* key : keys) {
        engine::LogCapture capture;
        PlayerPrefsManager::SetString(key, "evil");
        // Only the mirror is refused: the value is still stored in the preferences, and exactly
        // one error is logged for each key.
        EXPECT_EQ(raw().GetString(std::string("LocalUser_") + key), "evil") << key;
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1) << key;
    }
    EXPECT_EQ(ReadFile("userdata"), "{\"save\":1}");
    EXPECT_FALSE(std::filesystem::exists(persistentDir().parent_path() / "escape"));
    EXPECT_FALSE(std::filesystem::exists(persistentDir() / "a"));
    EXPECT_TRUE(PlayerPrefsManager::IsMirrorFileName("first_play_2"));
}

TEST_F(PlayerPrefsManagerTest, ChangesAreOnDiskAtOnce) {
    PlayerPrefsManager::SetUID("LocalUser");
    PlayerPrefsManager::SetInt("KFV", 1);
    // Dropping the instance forces a new read from disk, so a value held only in memory would be
    // lost here.
    engine::Preferences::ResetInstance();
    EXPECT_EQ(PlayerPrefsManager::GetInt("KFV"), 1);
}
