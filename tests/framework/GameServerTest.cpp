/*
 * Sends the game's requests through the curl client to an HTTP server on this machine and checks
 * what arrives, which callback runs and what is kept. A request without a usable token waits in
 * AccessToken while a login runs, then goes out with the new bearer token or fails with the login.
 * Stored requests are replayed from disk by LocalPacketManager and deleted only after a good
 * answer. The server answers on threads of its own, so what it shares with the tests is guarded by
 * a mutex, while the tests step frames until the callbacks have run. The managers are singletons
 * and are reset around each fixture test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/CurlWebClient.h"
#include "engine/services/FakeDeviceInfo.h"
#include "engine/services/FakeWebClient.h"
#include "engine/services/InternetReachabilityVerifier.h"
#include "engine/services/LoopbackServer.h"
#include "engine/services/Services.h"
#include "engine/storage/JsonRecord.h"
#include "framework/AccessToken.h"
#include "framework/FrameworkFixture.h"
#include "framework/IRVManager.h"
#include "framework/LocalPacketManager.h"
#include "framework/NetworkManager.h"
#include "framework/ServerAddress.h"
#include "framework/ServerPackets.h"

namespace {

using E_Packet = NetworkManager::E_Packet;

// Payloads of {"iat":1000,"exp":4600}, {"iat":1000,"exp":1001} and {"iat":7,"exp":9,"s":"?"}.
constexpr const char* kLongToken = "h.eyJpYXQiOjEwMDAsImV4cCI6NDYwMH0.sig";
// Its lifetime is 1001 - 1000 = 1 second, short enough for a test to outlast.
constexpr const char* kShortToken = "h.eyJpYXQiOjEwMDAsImV4cCI6MTAwMX0.sig";
// Carries the same payload as kLongToken behind another first part, so a request shows which login
// its token came from.
constexpr const char* kOtherLongToken = "other.eyJpYXQiOjEwMDAsImV4cCI6NDYwMH0.sig";

// What one request carried, copied while the server handles it, because the request object is gone
// by the time a test looks.
struct Seen {
    std::string path;
    std::string body;
    std::string authorization;
    std::string contentType;
};

struct Answer {
    int status = 200;
    std::string body;
};

// The desktop client, with the bodies in the order they were handed to it.
class RecordingWebClient : public engine::WebClient {
  public:
    // Requests may reach the server in another order than they were sent, so tests about order
    // read this list and not the server's.
    std::shared_ptr<engine::WebOperation> Send(engine::WebRequest request, Callback onDone,
                                               engine::WebCompletion completion) override {
        // The body has to be copied before the request is moved into the inner client on the next
        // line.
        sent.emplace_back(request.body.begin(), request.body.end());
        return inner_.Send(std::move(request), std::move(onDone), completion);
    }
    std::vector<std::string> sent;

  private:
    engine::CurlWebClient inner_;
};

// Builds the login answer as text. The token goes in unescaped, so it must not contain quotes or
// backslashes.
std::string VerifyAnswer(const std::string& token, int error = 0) {
    return "{\"error\":" + std::to_string(error) + ",\"access_token\":\"" + token + "\"}";
}

// Puts a known install id, a recording client and a local server under the managers, then points
// NetworkManager at that server. Tests queue answers first, make a call, step until it is done and
// then look at what was seen.
class GameServerTest : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        auto device = std::make_unique<engine::FakeDeviceInfo>();
        device->SetInstallId("install-42");
        engine::Services::SetDevice(std::move(device));
        auto web = std::make_unique<RecordingWebClient>();
        // The plain pointer is taken before ownership moves to Services. It must not be used once
        // a test has put another client in place.
        web_ = web.get();
        engine::Services::SetWeb(std::move(web));
        NetworkManager::Instance().Reset();
        AccessToken::Instance().Reset();
        LocalPacketManager::Instance().Reset();
        LocalPacketManager::Instance().ForgetReplays();

        // One handler serves both paths and picks the answer queue by path. It runs on a server
        // thread, so the whole body holds the lock.
        auto serve = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            seen_.push_back({req.path, req.body, req.get_header_value("Authorization"),
                             req.get_header_value("Content-Type")});
            std::deque<Answer>& queue = req.path == "/auth/verify" ? verifyAnswers_ : configAnswers_;
            // A path with no queued answer gives a 500, so a request that a test did not expect
            // fails instead of passing quietly.
            Answer answer = queue.empty() ? Answer{500, ""} : queue.front();
            // The last answer stays in the queue: with A and B queued, the answers are A, B, B and
            // so on.
            if (queue.size() > 1) queue.pop_front();
            // The refusal depends on the body and not on the queue, because two requests sent
            // together may arrive in either order.
            if (req.body.find("refuse") != std::string::npos) answer = {200, "{\"error\":1}"};
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        };
        server_.Http().Post("/auth/verify", serve);
        server_.Http().Post("/config", serve);
        ASSERT_TRUE(server_.Start());
        NetworkManager::Instance().SetServerURL(server_.Url("/"));
    }
    void TearDown() override {
        // Stopping comes first because the handler uses members of this fixture. server_ is
        // declared before them and so is destroyed after them, which means its destructor would be
        // too late to end the handler.
        server_.Stop();
        NetworkManager::Instance().Reset();
        AccessToken::Instance().Reset();
        LocalPacketManager::Instance().Reset();
        engine::Services::ResetAll();
        FrameworkFixture::TearDown();
    }

    // The last queued answer keeps being given.
    void AnswerVerify(std::vector<Answer> answers) {
        // Replaces the whole queue, so an answer left over from an earlier step can't be given
        // later.
        std::lock_guard lock(mutex_);
        verifyAnswers_.assign(answers.begin(), answers.end());
    }
    void AnswerConfig(std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        configAnswers_.assign(answers.begin(), answers.end());
    }
    // Returns a copy made under the lock, so a test can go through it while the server is still
    // running.
    std::vector<Seen> SeenRequests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // Steps frames until the condition holds (bounded: about ten seconds).
    bool StepUntil(const std::function<bool()>& condition) {
        // 2000 rounds of 5 milliseconds make the ten seconds. The sleep is real time, which the
        // server and the client need between frames.
        for (int i = 0; i < 2000; ++i) {
            if (condition()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Looks once more, because the last step may have met the condition.
        return condition();
    }
    // A login and the requests already sent are tracked in different places, so both must be idle.
    // With nothing pending it returns at once, without stepping a frame.
    bool Settle() {
        return StepUntil([] {
            return NetworkManager::Instance().InFlightCount() == 0 && !AccessToken::Instance().IsLoading();
        });
    }

    // Leaves its answer in the verify queue, so a test that needs another login result has to
    // queue it afterwards. A failed login never sets done and shows up as a timeout.
    void LogIn(const std::string& token) {
        AnswerVerify({{200, VerifyAnswer(token)}});
        bool done = false;
        NetworkManager::Instance().Verify("install-42", "guest", "", [&] { done = true; }, {});
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    // Outcome of one call: which callback ran, and how often.
    struct Outcome {
        int success = 0;
        int fail = 0;
        // The callbacks hold a pointer to this object, so it must stay in place and outlive the
        // request.
        NetworkManager::DelegateOnSuccess OnSuccess() {
            return [this] { ++success; };
        }
        NetworkManager::DelegateOnFail OnFail() {
            return [this] { ++fail; };
        }
        // Either callback ends the wait. The counts are then compared exactly, so a callback that
        // ran twice or ran beside the other is noticed.
        bool Done() const { return success + fail > 0; }
    };

    testing_support::LoopbackServer server_;
    RecordingWebClient* web_ = nullptr;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::deque<Answer> verifyAnswers_;
    std::deque<Answer> configAnswers_;
};

TEST_F(GameServerTest, ConfigWithoutTokenLogsInAsThisInstallThenSendsTheBearer) {
    AnswerVerify({{200, VerifyAnswer(kLongToken)}});
    AnswerConfig({{200, "{\"error\":0,\"config\":{\"version\":3}}"}});
    std::vector<std::string> cover;
    // Each call adds a line with its key as a number, so the order of showing and hiding can be
    // compared as plain text.
    NetworkManager::Instance().SetLoadingCover(
        [&](NetworkManager::E_Network key) { cover.push_back("show " + std::to_string(int32_t(key))); },
        [&](NetworkManager::E_Network key) { cover.push_back("hide " + std::to_string(int32_t(key))); });

    Outcome outcome;
    NetworkManager::Instance().Config(outcome.OnSuccess(), outcome.OnFail());
    // The login starts within the Config call itself, before any frame is stepped.
    EXPECT_TRUE(AccessToken::Instance().IsLoading());
    ASSERT_TRUE(StepUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.success, 1);
    EXPECT_EQ(outcome.fail, 0);

    std::vector<Seen> seen = SeenRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/auth/verify");
    // The bodies are compared as exact text, so the order of the fields counts. It differs between
    // the two requests: here verify_id comes before verify_type, and in the config body it comes
    // after.
    EXPECT_EQ(seen[0].body,
              "{\"device\":\"android\",\"device_id\":\"install-42\",\"verify_id\":\"\","
              "\"verify_type\":\"guest\"}");
    // The login itself goes out without an Authorization header.
    EXPECT_EQ(seen[0].authorization, "");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[1].path, "/config");
    EXPECT_EQ(seen[1].body,
              "{\"device\":\"android\",\"device_id\":\"\",\"verify_type\":\"\",\"verify_id\":\"\"}");
    EXPECT_EQ(seen[1].authorization, std::string("Bearer ") + kLongToken);
    EXPECT_EQ(AccessToken::Instance().GetIat(), 1000);
    EXPECT_EQ(AccessToken::Instance().GetExp(), 4600);

    // Keys count up from the smallest 32-bit number, one for each request: -2147483648 for the
    // login and -2147483647 for the config. Each key is hidden before the next one is shown.
    std::string first = std::to_string(INT32_MIN);
    std::string second = std::to_string(INT32_MIN + 1);
    EXPECT_EQ(cover, (std::vector<std::string>{"show " + first, "hide " + first, "show " + second,
                                               "hide " + second}));
}

TEST_F(GameServerTest, AnExpiredTokenQueuesTheRequestAndLogsInAgain) {
    LogIn(kShortToken);
    EXPECT_FALSE(AccessToken::Instance().IsExpire());
    // The token lives for one second, so it is good right after the login and expired after 1.5.
    StepSeconds(1.5);
    ASSERT_TRUE(AccessToken::Instance().IsExpire());

    AnswerVerify({{200, VerifyAnswer(kOtherLongToken)}});
    AnswerConfig({{200, "{\"error\":0}"}});
    Outcome outcome;
    NetworkManager::Instance().Config(outcome.OnSuccess(), outcome.OnFail());
    // The request is put in the waiting list during the call and is not sent with the expired
    // token.
    EXPECT_EQ(AccessToken::Instance().WaitingCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.success, 1);

    std::vector<Seen> seen = SeenRequests();
    // The first entry is the login made by LogIn, so the new login and the delayed config are the
    // second and third.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].path, "/auth/verify");
    EXPECT_EQ(seen[2].path, "/config");
    EXPECT_EQ(seen[2].authorization, std::string("Bearer ") + kOtherLongToken);
}

TEST_F(GameServerTest, AFailedLoginFailsTheWaitingRequestsAndALaterRequestLogsInAgain) {
    AnswerVerify({{500, "down"}});
    Outcome first;
    Outcome second;
    // Passes the answer on to the normal config handling, so the test can send bodies of its own
    // that are easy to tell apart.
    auto onConfig = [](const std::string& data, E_Packet packet, NetworkManager::DelegateOnFail onFail) {
        return NetworkManager::Instance().OnConfig(data, packet, onFail);
    };
    NetworkManager::Instance().SendAndWaitPacket("{\"n\":1}", E_Packet::CONFIG, onConfig, first.OnSuccess(),
                                                 first.OnFail());
    NetworkManager::Instance().SendAndWaitPacket("{\"n\":2}", E_Packet::CONFIG, onConfig, second.OnSuccess(),
                                                 second.OnFail());
    // Both requests wait behind the same login. That is why the server sees one request in all
    // below: the login, and neither config.
    EXPECT_EQ(AccessToken::Instance().WaitingCount(), 2u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(first.fail, 1);
    EXPECT_EQ(second.fail, 1);
    EXPECT_EQ(first.success + second.success, 0);
    EXPECT_EQ(AccessToken::Instance().WaitingCount(), 0u);
    ASSERT_EQ(SeenRequests().size(), 1u);

    // Both wait again behind a new login, and go out in the order they were made.
    AnswerVerify({{200, VerifyAnswer(kLongToken)}});
    AnswerConfig({{200, "{\"error\":0}"}});
    // Success goes into the order list here, so only the fail counts of these two outcomes are
    // used.
    Outcome third;
    Outcome fourth;
    std::vector<int> order;  // answers may come back in either order
    NetworkManager::Instance().SendAndWaitPacket(
        "{\"n\":3}", E_Packet::CONFIG, onConfig, [&] { order.push_back(3); }, third.OnFail());
    NetworkManager::Instance().SendAndWaitPacket(
        "{\"n\":4}", E_Packet::CONFIG, onConfig, [&] { order.push_back(4); }, fourth.OnFail());
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(third.fail + fourth.fail, 0);
    // Entry 0 is the login that failed, entry 1 is the second login, and the two waiting requests
    // follow.
    ASSERT_EQ(web_->sent.size(), 4u);
    EXPECT_NE(web_->sent[1].find("guest"), std::string::npos);
    EXPECT_EQ(web_->sent[2], "{\"n\":3}");
    EXPECT_EQ(web_->sent[3], "{\"n\":4}");
}

TEST_F(GameServerTest, ABadVerifyAnswerFailsAndKeepsTheOldToken) {
    struct Case {
        const char* name;
        Answer answer;
    };
    // Each answer breaks a different step, from the status and the JSON to the token and its
    // fields. The server error carries a usable token to show that the body of a failed answer is
    // ignored.
    const Case cases[] = {
        {"error 1", {200, VerifyAnswer(kOtherLongToken, 1)}},
        {"invalid JSON", {200, "{\"error\":0,"}},
        {"empty answer", {200, ""}},
        {"server error", {500, VerifyAnswer(kOtherLongToken)}},
        {"token without payload", {200, VerifyAnswer("justonepart")}},
        {"payload of standard Base64",
         {200, VerifyAnswer("h.eyJpYXQiOjcsImV4cCI6MzYwNywic3ViIjoiPz8/Pj4+In0.s")}},
        {"payload without exp", {200, VerifyAnswer("h.eyJpYXQiOjF9.s")}},
        {"iat not an integer", {200, VerifyAnswer("h.eyJpYXQiOiJhIiwiZXhwIjoyfQ.s")}},
    };
    LogIn(kLongToken);
    // Kept as GetToken returns it, so the comparison after each case covers the whole bearer text.
    const std::string kept = AccessToken::Instance().GetToken();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the queue on every round keeps one case's answer from reaching the next.
        AnswerVerify({c.answer});
        Outcome outcome;
        NetworkManager::Instance().Verify("install-42", "guest", "", outcome.OnSuccess(), outcome.OnFail());
        ASSERT_TRUE(StepUntil([&] { return outcome.Done(); }));
        EXPECT_EQ(outcome.fail, 1);
        EXPECT_EQ(outcome.success, 0);
        EXPECT_EQ(AccessToken::Instance().GetToken(), kept);
        // The expiry is checked beside the token, because an answer that is only half read must
        // not change either one.
        EXPECT_EQ(AccessToken::Instance().GetExp(), 4600);
    }
}

TEST_F(GameServerTest, TheTokenNeverReachesTheLog) {
    engine::LogCapture capture;
    AnswerVerify({{200, VerifyAnswer(kLongToken)}});
    AnswerConfig({{500, "{\"error\":9}"}});
    Outcome outcome;
    NetworkManager::Instance().Config(outcome.OnSuccess(), outcome.OnFail());
    ASSERT_TRUE(StepUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.fail, 1);
    // Proves that the failure was logged and captured. Without it the loop below could pass on an
    // empty log.
    EXPECT_TRUE(capture.Contains("CONFIG failed"));
    // Looks for the payload part alone, so the token would be found with or without the bearer
    // prefix.
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.text.find("eyJpYXQiOjEwMDAsImV4cCI6NDYwMH0"), std::string::npos) << line.text;
}

TEST(AccessTokenTest, PayloadsAreUrlSafeBase64PaddedToFour) {
    struct Case {
        const char* text;
        bool ok;
        const char* decoded;
    };
    const Case cases[] = {
        {"MDEyMzQ1Njc4OWFiY2RlZg", true, "0123456789abcdef"},  // 22 characters: two "=" added
        {"MDEyMzQ1Njc4OWFiY2RlZg==", true, "0123456789abcdef"},
        {"Pz8_Pj4-", true, "?\?\?>>>"},
        {"Pz8/Pj4+", false, ""},
        {"MDEyM", false, ""},
        {"MD=y", false, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker value shows that a failed decode leaves the output as it was.
        std::string out = "untouched";
        EXPECT_EQ(AccessToken::TryDecodeBase64Url(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.decoded : "untouched");
    }
}

TEST_F(GameServerTest, StoredTokensReadTheirLifetimeFromThePayload) {
    struct Case {
        const char* token;
        int iat;
        int exp;
    };
    const Case cases[] = {
        {"h.eyJpYXQiOjcsImV4cCI6OSwicyI6Ij8ifQ.s", 7, 9},  // padded with two "="
        {"h.eyJpYXQiOjcsImV4cCI6MzYwNywic3ViIjoiPz8_Pj4-In0.s", 7, 3607},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        // SetData takes a token directly, with no login and no request to the server.
        ASSERT_TRUE(AccessToken::Instance().SetData(c.token));
        EXPECT_EQ(AccessToken::Instance().GetIat(), c.iat);
        EXPECT_EQ(AccessToken::Instance().GetExp(), c.exp);
        // GetToken returns the value ready for the Authorization header, with the "Bearer " prefix
        // added.
        EXPECT_EQ(AccessToken::Instance().GetToken(), std::string("Bearer ") + c.token);
    }
    // The token stored last in the loop lives for 3607 - 7 = 3600 seconds, so one second does not
    // use it up.
    StepSeconds(1.0);
    EXPECT_FALSE(AccessToken::Instance().IsExpire());
    ASSERT_TRUE(AccessToken::Instance().SetData("h.eyJpYXQiOjcsImV4cCI6OSwicyI6Ij8ifQ.s"));
    // This token lives for 9 - 7 = 2 seconds, and 2.1 is just past that.
    StepSeconds(2.1);
    EXPECT_TRUE(AccessToken::Instance().IsExpire());
}

TEST_F(GameServerTest, NothingLeavesForAnAddressThatIsNotAllowed) {
    // The fake client records requests, so anything that slipped through would show in its list
    // without leaving the machine.
    auto fake = std::make_unique<engine::FakeWebClient>();
    engine::FakeWebClient* web = fake.get();
    engine::Services::SetWeb(std::move(fake));
    // With a valid token in place no login is needed, so the address is the only reason left for
    // these calls to fail.
    ASSERT_TRUE(AccessToken::Instance().SetData(kLongToken));
    // Covers an empty base, plain http to another host, other schemes, and hosts that merely begin
    // with a loopback name or address.
    const char* bases[] = {"",
                           "http://example.com",
                           "http://127.0.0.1.example.com/",
                           "ftp://127.0.0.1/",
                           "http://localhost.evil/",
                           "file:///tmp/"};
    for (const char* base : bases) {
        SCOPED_TRACE(base);
        NetworkManager::Instance().SetServerURL(base);
        Outcome outcome;
        NetworkManager::Instance().Config(outcome.OnSuccess(), outcome.OnFail());
        // No frame is stepped before this check, so the refusal has to call onFail within the
        // Config call.
        EXPECT_EQ(outcome.fail, 1);
        EXPECT_EQ(NetworkManager::Instance().InFlightCount(), 0u);
    }
    EXPECT_TRUE(web->Requests().empty());

    // An allowed address gets a request with a time limit and no redirects.
    NetworkManager::Instance().SetServerURL("https://game.example/api/");
    NetworkManager::Instance().Config();
    std::vector<engine::WebRequest> sent = web->Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, "https://game.example/api/config");
    // Without redirects, the address that was checked is the only one that receives the token.
    EXPECT_EQ(sent[0].redirectLimit, 0);
    EXPECT_GT(sent[0].timeoutMilliseconds, 0);
}

TEST(ServerAddressTest, JoinsWithOneSlashAndAllowsHttpsOrLoopback) {
    struct JoinCase {
        const char* base;
        const char* path;
        const char* joined;
    };
    // Slashes are removed from both sides of the joint and one is put back, however many there
    // were. When either side is empty the other is returned alone, with no slash added.
    const JoinCase joins[] = {
        {"https://a.example", "config", "https://a.example/config"},
        {"https://a.example/", "/config", "https://a.example/config"},
        {"https://a.example//", "//auth/verify", "https://a.example/auth/verify"},
        {"", "config", "config"},
        {"https://a.example", "", "https://a.example"},
    };
    for (const JoinCase& c : joins)
        EXPECT_EQ(ServerAddress::Join(c.base, c.path), c.joined) << c.base << " + " << c.path;

    struct AllowCase {
        const char* url;
        bool allowed;
    };
    const AllowCase allows[] = {
        {"https://game.example/config", true},
        {"HTTPS://game.example", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.1.2.3/", true},
        {"http://localhost/", true},
        {"http://[::1]:99/", true},
        {"http://game.example/", false},
        {"http://127.0.0.1.example/", false},
        {"http://user@127.0.0.1/", true},
        {"http://127.0.0.1@game.example/", false},
        {"https:///nohost", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
        {"http://256.0.0.1/", false},
    };
    for (const AllowCase& c : allows)
        EXPECT_EQ(ServerAddress::IsAllowed(c.url), c.allowed) << c.url;
}

// Adds a user id to the server fixture, which gives LocalPacketManager a folder to store requests
// in.
class StoredPacketTest : public GameServerTest {
  protected:
    void SetUp() override {
        GameServerTest::SetUp();
        LocalPacketManager::Instance().SetUID("7");
        ASSERT_TRUE(LocalPacketManager::Instance().isReady());
    }
    std::string Folder() { return LocalPacketManager::Instance().folderPath(); }
    bool Exists(const std::string& path) { return std::filesystem::exists(path); }
};

TEST_F(StoredPacketTest, AStoredRequestIsDeletedOnlyOnceTheServerTookIt) {
    // A token is set beforehand so that the replay needs no login, which would add a request to
    // the list compared below.
    ASSERT_TRUE(AccessToken::Instance().SetData(kLongToken));
    ConfigReq req{"android", "d", "guest", ""};
    // The device id contains "refuse", which makes the server's handler answer this request with
    // an error.
    ConfigReq refusedReq{"android", "refuse", "guest", ""};
    std::string taken = LocalPacketManager::Instance().StorePacket(req, "a");
    std::string refused = LocalPacketManager::Instance().StorePacket(refusedReq, "b");
    ASSERT_FALSE(taken.empty());
    // Has no packet name in front, so it can't be matched to a kind of request.
    std::string junk = Folder() + "/JUNK.dat";
    { std::ofstream(junk) << "whatever"; }
    // The name follows the pattern of a stored config request, but the content can't be read as
    // one.
    std::string damaged = Folder() + "/CONFIG.c.dat";
    { std::ofstream(damaged) << "not a record"; }
    VerifyReq other{"android", "d", "", "guest"};
    std::string wrongType = Folder() + "/CONFIG.d.dat";
    // StorePacket returns the path it wrote. Copying that file gives a well-formed verify record
    // under a config name, so only the mismatch of the two can stop it.
    std::filesystem::copy_file(LocalPacketManager::Instance().StorePacket(other, "x"), wrongType);
    // The original is removed so that the misnamed copy is the only verify record in the folder.
    std::filesystem::remove(Folder() + "/VERIFY.x.dat");

    // The first request is taken; the second is answered with an error and stays.
    AnswerConfig({{200, "{\"error\":0}"}});
    LocalPacketManager::Instance().SendAllToServer();
    ASSERT_TRUE(Settle());

    // Just the two readable config requests go out, in the order of their keys "a" and "b", with
    // the same text as the records they were stored from.
    EXPECT_EQ(web_->sent,
              (std::vector<std::string>{engine::ToJsonText(req), engine::ToJsonText(refusedReq)}));
    std::vector<Seen> seen = SeenRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].authorization, std::string("Bearer ") + kLongToken);
    EXPECT_FALSE(Exists(taken));
    EXPECT_TRUE(Exists(refused));
    // Files that could not be sent are left where they are, since a replay deletes only what the
    // server accepted.
    EXPECT_TRUE(Exists(junk));
    EXPECT_TRUE(Exists(damaged));
    EXPECT_TRUE(Exists(wrongType));
}

TEST_F(StoredPacketTest, StoredRequestsWaitForATokenAndAFolder) {
    std::string path = LocalPacketManager::Instance().StorePacket(ConfigReq{"android", "", "", ""});
    LocalPacketManager::Instance().SendAllToServer();
    // Had a request gone out, Settle would wait for its answer, so an empty list afterwards means
    // that nothing was sent.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(SeenRequests().empty());
    EXPECT_TRUE(Exists(path));

    ASSERT_TRUE(AccessToken::Instance().SetData(kLongToken));
    // The second half turns the situation round: the token is there now, but Reset has dropped the
    // user's folder.
    LocalPacketManager::Instance().Reset();
    LocalPacketManager::Instance().SendAllToServer();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(SeenRequests().empty());
}

TEST_F(StoredPacketTest, AVerifiedConnectionReplaysTheStoreOncePerFile) {
    ASSERT_TRUE(AccessToken::Instance().SetData(kLongToken));
    AnswerConfig({{200, "{\"error\":0}"}});
    std::string path = LocalPacketManager::Instance().StorePacket(ConfigReq{"android", "", "", ""});

    engine::GameObject* host = engine::GameObject::Create("Reachability");
    auto* verifier = host->AddComponent<engine::InternetReachabilityVerifier>();
    IRVManager* watcher = IRVManager::Instance();
    ASSERT_NE(watcher, nullptr);
    watcher->SetVerifier(verifier);
    // Gives the new components a frame before the status changes begin.
    Step();

    // A check still in progress is no connection yet, so the store stays untouched.
    verifier->SetStatus(engine::InternetReachabilityVerifier::Status::Checking);
    EXPECT_EQ(NetworkManager::Instance().InFlightCount(), 0u);
    verifier->SetStatus(engine::InternetReachabilityVerifier::Status::Verified);
    watcher->CheckCurrentNetStatus();  // a second look while the first send is out
    // The second look finds the same file still stored, because it is deleted only after the
    // answer. It must not be sent again while its first send is under way.
    EXPECT_EQ(NetworkManager::Instance().InFlightCount(), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SeenRequests().size(), 1u);
    EXPECT_FALSE(Exists(path));
    // Lets the watcher go before TearDown takes away the world that holds its verifier.
    IRVManager::Release();
}

}  // namespace
