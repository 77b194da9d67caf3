/*
 * Tests the game's thin layer over platform services: local notifications, loading text from a
 * path or address, and the device id. Most tests install a fake service, call the facade, and then
 * inspect what the fake received or what the callback was given. Loading a local file calls back
 * at once, while web answers arrive only as frames are stepped. One test uses the real web client
 * against a loopback server to check which addresses it refuses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/CurlWebClient.h"
#include "engine/services/FakeDeviceInfo.h"
#include "engine/services/FakeNotificationService.h"
#include "engine/services/FakeWebClient.h"
#include "engine/services/LoopbackServer.h"
#include "engine/services/Services.h"
#include "framework/FileUtils.h"
#include "framework/FrameworkFixture.h"
#include "framework/LocalPushManager.h"
#include "framework/Utility.h"

namespace {

class PlatformFacadeTest : public framework_testing::FrameworkFixture {
  protected:
    // Services are shared by the process, so the fakes are dropped here and cannot reach the next
    // test.
    void TearDown() override {
        engine::Services::ResetAll();
        FrameworkFixture::TearDown();
    }
    // The returned reference points into the object that Services now owns, so it is good only
    // until the service is replaced or reset.
    engine::FakeNotificationService& FakeNotifications() {
        auto fake = std::make_unique<engine::FakeNotificationService>();
        auto* raw = fake.get();
        engine::Services::SetNotifications(std::move(fake));
        return *raw;
    }
};

// Counting the calls, and not only keeping the text, shows a callback that never came or came
// twice.
struct Loaded {
    int calls = 0;
    std::string text;
};

// The callback holds a reference, so the Loaded object must outlive every load that was started
// with it.
FileUtils::OnLoadComplete Into(Loaded& loaded) {
    return [&loaded](const std::string& text) {
        ++loaded.calls;
        loaded.text = text;
    };
}

}  // namespace

TEST_F(PlatformFacadeTest, FirstPlayRemindersAreScheduledAndAllIdsCancelled) {
    auto& notifications = FakeNotifications();
    LocalPushManager& push = LocalPushManager::Instance();
    const struct {
        int id;
        int seconds;
    } reminders[] = {{LocalPushManager::NEWUSER2HOURS, 7200},
                     {LocalPushManager::NEWUSER4HOURS, 14400},
                     {LocalPushManager::NEWUSER24HOURS, 86400}};
    for (const auto& r : reminders)
        push.SendLocalPushNotification("Tessaline", "All your dragons miss you! Come and PLAY!", r.id,
                                       r.seconds);
    ASSERT_EQ(notifications.Requests().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const engine::LocalNotification& sent = notifications.Requests()[i];
        EXPECT_EQ(sent.id, reminders[i].id);
        EXPECT_EQ(sent.delaySeconds, reminders[i].seconds);
        EXPECT_EQ(sent.title, "Tessaline");
        EXPECT_EQ(sent.text, "All your dragons miss you! Come and PLAY!");
        EXPECT_TRUE(sent.sound);
        EXPECT_TRUE(sent.defaultSmallIcon);
        // A sum of 3 stands for white, with red, green and blue each at 1.
        EXPECT_FLOAT_EQ(sent.smallIconColor.r + sent.smallIconColor.g + sent.smallIconColor.b, 3.0f);
    }
    EXPECT_EQ(notifications.Scheduled().size(), 3u);
    push.CancelAllLocalPushNotification();
    // All six ids are cancelled although only three were scheduled, so reminders left from an
    // earlier run of the game would go too.
    EXPECT_EQ(notifications.Cancelled(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(notifications.Scheduled().empty());
    EXPECT_FALSE(push.hasLaunchedFromPush());
    notifications.SetLaunchedFromNotification(3);
    EXPECT_TRUE(push.hasLaunchedFromPush());
}

TEST_F(PlatformFacadeTest, LocalFilesCallBackAtOnce) {
    const std::string path = (persistentDir() / "doc.json").string();
    // The file starts with a UTF-8 byte order mark, which must be gone from the text handed on,
    // since a JSON reader may stumble over it.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF{\"a\":1}";
    engine::LogCapture capture;
    Loaded found, missing;
    FileUtils::LoadDataFromPath(path, Into(found));
    EXPECT_EQ(found.calls, 1);
    EXPECT_EQ(found.text, "{\"a\":1}");
    EXPECT_TRUE(capture.Contains("LoadStreamingAsset : " + path));
    const std::string none = (persistentDir() / "none.json").string();
    FileUtils::LoadDataFromPath(none, Into(missing));
    // A missing file still calls back, once and with empty text, so a caller waiting for the
    // answer is not left hanging.
    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(missing.text, "");
    EXPECT_TRUE(capture.Contains("File not found : " + none));
}

TEST_F(PlatformFacadeTest, AddressesAreFetchedAndCallBackOnceOnTheMainThread) {
    auto web = std::make_unique<engine::FakeWebClient>();
    web->SetTextAnswer("http://example.test/a.json", "{\"b\":2}");
    // The body "gone" comes with status 404 and must not reach the caller, who gets an empty text
    // as for an address with no answer.
    web->SetTextAnswer("http://example.test/404", "gone", 404);
    engine::Services::SetWeb(std::move(web));
    Loaded ok, notFound, unreachable;
    engine::LogCapture capture;
    FileUtils::LoadDataFromPath("http://example.test/a.json", Into(ok));
    FileUtils::LoadDataFromPath("http://example.test/404", Into(notFound));
    FileUtils::LoadDataFromPath("http://nowhere.test/", Into(unreachable));
    // Nothing may call back inside LoadDataFromPath itself; the answers come during the steps that
    // follow.
    EXPECT_EQ(ok.calls + notFound.calls + unreachable.calls, 0);
    Step(2);
    EXPECT_EQ(ok.calls, 1);
    EXPECT_EQ(ok.text, "{\"b\":2}");
    EXPECT_EQ(notFound.calls, 1);
    EXPECT_EQ(notFound.text, "");
    EXPECT_EQ(unreachable.calls, 1);
    EXPECT_EQ(unreachable.text, "");
    EXPECT_GE(capture.Count(engine::LogLevel::Error), 2);
}

// Through the game's own web client: what it refuses (a file, plain http off loopback, also as a redirect)
// gives the caller nothing, and the file is not read.
TEST_F(PlatformFacadeTest, AddressesTheWebClientRefusesGiveNothing) {
    std::string port;  // known once the server listens, before any request
    testing_support::LoopbackServer server;
    server.Http().Get("/a.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"b\":2}", "application/json");
    });
    server.Http().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    // The handler captures the port by reference because routes are set up before Start, when the
    // port is not yet known.
    server.Http().Get("/to-any", [&port](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://0.0.0.0:" + port + "/a.json");
    });
    ASSERT_TRUE(server.Start());
    port = server.Url("").substr(std::string("http://127.0.0.1:").size());
    engine::Services::SetWeb(std::make_unique<engine::CurlWebClient>());
    struct Case {
        std::string url;
        std::string text;
    };
    const Case cases[] = {
        {server.Url("/a.json"), "{\"b\":2}"},
        {server.Url("/to-file"), ""},
        {server.Url("/to-any"), ""},
        {"file:///etc/hostname", ""},
        {"http://0.0.0.0:" + port + "/a.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Loaded loaded;
        engine::LogCapture capture;
        FileUtils::LoadDataFromPath(c.url, Into(loaded));
        // Real transfers take real time, so frames are stepped with a 5 ms pause between them, up
        // to 1000 times or about five seconds, and the loop ends as soon as the callback has come.
        for (int i = 0; i < 1000 && loaded.calls == 0; ++i) {
            Step(1);
            if (loaded.calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(loaded.calls, 1);
        EXPECT_EQ(loaded.text, c.text);
        if (c.text.empty()) {
            // The log tells a refusal from a transfer that merely failed, as both give empty text.
            EXPECT_TRUE(capture.Contains("refused")) << c.url;
        }
    }
}

TEST_F(PlatformFacadeTest, DeviceIdComesFromTheDevice) {
    auto device = std::make_unique<engine::FakeDeviceInfo>();
    device->SetInstallId("install-1");
    engine::Services::SetDevice(std::move(device));
    EXPECT_EQ(Vornalis::Utility::GetDeviceID(), "install-1");
}
