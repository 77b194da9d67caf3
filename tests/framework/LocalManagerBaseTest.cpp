/*
 * Exercises the store that keeps each user's records as files, using real files below the
 * fixture's temporary folder. SetUID must come first: it makes the user's folder and the store
 * ready, after which Write, Open and Delete work on files in it. The tests follow that path, then
 * try the ways it can fail: no user id, a blocked path, damaged or foreign content, and names that
 * climb out of the folder.
 */
#include <gtest/gtest.h>

#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/FrameworkFixture.h"
#include "framework/LocalDataManager.h"
#include "framework/TimerItem.h"

namespace {

struct Note {
    std::string text;
    std::vector<int> values;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(text, values);
    }
};

// Overrides nothing, so SetUID runs into the base's own handling. The friend line lets the
// singleton reach the private constructor.
class BareStore : public LocalManagerBase<BareStore> {
    friend class Vornalis::Singleton<BareStore>;
    BareStore() = default;
};

class LocalDataManagerTest : public framework_testing::FrameworkFixture {
  protected:
    // The store is a singleton that remembers its user id, so it is reset both before and after a
    // test; otherwise the not-ready checks would depend on test order.
    void SetUp() override {
        FrameworkFixture::SetUp();
        store().Reset();
    }
    void TearDown() override {
        store().Reset();
        FrameworkFixture::TearDown();
    }
    LocalDataManager& store() { return LocalDataManager::Instance(); }
};

constexpr const char* kNotReady = "uid에 따라 각 데이터를 저장하기 때문에 SetUID()를 먼저 호출하여야 합니다.";

}  // namespace

TEST_F(LocalDataManagerTest, NothingIsStoredBeforeTheUserIdIsSet) {
    engine::LogCapture capture;
    EXPECT_FALSE(store().isReady());
    EXPECT_EQ(store().GetPath("x"), "");
    EXPECT_EQ(store().Write(std::int64_t{5}, "DateTime"), "");
    std::int64_t read = 9;
    EXPECT_FALSE(store().Open(read, "DateTime"));
    // A failed Open still clears its target: the 9 put in beforehand comes back as 0, so callers
    // cannot count on keeping an old value.
    EXPECT_EQ(read, 0);
    EXPECT_TRUE(capture.Contains(kNotReady));
}

TEST_F(LocalDataManagerTest, RecordsLiveInTheUsersFolderAndReadBack) {
    store().SetUID("u1");
    ASSERT_TRUE(store().isReady());
    const auto folder = persistentDir() / "localdata" / "uid_u1" / "data";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(store().GetPath("DateTime"), (folder / "DateTime.dat").string());

    std::int64_t ticks = 638452192891230000;
    // Write answers with the full path of the file on success and with an empty string on failure,
    // which is what the other tests check for.
    EXPECT_EQ(store().Write(ticks, "DateTime"), (folder / "DateTime.dat").string());
    std::int64_t read = 0;
    ASSERT_TRUE(store().Open(read, "DateTime"));
    EXPECT_EQ(read, ticks);

    std::vector<TimerItem> timers = {{7, 2.5f}, {9, -1.0f}};
    ASSERT_FALSE(store().Write(timers, "timers").empty());
    std::vector<TimerItem> back;
    ASSERT_TRUE(store().Open(back, "timers"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].id, 9);
    EXPECT_FLOAT_EQ(back[0].remainSeconds, 2.5f);

    // Delete takes a full path and not a record name, hence the GetPath call around "timers".
    store().Delete(store().GetPath("timers"));
    EXPECT_FALSE(store().Open(back, "timers"));
    EXPECT_TRUE(back.empty());
}

TEST_F(LocalDataManagerTest, ShorterRecordReplacesALongerOneWhole) {
    store().SetUID("u1");
    ASSERT_FALSE(store().Write(Note{"a long text that takes room", {1, 2, 3, 4, 5, 6}}, "note").empty());
    const std::string path = store().Write(Note{"short", {}}, "note");
    ASSERT_FALSE(path.empty());
    const std::string alone = store().Write(Note{"short", {}}, "alone");
    // The same short record written to a fresh file gives the size to expect. If leftover bytes of
    // the longer note stayed behind, "note" would be larger than "alone".
    EXPECT_EQ(std::filesystem::file_size(path), std::filesystem::file_size(alone));
    Note read;
    ASSERT_TRUE(store().Open(read, "note"));
    EXPECT_EQ(read.text, "short");
    EXPECT_TRUE(read.values.empty());
}

TEST_F(LocalDataManagerTest, FailedWriteIsReportedAndBadFilesDoNotRead) {
    store().SetUID("u1");
    // A directory standing where the record's file should go makes the write fail.
    std::filesystem::create_directories(store().GetPath("blocked"));
    engine::LogCapture capture;
    EXPECT_EQ(store().Write(Note{"x", {}}, "blocked"), "");

    std::ofstream(store().GetPath("damaged"), std::ios::binary) << "not a record";
    Note note{"kept", {1}};
    EXPECT_FALSE(store().Open(note, "damaged"));
    EXPECT_EQ(note.text, "");

    // This file is a proper record, but of a number, and it must not read as a Note either.
    ASSERT_FALSE(store().Write(std::int64_t{42}, "other").empty());
    EXPECT_FALSE(store().Open(note, "other"));
}

TEST_F(LocalDataManagerTest, NamesThatLeaveTheFolderAreRefused) {
    engine::LogCapture capture;
    // A refused id leaves the store not ready, and a good id given afterwards still works.
    store().SetUID("../../outside");
    EXPECT_FALSE(store().isReady());
    store().SetUID("u1");
    EXPECT_EQ(store().GetPath("../escape"), "");
    EXPECT_EQ(store().Write(std::int64_t{1}, "../escape"), "");
    EXPECT_FALSE(std::filesystem::exists(persistentDir() / "localdata" / "uid_u1" / "escape.dat"));
}

TEST_F(LocalDataManagerTest, ResetLeavesTheFilesButTheStoreIsNotReady) {
    store().SetUID("u1");
    const std::string path = store().Write(std::int64_t{1}, "DateTime");
    store().Reset();
    EXPECT_FALSE(store().isReady());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(LocalDataManagerTest, BaseWithoutKindReportsIt) {
    engine::LogCapture capture;
    BareStore::Instance().SetUID("u2");
    EXPECT_TRUE(capture.Contains("자식클래스에서 오버라이드하여 구현하세요."));
    // BareStore is a singleton of its own that the fixture's reset does not touch.
    BareStore::Instance().Reset();
}
