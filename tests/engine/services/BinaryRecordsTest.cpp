/*
 * Checks that a record stored through BinaryRecords comes back equal, and that altered, mismatched
 * or absent bytes load as a failure. The fixture installs a FileRecordStore in the global Services
 * before each test and removes it afterwards, so records become real files in a temporary folder.
 * The tests store through the API, then read or replace the file's bytes directly with Raw and
 * WriteRaw before loading again.
 */
#include <gtest/gtest.h>

#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/BinaryRecords.h"
#include "engine/services/FileRecordStore.h"
#include "engine/services/Services.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

struct SavedTimer {
    std::string name;
    int64_t endTicks = 0;
    std::vector<int> ids;

    // cereal runs this one function for both saving and loading, so the order of the arguments is
    // the order of the fields in the stored bytes.
    template <class Archive>
    void serialize(Archive& a) {
        a(name, endTicks, ids);
    }
    bool operator==(const SavedTimer&) const = default;
};

class BinaryRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Services::SetRecords(std::make_unique<engine::FileRecordStore>()); }
    void TearDown() override { engine::Services::SetRecords(nullptr); }

    std::string Raw() {
        std::ifstream in(path_, std::ios::binary);
        // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as
        // an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteRaw(const std::string& bytes) {
        // An ofstream makes no folders, so the tests call Store first. It closes on return, so the
        // next load sees all the bytes.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    testing_support::TempFolder dir_;
    // Built from dir_, which therefore has to be declared above it.
    std::string path_ = dir_ / "localdata/uid_LocalUser/data/SavedTimer.dat";
    SavedTimer timer_{"mana", 639339696000000000, {3, 4, 5}};
};

TEST_F(BinaryRecordsTest, RoundTripAndTrailingBytesAreIgnored) {
    ASSERT_TRUE(engine::BinaryRecords::Store(path_, timer_));
    SavedTimer back;
    ASSERT_TRUE(engine::BinaryRecords::TryLoad(path_, back));
    EXPECT_EQ(back, timer_);

    // The file is now longer than the record, and the load must still give the same fields.
    WriteRaw(Raw() + "old tail of a longer record");
    SavedTimer again;
    ASSERT_TRUE(engine::BinaryRecords::TryLoad(path_, again));
    EXPECT_EQ(again, timer_);
}

TEST_F(BinaryRecordsTest, DamagedForeignOrOtherVersionLoadsAsNone) {
    ASSERT_TRUE(engine::BinaryRecords::Store(path_, timer_));
    const std::string good = Raw();
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t version;
    };
    std::string flipped = good;
    // Changes one bit of the last byte. The length stays the same, so only a check of the content
    // can notice it.
    flipped.back() ^= 0x40;
    // Four cases replace the bytes; "other version" keeps the good ones and only asks for version
    // 2.
    const Case cases[] = {
        {"foreign", "PK\x03\x04 not ours at all", 1},
        {"cut short", good.substr(0, good.size() - 3), 1},
        {"flipped byte", flipped, 1},
        {"other version", good, 2},
        {"empty", "", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(c.bytes);
        // Made anew for each case, so the count of one covers this load alone.
        engine::LogCapture log;
        SavedTimer out{"untouched", 1, {}};
        EXPECT_FALSE(engine::BinaryRecords::TryLoad(path_, out, c.version));
        EXPECT_EQ(out.name, "untouched");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(BinaryRecordsTest, PayloadOfAnotherTypeLoadsAsNone) {
    // The file is undamaged, but its payload is a single string with nothing for endTicks or ids.
    ASSERT_TRUE(engine::BinaryRecords::Store(path_, std::string("just a text")));
    SavedTimer out;
    engine::LogCapture log;
    EXPECT_FALSE(engine::BinaryRecords::TryLoad(path_, out));
    EXPECT_TRUE(log.Contains("does not read"));
}

TEST_F(BinaryRecordsTest, MissingRecordIsNoneAndRemoveDeletes) {
    SavedTimer out;
    EXPECT_FALSE(engine::BinaryRecords::TryLoad(path_, out));
    ASSERT_TRUE(engine::BinaryRecords::Store(path_, timer_));
    EXPECT_TRUE(engine::BinaryRecords::Exists(path_));
    EXPECT_TRUE(engine::BinaryRecords::Remove(path_));
    EXPECT_FALSE(engine::BinaryRecords::Exists(path_));
}

}  // namespace
