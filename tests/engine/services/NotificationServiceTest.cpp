/*
 * Checks that scheduled reminders live in a JSON file and not just in memory. The fixture builds
 * services over one file in a temporary folder with a clock that stands still, so building a
 * second service plays the part of an app restart and due times can be worked out exactly. Other
 * cases feed the reader damaged content, look at the default file location, and read the launch
 * state of the in-memory fake.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/FakeNotificationService.h"
#include "engine/services/FileNotificationService.h"
#include "engine/services/LocalTicks.h"
#include "engine/storage/Paths.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

// 2026-12-27 12:00:00 as local ticks.
constexpr int64_t kNoon = 639'339'696'000'000'000;

engine::LocalNotification Reminder(int id, int delay, std::string title = "Tessaline") {
    engine::LocalNotification n;
    n.id = id;
    n.delaySeconds = delay;
    n.title = std::move(title);
    n.text = "All your dragons miss you! Come and PLAY!";
    return n;
}

TEST(LocalTicksTest, FormatsCalendarTime) {
    EXPECT_EQ(engine::LocalTicks::Format(kNoon), "2026-12-27T12:00:00");
    // 7200 seconds are two hours, so the hour moves from 12 to 14.
    EXPECT_EQ(engine::LocalTicks::Format(kNoon + 7200 * engine::LocalTicks::kPerSecond),
              "2026-12-27T14:00:00");
    // Tick 0 is the first instant of year 1, the lowest value the format is checked with.
    EXPECT_EQ(engine::LocalTicks::Format(0), "0001-01-01T00:00:00");
}

class FileNotificationTest : public ::testing::Test {
  protected:
    // Each call gives a new service on the same path, so whatever it lists must have come from
    // disk. The fixed clock makes a due time kNoon plus the delay.
    engine::FileNotificationService Make() {
        return engine::FileNotificationService(dir_ / "notifications.json", [] { return kNoon; });
    }
    testing_support::TempFolder dir_;
};

TEST_F(FileNotificationTest, SameIdTwiceKeepsOneEntryAndSurvivesARestart) {
    {
        auto service = Make();
        service.Schedule(Reminder(3, 7200, "first"));
        service.Schedule(Reminder(4, 14400));
        // Id 3 is already there: the new title and the 60 second delay replace the old ones, and
        // the entry stays ahead of id 4 in the list.
        service.Schedule(Reminder(3, 60, "second"));
    }
    // The first service is gone by now, so both entries must have been written without any
    // explicit save call.
    auto restarted = Make();
    auto list = restarted.Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[0].title, "second");
    EXPECT_EQ(list[0].dueTicks, kNoon + 60 * engine::LocalTicks::kPerSecond);
    EXPECT_EQ(list[1].id, 4);

    std::ifstream in(dir_ / "notifications.json");
    auto json = nlohmann::json::parse(in);
    ASSERT_TRUE(json.is_array());
    // 14400 seconds are four hours after noon, hence 16:00 in the readable field of the file.
    EXPECT_EQ(json[1]["due"], "2026-12-27T16:00:00");
    EXPECT_EQ(json[1]["text"], "All your dragons miss you! Come and PLAY!");
}

TEST_F(FileNotificationTest, CancelRemovesOnlyItsIdAndCancelAllEmpties) {
    auto service = Make();
    for (int id : {3, 4, 5})
        service.Schedule(Reminder(id, 10));
    service.Cancel(4);
    service.Cancel(6);  // never scheduled
    auto list = service.Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[1].id, 5);
    service.CancelAll();
    // A new service does the reading, which proves that CancelAll emptied the file and not only
    // the list in memory.
    EXPECT_TRUE(Make().Scheduled().empty());
}

TEST_F(FileNotificationTest, DamagedFileStartsEmptyWithALogLine) {
    {
        std::ofstream out(dir_ / "notifications.json");
        out << "{not json";
    }
    // Capturing starts before the service is built, so the line is caught whether the file is read
    // on construction or on first use.
    engine::LogCapture log;
    auto service = Make();
    EXPECT_TRUE(service.Scheduled().empty());
    EXPECT_TRUE(log.Contains("damaged"));
    // A damaged file must not block later writes: the new reminder has to be readable by the next
    // service.
    service.Schedule(Reminder(5, 86400));
    EXPECT_EQ(Make().Scheduled().size(), 1u);
}

TEST_F(FileNotificationTest, DamagedEntriesAreSkippedAndTheRestKept) {
    struct Case {
        const char* what;
        const char* entry;
    };
    // Each entry breaks one field. 99999999999 does not fit a 32-bit id, and 18446744073709551615
    // is the largest unsigned 64-bit number, above what signed ticks can hold.
    const Case cases[] = {
        {"a number as the title", R"({"id":7,"dueTicks":5,"title":12,"text":"t"})"},
        {"an object as the text", R"({"id":7,"dueTicks":5,"title":"t","text":{"a":1}})"},
        {"a null title", R"({"id":7,"dueTicks":5,"title":null})"},
        {"an id past the integers", R"({"id":99999999999,"dueTicks":5})"},
        {"a due time past the ticks", R"({"id":7,"dueTicks":18446744073709551615})"},
        {"a text id", R"({"id":"7","dueTicks":5})"},
        {"not an object", R"("reminder")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream out(dir_ / "notifications.json", std::ios::trunc);
            // The damaged entry stands before the good one, so the reader has to carry on after it
            // to find id 3.
            out << "[" << c.entry << R"(,{"id":3,"dueTicks":9,"title":"Back","text":"Come"}])";
        }
        engine::LogCapture log;
        auto list = Make().Scheduled();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].id, 3);
        EXPECT_EQ(list[0].title, "Back");
        // One bad entry gives exactly one log line, neither silence nor a line per field.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("damaged"));
    }
}

TEST_F(FileNotificationTest, DefaultFileIsInThePersistentFolder) {
    engine::Paths::SetPersistentFolder(dir_ / "persistent");
    engine::FileNotificationService service;
    service.Schedule(Reminder(1, 10));
    std::ifstream in(dir_ / "persistent/notifications.json");
    EXPECT_TRUE(in.good());
    // The folder is process-wide, so leaving it set would point later tests into this test's
    // folder.
    engine::Paths::SetPersistentFolder("");
}

TEST(NotificationLaunchTest, LaunchedFromNotificationOnlyWhenTheAppSaysSo) {
    engine::FakeNotificationService service;
    int id = 0;
    EXPECT_FALSE(service.HasLaunchedFromNotification());
    EXPECT_FALSE(service.TryGetLaunchedNotificationId(id));
    service.SetLaunchedFromNotification(5);
    EXPECT_TRUE(service.HasLaunchedFromNotification());
    ASSERT_TRUE(service.TryGetLaunchedNotificationId(id));
    EXPECT_EQ(id, 5);
}

}  // namespace
