/*
 * Tests reading JSON from a cloud database: parsing into ordered snapshots, fetching over HTTP,
 * and answering from an in-memory fake. The snapshot tests parse text directly, while the REST
 * fixture starts a local HTTP server with one handler per situation and points the database at it.
 * Results arrive through a callback, which Reader turns into a blocking call so that a test can
 * check them in line. The slow handler and TearDown share a mutex, a condition variable and a flag
 * that lets the handler finish early.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/CloudSnapshot.h"
#include "engine/services/CurlWebClient.h"
#include "engine/services/FakeCloudDatabase.h"
#include "engine/services/LoopbackServer.h"
#include "engine/services/RestCloudDatabase.h"

namespace {

using engine::CloudQueryResult;
using engine::CloudSnapshot;

std::vector<std::string> ChildKeys(const CloudSnapshot& s) {
    std::vector<std::string> keys;
    for (auto& c : s.Children())
        keys.push_back(c.Key());
    return keys;
}

TEST(CloudSnapshotTest, ChildrenComeInQueryOrder) {
    struct Case {
        const char* name;
        std::string json;
        std::string orderBy;
        std::vector<std::string> keys;
    };
    // In the first case -3, 2 and 10 sort by value, while "01" with its leading zero counts as
    // text and sorts with the letters. In the second, a and x both have id 3, so the key decides.
    // In the third the values run false, true, number, text, object, and the empty object m yields
    // no child at all. In the array, index 1 is null and skipped, yet the last element keeps key
    // 2.
    const Case cases[] = {
        {"by key: integers first, by number",
         R"({"b":1,"10":1,"2":1,"a":1,"-3":1,"01":1})",
         "",
         {"-3", "2", "10", "01", "a", "b"}},
        {"by number child, ties by key",
         R"({"x":{"id":3},"y":{"id":1},"a":{"id":3}})",
         "id",
         {"y", "a", "x"}},
        {"missing, booleans, numbers, texts, objects",
         R"({"o":{"v":{"n":1}},"s":{"v":"a"},"n":{"v":2},"t":{"v":true},"f":{"v":false},"m":{}})",
         "v",
         {"f", "t", "n", "s", "o"}},
        {"array elements keyed by index, nulls skipped", R"([{"id":2},null,{"id":1}])", "id", {"2", "0"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloudSnapshot s;
        // An empty orderBy sorts by key; otherwise it names the child whose value is compared.
        ASSERT_TRUE(CloudSnapshot::TryParse(c.json, "table", c.orderBy, s));
        EXPECT_EQ(ChildKeys(s), c.keys);
    }
}

TEST(CloudSnapshotTest, ValuesReadAsText) {
    CloudSnapshot s;
    ASSERT_TRUE(CloudSnapshot::TryParse(R"({"id":7,"rate":0.25,"name":"Ember","on":true,"sub":{"k":1}})",
                                        "row", "", s));
    struct Case {
        const char* key;
        std::string text;
    };
    // Texts come back without quotes and objects as compact JSON.
    const Case cases[] = {
        {"id", "7"}, {"rate", "0.25"}, {"name", "Ember"}, {"on", "true"}, {"sub", "{\"k\":1}"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        CloudSnapshot child;
        ASSERT_TRUE(s.TryGetChild(c.key, child));
        EXPECT_EQ(child.ValueText(), c.text);
    }
    CloudSnapshot none;
    EXPECT_FALSE(s.TryGetChild("absent", none));

    CloudSnapshot empty;
    // "null" is valid JSON, so parsing succeeds with a snapshot that does not exist and has no
    // children. Broken text such as "{oops" makes the parse itself fail.
    ASSERT_TRUE(CloudSnapshot::TryParse("null", "x", "", empty));
    EXPECT_FALSE(empty.Exists());
    EXPECT_TRUE(empty.Children().empty());
    EXPECT_FALSE(CloudSnapshot::TryParse("{oops", "x", "", empty));
}

// Runs a read and waits (bounded) for its continuation, noting the thread it ran on.
struct Reader {
    // Guards the fields below while a read is running. Once Run has returned with done set, the
    // test reads them without the lock.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    CloudQueryResult result;
    std::thread::id thread;

    void Run(const engine::CloudQuery& query) {
        // The lock below is taken only after this call returns, so a callback that runs on the
        // calling thread does not deadlock on m. The callback keeps this pointer, so the Reader
        // must outlive the read.
        query.GetValueAsync([this](const CloudQueryResult& r) {
            std::lock_guard lock(m);
            result = r;
            thread = std::this_thread::get_id();
            done = true;
            // Notifies while still holding m: Run cannot return, and the Reader cannot go away,
            // until notify_all has finished with cv.
            cv.notify_all();
        });
        std::unique_lock lock(m);
        // The predicate also covers a callback that ran before the wait began. After ten seconds
        // Run returns with done still false, which is why callers assert it first.
        cv.wait_for(lock, std::chrono::seconds(10), [this] { return done; });
    }
};

class RestCloudDatabaseTest : public ::testing::Test {
  protected:
    // The handlers are registered before the server starts, and db_, built with an empty address,
    // gets the real one once the server is running.
    void SetUp() override {
        server_.Http().Get(
            "/doc/_ChainSpec.json", [this](const httplib::Request& req, httplib::Response& res) {
                lastPath_ = req.path;
                // k1 comes first here but has the larger chainID, so the order the test expects
                // cannot come from the answer as sent.
                res.set_content(R"({"k1":{"chainID":20,"skinName":"b"},"k2":{"chainID":10,"skinName":"a"}})",
                                "application/json");
            });
        server_.Http().Get("/doc/_Locked.json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 401;
            res.set_content(R"({"error":"Permission denied"})", "application/json");
        });
        // Answers with a success status but JSON cut off in the middle, so only parsing can reveal
        // the failure.
        server_.Http().Get("/doc/_Torn.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"k1":{"chainID":)", "application/json");
        });
        server_.Http().Get("/doc/_Slow.json", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex_);
            // Holds the answer back far longer than the 200 ms limit of the failure test, until
            // TearDown sets released_ or ten seconds pass.
            slowWake_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content("{}", "application/json");
        });
        ASSERT_TRUE(server_.Start());
        db_.SetUrl(server_.Url(""));
    }
    void TearDown() override {
        {
            // Setting the flag under the lock means the handler cannot miss the wake-up between
            // testing it and going to sleep. A handler still waiting can then finish before the
            // members are destroyed.
            std::lock_guard lock(slowMutex_);
            released_ = true;
        }
        slowWake_.notify_all();
    }

    std::mutex slowMutex_;
    std::condition_variable slowWake_;
    bool released_ = false;
    engine::CurlWebClient web_;
    // Keeps a pointer to web_, so it is declared after it and destroyed before it.
    engine::RestCloudDatabase db_{"", &web_};
    std::string lastPath_;
    testing_support::LoopbackServer server_;  // stops first: its handlers use the members above
};

TEST_F(RestCloudDatabaseTest, OrderedReadRunsItsContinuationOnAWorker) {
    Reader reader;
    reader.Run(db_.GetReference("doc").Child("_ChainSpec").OrderByChild("chainID"));
    ASSERT_TRUE(reader.done);
    EXPECT_FALSE(reader.result.faulted) << reader.result.error;
    // The continuation must not run on the thread that asked for the read.
    EXPECT_NE(reader.thread, std::this_thread::get_id());
    EXPECT_EQ(ChildKeys(reader.result.snapshot), (std::vector<std::string>{"k2", "k1"}));
    CloudSnapshot skin;
    ASSERT_TRUE(reader.result.snapshot.Children()[0].TryGetChild("skinName", skin));
    EXPECT_EQ(skin.ValueText(), "a");
}

TEST_F(RestCloudDatabaseTest, FailuresReportFaulted) {
    struct Case {
        const char* name;
        std::string path;
        std::string errorFragment;
    };
    // No handler is registered for _Nothing, so the server itself answers 404. Each fragment ties
    // the fault to its own cause, not just to any failure.
    const Case cases[] = {
        {"server refuses", "doc/_Locked", "Permission denied"},
        {"not found", "doc/_Nothing", "404"},
        {"torn answer", "doc/_Torn", "not JSON"},
        {"no answer in time", "doc/_Slow", "timeout"},
    };
    db_.SetTimeoutMilliseconds(200);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Reader for each case, because done stays true after a run and would end the next
        // wait at once.
        Reader reader;
        reader.Run(db_.GetReference(c.path));
        ASSERT_TRUE(reader.done);
        EXPECT_TRUE(reader.result.faulted);
        EXPECT_NE(reader.result.error.find(c.errorFragment), std::string::npos) << reader.result.error;
    }
}

TEST(RestCloudDatabaseNoUrlTest, NothingIsSentAndTheReadFaults) {
    engine::CurlWebClient web;
    engine::RestCloudDatabase db("", &web);
    Reader reader;
    // Even without an address the continuation has to be called, with a fault; otherwise Run would
    // wait its full ten seconds and done would be false.
    reader.Run(db.GetReference("doc/_ChainSpec"));
    ASSERT_TRUE(reader.done);
    EXPECT_TRUE(reader.result.faulted);
}

// The base address may end in a slash or not, and one slash results either way. Slashes between
// segments stay, a space becomes %20, and an empty path addresses the root as "/.json".
TEST(RestCloudDatabaseAddressTest, PathSegmentsAreEscaped) {
    EXPECT_EQ(engine::RestCloudDatabase::AddressOf("https://db.example/", "doc/_a b"),
              "https://db.example/doc/_a%20b.json");
    EXPECT_EQ(engine::RestCloudDatabase::AddressOf("https://db.example", ""), "https://db.example/.json");
}

TEST(FakeCloudDatabaseTest, AnswersFromItsDocumentOrItsFault) {
    engine::FakeCloudDatabase db;
    db.SetDocument(R"({"doc":{"_Land":{"a":{"id":2},"b":{"id":1}}}})");
    Reader ok;
    ok.Run(db.GetReference("doc/_Land").OrderByChild("id"));
    EXPECT_EQ(ChildKeys(ok.result.snapshot), (std::vector<std::string>{"b", "a"}));
    // The snapshot takes the last segment of the path as its key.
    EXPECT_EQ(ok.result.snapshot.Key(), "_Land");

    // The document is still set, so this shows that a fault wins over it.
    db.SetFault("offline");
    Reader bad;
    bad.Run(db.GetReference("doc/_Land"));
    EXPECT_TRUE(bad.result.faulted);
    EXPECT_EQ(bad.result.error, "offline");
}

}  // namespace
