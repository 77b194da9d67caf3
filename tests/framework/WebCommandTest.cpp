/*
 * Sends web commands through the network client to a local server and checks both what arrives
 * there and what reaches the callback. The fixture registers two POST routes that record the
 * commands field and reply with whatever answer the test has set. A request leaves the client
 * connecting until its answer has been dealt with, so tests step frames until it settles and then
 * look at the results. Where nothing may be sent, a fake web client takes the server's place and
 * lists the requests it was given.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/FakeWebClient.h"
#include "engine/services/LoopbackServer.h"
#include "engine/services/Reachability.h"
#include "engine/services/Services.h"
#include "framework/FrameworkFixture.h"
#include "framework/NetRequestLevelData.h"
#include "framework/NetworkManagerOLD.h"
#include "framework/WebCommand.h"
#include "framework/WebCommandPackets.h"

namespace {

class WebCommandTest : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Reachability is shared by the whole process and one test switches it off, so it is set
        // here and again in TearDown.
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server_.Http().Post(
            "/qv_admin/maptool.php", [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex_);
                // The marker keeps a request without the field apart from one whose field is
                // empty.
                commands_.push_back(req.has_param("commands") ? req.get_param_value("commands") : "<none>");
                res.set_content(answer_, "text/html");
            });
        server_.Http().Post("/api/level", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // Both routes write to one list; the prefix shows which of them was called.
            commands_.push_back("level:" + req.get_param_value("commands"));
            res.set_content(answer_, "text/html");
        });
        // The routes are in place before the server starts. A fatal failure here skips the test
        // body, but TearDown still runs.
        ASSERT_TRUE(server_.Start());
        client_ = NetworkManagerOLD::Instance();
        ASSERT_NE(client_, nullptr);
        client_->SetServerURLs(server_.Url("/api/"), "https://release.example", URLList::Dev);
        client_->SetMapToolBaseURL(server_.Url(""));
    }
    void TearDown() override {
        // The client goes first, while the server and the web service it uses are still there.
        NetworkManagerOLD::Release();
        server_.Stop();
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Services::ResetAll();
        FrameworkFixture::TearDown();
    }

    void Answer(std::string text) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(text);
    }
    // Returns a copy made under the lock, so the caller can read it while the server goes on
    // recording.
    std::vector<std::string> Commands() {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    // Steps frames until the client is no longer connecting (bounded: about ten seconds).
    bool SettleClient() {
        for (int i = 0; i < 2000 && client_->IsConnecting(); ++i) {
            Step();
            // Stepping frames takes almost no real time, so the sleep gives the server's thread a
            // chance to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more frame lets anything put off to the next frame happen before the caller looks at
        // the results.
        Step();
        return !client_->IsConnecting();
    }

    testing_support::LoopbackServer server_;
    NetworkManagerOLD* client_ = nullptr;
    // Guards answer_ and commands_, which the route handlers use on the server's threads. These
    // members are declared after server_ and so are destroyed before it, which is why TearDown has
    // to stop the server first.
    std::mutex mutex_;
    std::string answer_;
    std::vector<std::string> commands_;
};

TEST_F(WebCommandTest, LevelDataGoesAsTheCommandsFieldAndTheAnswerReachesTheCallback) {
    struct Case {
        const char* name;
        const char* answer;
        bool called;
        bool parsed;
    };
    // There are three outcomes. A good answer reaches the callback as a packet, an answer that
    // reports an error does not reach it, and text that cannot be parsed reaches it as null.
    // Callbacks therefore have to check the pointer.
    const Case cases[] = {
        {"success",
         "{\"result\":\"true\",\"error\":0,\"user\":{\"name\":\"kim\"},\"game\":[{\"gid\":5,\"move_cnt\":20,"
         "\"board_data\":\"b\"}]}",
         true, true},
        {"success with spaces around", "  \n{\"result\":\"true\",\"user\":{\"name\":\"kim\"}}\r\n", true,
         true},
        {"error answer", "{\"result\":\"false\",\"error\":3}", false, false},
        {"invalid JSON", "<html>Fatal error</html>", true, false},
        {"empty answer", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.answer);
        int calls = 0;
        std::optional<ResPacketLevelData> got;
        NetRequestLevelData::Request(5, [&](const ResPacketLevelData* res) {
            ++calls;
            // Copied inside the callback, so the checks below do not depend on how long the packet
            // lives. The lambda captures locals by reference, so the client has to settle before
            // the case ends.
            if (res) got = *res;
        });
        EXPECT_TRUE(client_->IsConnecting());
        ASSERT_TRUE(SettleClient());
        EXPECT_EQ(calls, c.called ? 1 : 0);
        EXPECT_EQ(got.has_value(), c.parsed);
        if (c.parsed) {
            EXPECT_EQ(got->user.name, "kim");
        }
    }
    std::vector<std::string> commands = Commands();
    // Each case must have sent exactly one request, including those whose answer was bad.
    ASSERT_EQ(commands.size(), std::size(cases));
    // The requested level 5 is sent as both start and end, which makes a range of one level.
    EXPECT_EQ(commands[0],
              "{\"cmd\":\"load\",\"table\":\"merge\",\"param\":{\"target\":\"1\",\"start\":5,\"end\":5}}");
}

TEST_F(WebCommandTest, LevelDataFieldsReadByName) {
    Answer(
        "{\"result\":\"true\",\"error\":0,\"game\":[{\"gid\":5,\"difficulty\":2,\"clear_condition\":\"c\","
        "\"items\":1,\"boosters\":2,\"move_cnt\":20,\"powerup\":3,\"drop_data\":\"d\",\"board_data\":\"b\","
        "\"system_data\":\"s\",\"mission_data\":\"m\"}]}");
    std::optional<ResPacketLevelData> got;
    NetRequestLevelData::Request(5, [&](const ResPacketLevelData* res) {
        if (res) got = *res;
    });
    ASSERT_TRUE(SettleClient());
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->game.size(), 1u);
    const PacketGameInfo& g = got->game[0];
    EXPECT_EQ(g.gid, 5);
    EXPECT_EQ(g.difficulty, 2);
    EXPECT_EQ(g.move_cnt, 20);
    EXPECT_EQ(g.powerup, 3);
    // Each text field was given a different letter, so a swapped or unread field would change the
    // joined result.
    EXPECT_EQ(g.clear_condition + g.drop_data + g.board_data + g.system_data + g.mission_data, "cdbsm");
}

TEST_F(WebCommandTest, CommandsJoinTheServerAddressWithOneSlash) {
    Answer("{\"result\":\"true\"}");
    auto req = std::make_shared<ReqPacketLevelData>();
    req->cmd = "ping";
    int calls = 0;
    auto cmd = WebCommand<ResPacketBase>::MakeCommand("/level", req, [&](const ResPacketBase*) { ++calls; });
    // The base ends with a slash and the command begins with one; "/api/" and "/level" must join
    // to "/api/level".
    EXPECT_EQ(cmd->URL, server_.Url("/api/level"));
    client_->StartNetwork(cmd);
    ASSERT_TRUE(SettleClient());
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(Commands().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(Commands()[0].rfind("level:{\"cmd\":\"ping\"", 0), 0u);
}

TEST_F(WebCommandTest, NothingIsSentWithoutReachabilityOrToARefusedAddress) {
    auto fake = std::make_unique<engine::FakeWebClient>();
    // Kept because ownership moves to Services on the next line. The pointer is good until the web
    // service is replaced or reset, which TearDown does.
    engine::FakeWebClient* web = fake.get();
    engine::Services::SetWeb(std::move(fake));
    int calls = 0;
    auto callback = [&](const ResPacketLevelData*) { ++calls; };

    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    NetRequestLevelData::Request(1, callback);
    EXPECT_FALSE(client_->IsConnecting());
    // Carrier data counts as reachable, so from here on only the address can be the reason for a
    // refusal.
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);

    // An empty base, plain http to a named host and a scheme other than http are all refused;
    // under ftp even the loopback address is.
    const char* bases[] = {"", "http://maps.example", "ftp://127.0.0.1"};
    for (const char* base : bases) {
        SCOPED_TRACE(base);
        client_->SetMapToolBaseURL(base);
        NetRequestLevelData::Request(1, callback);
        EXPECT_FALSE(client_->IsConnecting());
    }
    // Gives a request that was merely delayed the frames it would need to show up.
    Step(3);
    EXPECT_TRUE(web->Requests().empty());
    EXPECT_EQ(calls, 0);

    // An accepted address shows that the fake does record requests, so the empty list above means
    // something.
    client_->SetMapToolBaseURL("https://maps.example/");
    NetRequestLevelData::Request(1, callback);
    ASSERT_EQ(web->Requests().size(), 1u);
    EXPECT_EQ(web->Requests()[0].url, "https://maps.example/qv_admin/maptool.php");
    EXPECT_GT(web->Requests()[0].timeoutMilliseconds, 0);
}

TEST_F(WebCommandTest, TheCallbackIsSkippedOnceItsOwnerIsGone) {
    Answer("{\"result\":\"true\"}");
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    int calls = 0;
    auto cmd = WebCommand<ResPacketBase>::MakeCommandForMaptool(
        std::make_shared<ReqPacketLevelData>(), [&](const ResPacketBase*) { ++calls; }, owner);
    engine::Object::Destroy(owner);
    // The frame lets the destruction take effect before the command is sent.
    Step();
    client_->StartNetwork(cmd);
    ASSERT_TRUE(SettleClient());
    // The owner decides only about the callback: the request still goes out and reaches the
    // server.
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(calls, 0);
}

TEST_F(WebCommandTest, StoppingAbandonsTheWaitingCommand) {
    Answer("{\"result\":\"true\"}");
    int calls = 0;
    NetRequestLevelData::Request(2, [&](const ResPacketLevelData*) { ++calls; });
    client_->StopNetwork("given up");
    EXPECT_FALSE(client_->IsConnecting());
    // The client stops connecting at once; these frames would let a late answer reach the callback
    // if the command were still waiting.
    Step(30);
    EXPECT_EQ(calls, 0);
}

}  // namespace
