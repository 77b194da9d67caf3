/*
 * Follows server requests from NetworkManager to the shell's cover, using a web client that
 * answers when the test tells it to. SetUp installs the game, puts that client in place and builds
 * a cover with an icon; a test then sends a request, looks at the cover and hands in the answer.
 * The cover is held under one key per request sent, counting up from INT32_MIN after
 * NetworkManager is reset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardServices.h"
#include "content/GameContent.h"
#include "engine/app/AppHooks.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/services/WebClient.h"
#include "engine/services/WebOperation.h"
#include "framework/AccessToken.h"
#include "framework/CoverKey.h"
#include "framework/CoverManager.h"
#include "framework/NetworkManager.h"
#include "framework/ShellFixture.h"

namespace {

// A web client whose requests stay out until the test answers them.
class HeldWebClient : public engine::WebClient {
  public:
    // Only the URL and the response callback are kept; the completion argument is ignored.
    std::shared_ptr<engine::WebOperation> Send(engine::WebRequest request, Callback onDone,
                                               engine::WebCompletion) override {
        auto op = std::make_shared<engine::WebOperation>(request.url);
        held_.push_back({op, std::move(onDone)});
        return op;
    }
    size_t HeldCount() const { return held_.size(); }
    // Needs at least one held request, which the tests assert first. The entry is taken out of the
    // list before its callback runs, so a callback may send a new request without disturbing it.
    // The operation is completed first because the callback reads its response.
    void AnswerOldest(engine::WebResponse response) {
        Held held = std::move(held_.front());
        held_.erase(held_.begin());
        held.op->Complete(std::move(response));
        if (held.onDone) held.onDone(held.op->Response());
    }

  private:
    struct Held {
        // Shared with whoever called Send, so both sides see the same completed operation.
        std::shared_ptr<engine::WebOperation> op;
        Callback onDone;
    };
    std::vector<Held> held_;
};

engine::WebResponse Answer(engine::WebResult result, long status, const std::string& text) {
    engine::WebResponse r;
    r.result = result;
    r.statusCode = status;
    r.body.assign(text.begin(), text.end());
    return r;
}

// The game as the app installs it: a request to the game server holds the shell's cover, shows its loading
// icon after half a second, and its answer lets the cover go.
class GameContentCoverTest : public framework_testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        NetworkManager::Instance().Reset();
        AccessToken::Instance().Reset();
        GameContent::Install();
        auto web = std::make_unique<HeldWebClient>();
        // Services owns the client after the move; this plain pointer is kept for the tests and is
        // good until ResetAll in TearDown.
        web_ = web.get();
        engine::Services::SetWeb(std::move(web));
        NetworkManager::Instance().SetServerURL("https://game.invalid/");

        engine::GameObject* root = engine::GameObject::Create("Cover");
        engine::GameObject* icon = engine::GameObject::Create("Icon", root->transform());
        cover = root->AddComponent<CoverManager>();
        cover->goIcon = icon;
        ASSERT_TRUE(CoverManager::HasInstance());
    }
    void TearDown() override {
        NetworkManager::Instance().Reset();
        AccessToken::Instance().Reset();
        engine::Services::ResetAll();
        BoardServices::Current().Reset();
        BoardServices::Current().Reset();
        engine::AppHooks::Clear();
        ShellFixture::TearDown();
    }
    // Turns a plain number into a network key, so tests can count keys up from INT32_MIN.
    static CoverKey KeyOf(int32_t value) {
        return CoverKey::Of(static_cast<NetworkManager::E_Network>(value));
    }

    HeldWebClient* web_ = nullptr;
    CoverManager* cover = nullptr;
};

TEST_F(GameContentCoverTest, ARequestHoldsTheCoverUntilItsAnswerComes) {
    struct Case {
        const char* name;
        engine::WebResponse answer;
        bool succeeds;
    };
    const Case cases[] = {
        {"answered",
         Answer(engine::WebResult::Success, 200,
                "{\"error\":0,\"access_token\":\"h.eyJpYXQiOjEwMDAsImV4cCI6NDYwMH0.sig\"}"),
         true},
        {"unreachable", Answer(engine::WebResult::ConnectionError, 0, ""), false},
    };
    // NetworkManager is not reset between the cases, so the second request is expected under
    // INT32_MIN + 1.
    int32_t key = INT32_MIN;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int success = 0, fail = 0;
        NetworkManager::Instance().Verify(
            "install-42", "guest", "", [&] { ++success; }, [&] { ++fail; });
        ASSERT_EQ(web_->HeldCount(), 1u);
        EXPECT_TRUE(cover->IsHeld(KeyOf(key)));
        EXPECT_TRUE(cover->IsShowInHierarchy());
        EXPECT_FALSE(cover->isIconShown());
        // Just past the half second the icon waits for; the cover itself is already up before any
        // time passes.
        StepSeconds(0.6);
        EXPECT_TRUE(cover->isIconShown());

        // The callbacks run inside this call, so the cover and both counters can be checked
        // without another step.
        web_->AnswerOldest(c.answer);
        EXPECT_FALSE(cover->IsHeld(KeyOf(key)));
        EXPECT_EQ(cover->heldCount(), 0);
        EXPECT_FALSE(cover->IsShowInHierarchy());
        EXPECT_EQ(success, c.succeeds ? 1 : 0);
        EXPECT_EQ(fail, c.succeeds ? 0 : 1);
        ++key;
    }
}

TEST_F(GameContentCoverTest, TwoRequestsEachHoldTheCoverUnderTheirOwnKey) {
    NetworkManager::Instance().Config();
    ASSERT_EQ(web_->HeldCount(), 1u);  // the login goes first; the request waits behind it
    EXPECT_TRUE(cover->IsHeld(KeyOf(INT32_MIN)));
    NetworkManager::Instance().Verify("install-42", "guest", "", {}, {});
    ASSERT_EQ(web_->HeldCount(), 2u);
    // The two keys belong to the login and to Verify; the waiting Config request has not been sent
    // and holds none.
    EXPECT_EQ(cover->heldCount(), 2);

    // The first answer lets its key go; the cover stays for the other request.
    web_->AnswerOldest(Answer(engine::WebResult::ConnectionError, 0, ""));
    EXPECT_FALSE(cover->IsHeld(KeyOf(INT32_MIN)));
    EXPECT_TRUE(cover->IsHeld(KeyOf(INT32_MIN + 1)));
    EXPECT_TRUE(cover->IsShowInHierarchy());
    web_->AnswerOldest(Answer(engine::WebResult::ConnectionError, 0, ""));
    EXPECT_FALSE(cover->IsShowInHierarchy());
}

}  // namespace
