#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/CurlWebClient.h"
#include "engine/services/FakeWebClient.h"
#include "engine/services/LoopbackServer.h"
#include "engine/services/WebOperation.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

using engine::WebRequest;
using engine::WebResponse;
using engine::WebResult;

// Drains the main-thread queue until the operation is done (bounded: about ten seconds).
bool DrainUntilDone(const engine::WebOperation& op) {
    for (int i = 0; i < 2000 && !op.IsDone(); ++i) {
        engine::MainThreadQueue::Drain();
        if (!op.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return op.IsDone();
}

class WebClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        auto& http = server_.Http();
        http.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Echo", req.get_header_value("X-Token"));
            res.set_content("hello world", "text/plain");
        });
        http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string type = req.get_header_value("Content-Type");
            std::string fields;
            for (auto& [k, v] : req.params)
                fields += k + "=" + v + ";";
            res.set_content(type + "|" + (req.params.empty() ? req.body : fields), "text/plain");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        http.Get("/moved",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex_);
            slowWake_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            std::string body(6 * 1024 * 1024, '\0');
            for (size_t i = 0; i < body.size(); ++i)
                body[i] = char('a' + i % 26);
            res.set_content(body, "application/octet-stream");
        });
        ASSERT_TRUE(server_.Start());
    }
    void TearDown() override {
        {
            std::lock_guard lock(slowMutex_);
            released_ = true;
        }
        slowWake_.notify_all();
    }

    WebResponse Fetch(WebRequest request) {
        auto op = client_.Send(std::move(request));
        EXPECT_TRUE(DrainUntilDone(*op));
        return op->Response();
    }

    std::mutex slowMutex_;
    std::condition_variable slowWake_;
    bool released_ = false;
    engine::CurlWebClient client_;
    testing_support::LoopbackServer server_;  // stops first: its handlers use the members above
};

TEST_F(WebClientTest, GetReturnsBodyStatusAndHeaders) {
    auto request = WebRequest::Get(server_.Url("/hello"));
    request.headers.push_back({"X-Token", "abc"});
    auto r = Fetch(request);
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.Text(), "hello world");
    EXPECT_TRUE(r.error.empty());
    std::string echo;
    ASSERT_TRUE(r.TryGetHeader("x-echo", echo));
    EXPECT_EQ(echo, "abc");
}

TEST_F(WebClientTest, PostSendsTextBytesAndFormFields) {
    struct Case {
        const char* name;
        WebRequest request;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"text", WebRequest::PostText(server_.Url("/echo"), "{\"a\":1}", "application/json"),
         "application/json|{\"a\":1}"},
        {"bytes", WebRequest::PostBytes(server_.Url("/echo"), {'x', 0, 'y'}),
         std::string("application/octet-stream|x\0y", 28)},
        {"form", WebRequest::PostForm(server_.Url("/echo"), {{"commands", "{\"cmd\":\"load level\"}"}}),
         "application/x-www-form-urlencoded|commands={\"cmd\":\"load level\"};"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Fetch(c.request);
        EXPECT_EQ(r.result, WebResult::Success);
        EXPECT_EQ(r.Text(), c.expected);
    }
}

TEST_F(WebClientTest, FailuresReportTheirKind) {
    struct Case {
        const char* name;
        WebRequest request;
        WebResult result;
        long status;
        std::string errorFragment;
    };
    auto timed = WebRequest::Get(server_.Url("/slow"));
    timed.timeoutMilliseconds = 200;
    auto refused = WebRequest::Get(server_.Url("/moved"));
    refused.redirectLimit = 0;
    std::vector<Case> cases = {
        {"not found", WebRequest::Get(server_.Url("/missing")), WebResult::ProtocolError, 404, "404"},
        {"timeout", timed, WebResult::ConnectionError, 0, "timeout"},
        {"refused redirect", refused, WebResult::ConnectionError, 302, "Redirect limit"},
        {"unsupported scheme", WebRequest::Get("ftp://127.0.0.1/x"), WebResult::ConnectionError, 0, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Fetch(c.request);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.statusCode, c.status);
        EXPECT_FALSE(r.error.empty());
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
    }
}

TEST_F(WebClientTest, NotFoundKeepsTheServersBody) {
    auto r = Fetch(WebRequest::Get(server_.Url("/missing")));
    EXPECT_EQ(r.Text(), "no such page");
}

TEST_F(WebClientTest, RedirectWithinTheLimitIsFollowed) {
    auto request = WebRequest::Get(server_.Url("/moved"));
    request.redirectLimit = 1;
    auto r = Fetch(request);
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.Text(), "hello world");
}

TEST_F(WebClientTest, SeveralMegabyteBodyArrivesWhole) {
    auto r = Fetch(WebRequest::Get(server_.Url("/big")));
    ASSERT_EQ(r.result, WebResult::Success);
    ASSERT_EQ(r.body.size(), 6u * 1024 * 1024);
    bool same = true;
    for (size_t i = 0; i < r.body.size() && same; ++i)
        same = r.body[i] == uint8_t('a' + i % 26);
    EXPECT_TRUE(same);
}

TEST_F(WebClientTest, FileUrlsAreRead) {
    testing_support::TempFolder dir;
    {
        std::ofstream out(dir / "table.json");
        out << "{\"k\":1}";
    }
    auto r = Fetch(WebRequest::Get("file://" + (dir / "table.json")));
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.Text(), "{\"k\":1}");

    auto missing = Fetch(WebRequest::Get("file://" + (dir / "absent.json")));
    EXPECT_EQ(missing.result, WebResult::ConnectionError);
    EXPECT_FALSE(missing.error.empty());
}

TEST_F(WebClientTest, CompletesOnTheMainThreadOnlyWhenTheQueueIsDrained) {
    std::atomic<int> calls{0};
    std::thread::id callbackThread;
    auto op = client_.Send(WebRequest::Get(server_.Url("/hello")), [&](const WebResponse& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(r.Text(), "hello world");
    });
    // However long the transfer has had, nothing completes without a drain.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Result(), WebResult::InProgress);
    EXPECT_EQ(calls.load(), 0);
    ASSERT_TRUE(DrainUntilDone(*op));
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(WebClientTest, WorkerCompletionRunsOffTheMainThread) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread::id callbackThread;
    client_.Send(
        WebRequest::Get(server_.Url("/hello")),
        [&](const WebResponse&) {
            std::lock_guard lock(m);
            callbackThread = std::this_thread::get_id();
            done = true;
            cv.notify_all();
        },
        engine::WebCompletion::Worker);
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return done; }));
    EXPECT_NE(callbackThread, std::this_thread::get_id());
}

TEST_F(WebClientTest, AbortStopsATransferInFlight) {
    auto op = client_.Send(WebRequest::Get(server_.Url("/slow")));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    op->Abort();
    ASSERT_TRUE(DrainUntilDone(*op));
    EXPECT_EQ(op->Result(), WebResult::Aborted);
}

TEST(FakeWebClientTest, AnswersFromItsTableInALaterFrame) {
    engine::MainThreadQueue::Clear();
    engine::FakeWebClient web;
    web.SetTextAnswer("http://game/a", "alpha");
    auto known = web.Send(WebRequest::Get("http://game/a"));
    auto unknown = web.Send(WebRequest::Get("http://game/b"));
    EXPECT_FALSE(known->IsDone());
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(known->Response().Text(), "alpha");
    EXPECT_EQ(unknown->Result(), WebResult::ConnectionError);
    ASSERT_EQ(web.Requests().size(), 2u);
    EXPECT_EQ(web.Requests()[1].url, "http://game/b");
}

}  // namespace
