/*
 * Exercises atomic file storage on real files in temporary folders, checking the bytes on disk,
 * the names left in the folder and the errors logged. A test usually writes through AtomicFile,
 * reads the result back and then looks at what stands beside the target. Failures are provoked
 * with real obstacles: a file-size limit, a folder or file in the way, links and a pipe. A log
 * capture has to be alive before the failing call, since the tests count the errors raised during
 * its life.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

using engine::AtomicFile;
namespace fs = std::filesystem;

// Directory iteration has no set order, so the names are sorted before they are compared with
// literal lists.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Goes round AtomicFile to set up a file directly. The parent folder must exist already. The
// stream is a temporary, so the file is closed by the time this returns.
void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AtomicFileTest, WritesReplacesAndReadsBytesWhole) {
    testing_support::TempFolder temp;
    const std::string path = temp / "JsonData/deep/userdata";
    // The length is explicit because the text holds a zero byte: 7 bytes of JSON, the zero, 0xff
    // and 5 more make 14. Without it the string would end after the first 7.
    const std::string bytes("{\"a\":1}\0\xff tail", 14);

    ASSERT_TRUE(AtomicFile::Write(path, bytes));
    std::string read;
    ASSERT_TRUE(AtomicFile::Read(path, read));
    EXPECT_EQ(read, bytes);

    // Shorter than the 14 bytes before it, so a rewrite in place that kept the old tail would
    // show.
    ASSERT_TRUE(AtomicFile::Write(path, "short"));
    ASSERT_TRUE(AtomicFile::Read(path, read));
    EXPECT_EQ(read, "short");

    ASSERT_TRUE(AtomicFile::Write(path, ""));
    ASSERT_TRUE(AtomicFile::Read(path, read));
    EXPECT_EQ(read, "");
    // After three writes only the target may remain, with no temporary file beside it.
    EXPECT_EQ(FolderEntries(temp / "JsonData/deep"), std::vector<std::string>{"userdata"});
}

// A write cut short (here: the file-size limit stops it halfway) must leave the old file whole.
TEST(AtomicFileTest, FailedWriteLeavesThePreviousFileWhole) {
    testing_support::TempFolder temp;
    const std::string path = temp / "campobj";
    const std::string old = "{\"listObjects\":[]}";
    ASSERT_TRUE(AtomicFile::Write(path, old));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ ends the process by default. Ignoring it before the limit is lowered turns the
    // oversized write into an ordinary error.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so it can be raised again afterwards. The write below is 65536
    // bytes, 16 times this limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    engine::LogCapture capture;
    const bool written = AtomicFile::Write(path, std::string(64 * 1024, 'x'));

    // The limit and the handler belong to the whole process, so both are put back before any check
    // can return early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("campobj"));
    std::string read;
    ASSERT_TRUE(AtomicFile::Read(path, read));
    EXPECT_EQ(read, old);
    EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"campobj"});
}

// A crash between writing the temporary file and the rename leaves a stray temporary file beside the old one.
TEST(AtomicFileTest, LeftoverTemporaryFileDoesNotDisturbTheTarget) {
    testing_support::TempFolder temp;
    const std::string path = temp / "discover";
    ASSERT_TRUE(AtomicFile::Write(path, "[1,2,3]"));
    WriteRaw(path + ".tmp-1-0", "[1,2");

    std::string read;
    ASSERT_TRUE(AtomicFile::Read(path, read));
    EXPECT_EQ(read, "[1,2,3]");
    ASSERT_TRUE(AtomicFile::Write(path, "[1,2,3,4]"));
    ASSERT_TRUE(AtomicFile::Read(path, read));
    EXPECT_EQ(read, "[1,2,3,4]");
}

TEST(AtomicFileTest, FailuresAreLoggedAndNeutral) {
    testing_support::TempFolder temp;
    fs::create_directories(temp / "folder/inside");
    WriteRaw(temp / "plain", "x");

    // Six calls fail below: three writes, two reads and one remove. The total of six errors shows
    // that none is silent and none is reported twice.
    engine::LogCapture capture;
    EXPECT_FALSE(AtomicFile::Write(temp / "folder", "data"));       // a folder is in the way
    EXPECT_FALSE(AtomicFile::Write(temp / "plain/child", "data"));  // a file is in the way of the parent
    EXPECT_FALSE(AtomicFile::Write("", "data"));
    std::string out = "untouched";
    EXPECT_FALSE(AtomicFile::Read(temp / "missing", out));
    EXPECT_FALSE(AtomicFile::Read(temp / "folder", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(AtomicFile::Remove(temp / "folder"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 6);

    EXPECT_TRUE(fs::is_directory(temp / "folder/inside"));
    EXPECT_EQ(FolderEntries(temp.Path()), (std::vector<std::string>{"folder", "plain"}));
}

TEST(AtomicFileTest, ExistsAndRemoveSeeOnlyFiles) {
    testing_support::TempFolder temp;
    const std::string path = temp / "keyvaluepair";
    EXPECT_FALSE(AtomicFile::Exists(path));
    // Removing a file that is not there counts as success.
    EXPECT_TRUE(AtomicFile::Remove(path));
    ASSERT_TRUE(AtomicFile::Write(path, "{}"));
    EXPECT_TRUE(AtomicFile::Exists(path));
    EXPECT_FALSE(AtomicFile::Exists(temp.Path()));
    EXPECT_TRUE(AtomicFile::Remove(path));
    EXPECT_FALSE(AtomicFile::Exists(path));
}

}  // namespace

// Appending never goes through a link or into anything but a plain file, and never waits for a pipe reader.
TEST(AtomicFileTest, AppendWritesOnlyPlainFilesOfItsOwn) {
    testing_support::TempFolder temp;
    WriteRaw(temp / "outside", "outside");
    // An empty errorFragment matches any error text, because searching for an empty string
    // succeeds at position 0.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> prepare;
        bool appended;
        std::string errorFragment;
    };
    const std::vector<Case> cases = {
        {"new file, missing folder", [](const std::string&) {}, true, ""},
        {"existing file", [](const std::string& p) { WriteRaw(p, "old\n"); }, true, ""},
        {"link to a file", [&](const std::string& p) { fs::create_symlink(temp / "outside", p); }, false,
         "link"},
        {"dangling link", [&](const std::string& p) { fs::create_symlink(temp / "nowhere", p); }, false,
         "link"},
        {"folder", [](const std::string& p) { fs::create_directories(p); }, false, ""},
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, such as case0/analytics, keeps a link or pipe from
        // reaching the next case.
        const std::string folder = temp / ("case" + std::to_string(n++) + "/analytics");
        const std::string path = folder + "/events.jsonl";
        fs::create_directories(folder);
        if (std::string(c.name) == "new file, missing folder") fs::remove(folder);
        c.prepare(path);
        std::string before;
        // symlink_status does not follow links, so links and the pipe are skipped here. Reading a
        // pipe that has no writer could block.
        if (fs::is_regular_file(fs::symlink_status(path))) AtomicFile::Read(path, before);
        std::string error;
        EXPECT_EQ(AtomicFile::Append(path, "line\n", error), c.appended) << error;
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        std::string after;
        if (c.appended) {
            ASSERT_TRUE(AtomicFile::Read(path, after));
            EXPECT_EQ(after, before + "line\n");
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string outside;
    ASSERT_TRUE(AtomicFile::Read(temp / "outside", outside));
    EXPECT_EQ(outside, "outside");
    EXPECT_FALSE(fs::exists(temp / "nowhere"));
}
