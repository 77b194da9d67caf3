/*
 * Checks how folder and file names are joined and refused, and how the persistent and packaged
 * folders are chosen. The name tests are pure string work, while the folder tests touch the
 * environment and the disk. The chosen folders are state shared by the whole process, so a test
 * that sets one clears it again with an empty string. Environment variables are changed through a
 * guard that restores them when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

using engine::Paths;

// plain is the stricter of the two: JsonData/tables stays inside its folder but is not plain,
// because it has a separator.
struct NameCase {
    std::string name;
    bool inside;
    bool plain;
};

TEST(PathsTest, NamesThatLeaveTheirFolderAreRefused) {
    // Names are judged part by part: "..." and "..hidden" merely begin with dots and pass, while a
    // part that is empty, "." or ".." is refused. That holds even for a/./b, which would not leave
    // the folder. The last name is given its length so that the zero byte stays in it.
    const NameCase cases[] = {
        {"nmot", true, true},
        {"JsonData/tables", true, false},
        {"...", true, true},
        {"..hidden", true, true},
        {"", false, false},
        {".", false, false},
        {"..", false, false},
        {"../userdata", false, false},
        {"a/../../b", false, false},
        {"a/./b", false, false},
        {"/etc/passwd", false, false},
        {"a//b", false, false},
        {"folder/", false, false},
        {"a\\..\\b", false, false},
        {std::string("a\0b", 3), false, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(Paths::IsInsideName(c.name), c.inside) << c.name;
        EXPECT_EQ(Paths::IsPlainFileName(c.name), c.plain) << c.name;
    }
}

TEST(PathsTest, TryJoinInsideLogsAndLeavesOutAloneWhenRefused) {
    engine::LogCapture capture;
    std::string out = "unchanged";
    EXPECT_FALSE(Paths::TryJoinInside("/data", "../../etc/passwd", out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("../../etc/passwd"));

    ASSERT_TRUE(Paths::TryJoinInside("/data/", "JsonData/Android", out));
    EXPECT_EQ(out, "/data/JsonData/Android");
}

TEST(PathsTest, JoinPutsOneSeparatorBetween) {
    // Separators at the seam collapse into one, so "/a//" and "/b" give "/a/b". An empty side adds
    // none, and a lone "/" remains the root.
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a//", "/b", "/a/b"},
        {"", "b", "b"},      {"/a", "", "/a"},     {"/", "b", "/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paths::Join(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
  public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves its old value. A second save would record the test's
        // own value and restore that instead.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // nullopt means the variable was not set at all, which the destructor must tell apart
            // from one set to an empty string.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentGuard() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PathsTest, DefaultPersistentFolderFollowsTheEnvironment) {
    EnvironmentGuard env;
    env.Set("HOME", "/home/player");

    env.Set("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(Paths::DefaultPersistentFolder(), "/xdg/data/tessaline");
    // A relative, empty or unset XDG_DATA_HOME falls back to the folder under HOME, which is why
    // HOME was fixed first.
    env.Set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Paths::DefaultPersistentFolder(), "/home/player/.local/share/tessaline");
    env.Set("XDG_DATA_HOME", "");
    EXPECT_EQ(Paths::DefaultPersistentFolder(), "/home/player/.local/share/tessaline");
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Paths::DefaultPersistentFolder(), "/home/player/.local/share/tessaline");
}

TEST(PathsTest, PersistentFolderIsCreatedOnDemandAndCanBeReset) {
    testing_support::TempFolder temp;
    // Declared after temp and so destroyed before it: the variable stops naming the temporary
    // folder before that folder's object goes.
    EnvironmentGuard env;
    env.Set("XDG_DATA_HOME", temp.Path().c_str());

    std::string chosen = temp / "nested/save";
    Paths::SetPersistentFolder(chosen);
    // Setting the folder creates nothing on disk; asking for it on the next line does.
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(Paths::PersistentFolder(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    Paths::SetPersistentFolder("");
    EXPECT_EQ(Paths::PersistentFolder(), temp / "tessaline");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "tessaline"));
}

TEST(PathsTest, PersistentFolderInTheWayOfAFileIsLogged) {
    testing_support::TempFolder temp;
    std::string blocker = temp / "file";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    engine::LogCapture capture;
    Paths::SetPersistentFolder(blocker + "/save");
    // The folder cannot be made below a regular file, yet the chosen path is still returned, and
    // the failure shows only in the log.
    EXPECT_EQ(Paths::PersistentFolder(), blocker + "/save");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    Paths::SetPersistentFolder("");
}

TEST(PathsTest, PackagedFolderDefaultsToAssetsAndCanBeSet) {
    // The tests run from the build folder, whose packed assets stand beside them.
    std::filesystem::path fallback = std::filesystem::path(TESSALINE_BINARY_DIR) / "assets";
    if (!std::filesystem::is_directory(fallback))
        fallback = std::filesystem::path(TESSALINE_SOURCE_DIR) / "assets";
    // Compares resolved paths, so different spellings of one folder count as equal. The weak form
    // also accepts a path whose last parts do not exist.
    EXPECT_EQ(std::filesystem::weakly_canonical(Paths::DefaultPackagedFolder()),
              std::filesystem::weakly_canonical(fallback));

    Paths::SetPackagedFolder("/opt/game/assets");
    EXPECT_EQ(Paths::PackagedFolder(), "/opt/game/assets");
    Paths::SetPackagedFolder("");
    EXPECT_EQ(Paths::PackagedFolder(), Paths::DefaultPackagedFolder());
}

}  // namespace
