/*
 * Runs the curl web client against real servers on this machine, and the fake one against its
 * table. A request goes out with Send, the transfer happens elsewhere, and the result becomes
 * visible when the test drains the main-thread queue, unless worker completion was asked for. The
 * base fixture serves the ordinary routes; the redirect fixture adds a second server in the role
 * of a foreign host and records what it receives, so a test can prove what was not sent as well as
 * what came back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/CurlWebClient.h"
#include "engine/services/FakeWebClient.h"
#include "engine/services/LoopbackServer.h"
#include "engine/services/WebOperation.h"

namespace {

using engine::WebRequest;
using engine::WebResponse;
using engine::WebResult;

// Drains the main-thread queue until the operation is done (bounded: about ten seconds).
bool DrainUntilDone(const engine::WebOperation& op) {
    for (int i = 0; i < 2000 && !op.IsDone(); ++i) {
        engine::MainThreadQueue::Drain();
        // Sleeps only if the drain did not finish the operation, so a quick answer costs no extra
        // 5 ms.
        if (!op.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return op.IsDone();
}

// Owns a client and a running server per test. Subclasses add their routes through AddRoutes,
// which SetUp calls before the server starts.
class WebClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        auto& http = server_.Http();
        http.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            // Sends the request's token back, so one response shows both that request headers go
            // out and that response headers come in.
            res.set_header("X-Echo", req.get_header_value("X-Token"));
            res.set_content("hello world", "text/plain");
        });
        http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string type = req.get_header_value("Content-Type");
            std::string fields;
            for (auto& [k, v] : req.params)
                fields += k + "=" + v + ";";
            // The server parses form bodies into params, which are listed as key=value; pairs.
            // Other bodies leave params empty and are returned as raw bytes, so the reply shows
            // the content type, a bar, and what arrived.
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
            // Holds the reply until TearDown releases it, or for ten seconds at most. The
            // predicate covers a release that came before the wait began.
            slowWake_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            std::string body(6 * 1024 * 1024, '\0');
            // Byte i depends on its position, so a lost or swapped piece changes the content and
            // not just the length.
            for (size_t i = 0; i < body.size(); ++i)
                body[i] = char('a' + i % 26);
            res.set_content(body, "application/octet-stream");
        });
        // Called from SetUp and not from a constructor, so a subclass's override is the one that
        // runs.
        AddRoutes(http);
        ASSERT_TRUE(server_.Start());
    }
    virtual void AddRoutes(httplib::Server&) {}
    // Releases a handler still waiting in /slow. Without it, stopping the server afterwards would
    // have to wait until that handler's ten seconds were over.
    void TearDown() override {
        {
            std::lock_guard lock(slowMutex_);
            released_ = true;
        }
        slowWake_.notify_all();
    }

    // Sends and drains to the end, so tests can treat a request as a plain call. The response is
    // returned by value and outlives the operation.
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
    // Sent as X-Echo and looked up as x-echo: header names must match regardless of case.
    ASSERT_TRUE(r.TryGetHeader("x-echo", echo));
    EXPECT_EQ(echo, "abc");
}

TEST_F(WebClientTest, PostSendsTextBytesAndFormFields) {
    struct Case {
        const char* name;
        WebRequest request;
        std::string expected;
    };
    // The bytes case has a zero in the middle, so its expected text needs an explicit length: 24
    // for the content type, 1 for the bar and 3 for the bytes make 28. The form case has quotes,
    // braces and a space, which must survive encoding and decoding.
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
    // Far below the ten seconds that /slow may hold its reply, so the client's timeout is what
    // ends the transfer.
    timed.timeoutMilliseconds = 200;
    auto refused = WebRequest::Get(server_.Url("/moved"));
    // Zero allows no hop at all, so the first redirect is already an error. Its status, 302, is
    // still reported.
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
    // A 404 counts as a protocol error, but the text the server sent with it must stay readable.
    auto r = Fetch(WebRequest::Get(server_.Url("/missing")));
    EXPECT_EQ(r.Text(), "no such page");
}

TEST_F(WebClientTest, RedirectWithinTheLimitIsFollowed) {
    auto request = WebRequest::Get(server_.Url("/moved"));
    // The route needs a single hop, so 1 is the smallest limit that lets it through.
    request.redirectLimit = 1;
    auto r = Fetch(request);
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.Text(), "hello world");
}

TEST_F(WebClientTest, SeveralMegabyteBodyArrivesWhole) {
    auto r = Fetch(WebRequest::Get(server_.Url("/big")));
    ASSERT_EQ(r.result, WebResult::Success);
    ASSERT_EQ(r.body.size(), 6u * 1024 * 1024);
    // Compares in a plain loop that ends at the first difference, so a wrong body gives one
    // failure and not millions.
    bool same = true;
    for (size_t i = 0; i < r.body.size() && same; ++i)
        same = r.body[i] == uint8_t('a' + i % 26);
    EXPECT_TRUE(same);
}

// A second server stands for another host: it records what reaches it.
class WebClientRedirectTest : public WebClientTest {
  protected:
    // The order matters: the base SetUp calls AddRoutes, which writes the other server's port into
    // its redirect targets, so that server must have its port already.
    void SetUp() override {
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on server threads while the test reads the list, hence the lock here
            // and in Seen().
            std::lock_guard lock(seenMutex_);
            // A request stripped of token and body is recorded as "GET /record token= body=", so
            // anything carried along would show in the text.
            seen_.push_back(req.method + " " + req.path + " token=" + req.get_header_value("X-Token") +
                            " body=" + req.body);
            res.set_content("other host", "text/plain");
        };
        other_.Http().Get("/record", record);
        other_.Http().Post("/record", record);
        ASSERT_TRUE(other_.Start());
        WebClientTest::SetUp();
    }
    void AddRoutes(httplib::Server& http) override {
        // Makes a handler that answers with a given status and Location. The target is captured by
        // value because the handler is called long after AddRoutes has returned.
        auto redirect = [](std::string target, int status) {
            return [target, status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_header("Location", target);
            };
        };
        const std::string port = std::to_string(OtherPort());
        // The name localhost and the port both differ from the first server's address, so the
        // client must treat it as another host although it is the same machine.
        http.Get("/to-other-host", redirect("http://localhost:" + port + "/record", 302));
        http.Post("/post-to-other-host", redirect("http://localhost:" + port + "/record", 307));
        http.Post("/post-to-same-host", redirect("/echo", 307));
        http.Post("/post-see-other", redirect("http://localhost:" + port + "/record", 303));
        http.Get("/to-any-address", redirect("http://0.0.0.0:" + port + "/record", 302));
        http.Get("/to-file", redirect("file:///etc/hostname", 302));
        http.Get("/to-ftp", redirect("ftp://127.0.0.1:" + port + "/record", 301));
        // Points at itself, so only the redirect limit can end it.
        http.Get("/loop", redirect("/loop", 302));
    }
    int OtherPort() const {
        return std::stoi(other_.Url("").substr(std::string("http://127.0.0.1:").size()));
    }
    // Returns a copy, so the caller can compare it without holding the lock.
    std::vector<std::string> Seen() {
        std::lock_guard lock(seenMutex_);
        return seen_;
    }

    std::mutex seenMutex_;
    std::vector<std::string> seen_;
    // Declared last so that it is destroyed, and its thread joined, before the list and mutex its
    // handler uses.
    testing_support::LoopbackServer other_;
};

TEST_F(WebClientRedirectTest, EveryHopIsHeldToHttpsOrLoopbackAndCredentialsStayWithTheirHost) {
    auto withToken = [](WebRequest r) {
        r.headers.push_back({"X-Token", "secret"});
        return r;
    };
    const std::string other = "127.0.0.1:" + std::to_string(OtherPort());
    struct Case {
        const char* name;
        WebRequest request;
        WebResult result;
        std::string errorFragment;  // "" for a success
        std::string text;           // of a success
        // The exact requests the other server may receive. An empty list means that nothing at all
        // may reach it, which an error result alone would not prove.
        std::vector<std::string> seen;
    };
    std::vector<Case> cases = {
        {"a redirect to another host drops the token",
         withToken(WebRequest::Get(server_.Url("/to-other-host"))),
         WebResult::Success,
         "",
         "other host",
         {"GET /record token= body="}},
        {"a 307 to another host would re-send the body",
         withToken(WebRequest::PostText(server_.Url("/post-to-other-host"), "coins=5")),
         WebResult::ConnectionError,
         "carry the body",
         "",
         {}},
        {"a 303 to another host goes as a bare GET",
         withToken(WebRequest::PostText(server_.Url("/post-see-other"), "coins=5")),
         WebResult::Success,
         "",
         "other host",
         {"GET /record token= body="}},
        {"a 307 on the same host keeps its body",
         withToken(WebRequest::PostText(server_.Url("/post-to-same-host"), "coins=5")),
         WebResult::Success,
         "",
         "text/plain; charset=utf-8|coins=5",
         {}},
        {"plain http off loopback",
         WebRequest::Get(server_.Url("/to-any-address")),
         WebResult::ConnectionError,
         "only allowed to this machine",
         "",
         {}},
        {"a file address",
         WebRequest::Get(server_.Url("/to-file")),
         WebResult::ConnectionError,
         "only https",
         "",
         {}},
        {"another scheme",
         WebRequest::Get(server_.Url("/to-ftp")),
         WebResult::ConnectionError,
         "only https",
         "",
         {}},
        {"a loop",
         WebRequest::Get(server_.Url("/loop")),
         WebResult::ConnectionError,
         "Redirect limit",
         "",
         {}},
        {"direct: a file",
         WebRequest::Get("file:///etc/hostname"),
         WebResult::ConnectionError,
         "only https",
         "",
         {}},
        {"direct: http off loopback",
         WebRequest::Get("http://0.0.0.0:" + std::to_string(OtherPort()) + "/record"),
         WebResult::ConnectionError,
         "only allowed to this machine",
         "",
         {}},
        {"direct: a loopback name as the user part",
         WebRequest::Get("http://127.0.0.1@0.0.0.0:" + std::to_string(OtherPort()) + "/record"),
         WebResult::ConnectionError,
         "only allowed to this machine",
         "",
         {}},
        {"direct: another scheme",
         WebRequest::Get("gopher://" + other + "/record"),
         WebResult::ConnectionError,
         "only https",
         "",
         {}},
        {"direct: no scheme",
         WebRequest::Get(other + "/record"),
         WebResult::ConnectionError,
         "refused",
         "",
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The servers live through all cases, so the record of the previous one has to be
            // dropped first.
            std::lock_guard lock(seenMutex_);
            seen_.clear();
        }
        auto r = Fetch(c.request);
        EXPECT_EQ(r.result, c.result) << r.error;
        if (c.errorFragment.empty()) {
            EXPECT_EQ(r.Text(), c.text);
        } else {
            EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
        }
        // No waiting is needed: the handler records a request before its answer is sent, and Fetch
        // returns only after the answer is in.
        EXPECT_EQ(Seen(), c.seen);
    }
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
    // The local transfer has had 200 ms, so an operation completing from the worker thread would
    // most likely be done by now.
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Result(), WebResult::InProgress);
    EXPECT_EQ(calls.load(), 0);
    ASSERT_TRUE(DrainUntilDone(*op));
    EXPECT_EQ(calls.load(), 1);
    // The test thread does the draining, so the callback must have run on it.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    // One more drain shows that the completion was not queued a second time.
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(WebClientTest, WorkerCompletionRunsOffTheMainThread) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread::id callbackThread;
    // The returned operation is not kept, so the transfer must live on and complete without the
    // caller holding it. The main-thread queue is not drained anywhere in this test.
    client_.Send(
        WebRequest::Get(server_.Url("/hello")),
        [&](const WebResponse&) {
            std::lock_guard lock(m);
            callbackThread = std::this_thread::get_id();
            done = true;
            // Notifying under the lock keeps the waiting test from returning, and destroying cv,
            // while the call is still in progress.
            cv.notify_all();
        },
        engine::WebCompletion::Worker);
    std::unique_lock lock(m);
    // The predicate is checked before waiting, so a callback that has already run is not missed.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return done; }));
    EXPECT_NE(callbackThread, std::this_thread::get_id());
}

TEST_F(WebClientTest, AbortStopsATransferInFlight) {
    auto op = client_.Send(WebRequest::Get(server_.Url("/slow")));
    // Gives the request time to get under way; /slow holds its answer much longer, so the abort
    // meets an unfinished transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    op->Abort();
    // An aborted operation is waited for like any other, by draining until it is done, and then
    // reports Aborted.
    ASSERT_TRUE(DrainUntilDone(*op));
    EXPECT_EQ(op->Result(), WebResult::Aborted);
}

TEST(FakeWebClientTest, AnswersFromItsTableInALaterFrame) {
    engine::MainThreadQueue::Clear();
    engine::FakeWebClient web;
    web.SetTextAnswer("http://game/a", "alpha");
    auto known = web.Send(WebRequest::Get("http://game/a"));
    auto unknown = web.Send(WebRequest::Get("http://game/b"));
    // Even an answer known beforehand waits for the drain, so code tested with the fake sees the
    // same order as with a real transfer.
    EXPECT_FALSE(known->IsDone());
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(known->Response().Text(), "alpha");
    // An address with no entry in the table fails like an unreachable server, and is still
    // recorded among the requests in the order sent.
    EXPECT_EQ(unknown->Result(), WebResult::ConnectionError);
    ASSERT_EQ(web.Requests().size(), 2u);
    EXPECT_EQ(web.Requests()[1].url, "http://game/b");
}

}  // namespace
