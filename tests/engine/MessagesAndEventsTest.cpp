/*
 * Checks two ways of calling code indirectly: messages sent to an object's components by handler
 * name, and events that call added functions. Message handlers are registered per component type
 * in SetUp and must then be found for derived types as well. The event test changes the list of
 * listeners during a dispatch to pin down which of them still run.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"

namespace {

using engine::GameObject;

// Records what arrives, through the three handler forms: no argument, the raw std::any, and a
// typed value.
struct Receiver : engine::Component {
    std::vector<std::string> got;
    void StandbyScene() { got.push_back("StandbyScene"); }
    // The cast needs exactly a std::string inside and throws for another type, so callers pass
    // std::string("x") and not a bare literal.
    void Named(const std::any& arg) { got.push_back("Named " + std::any_cast<std::string>(arg)); }
    void Count(int n) { got.push_back("Count " + std::to_string(n)); }
};
// Nothing is registered for this type itself; it must receive messages through the handlers of its
// base.
struct DerivedReceiver : Receiver {};
struct Other : engine::Component {};

class MessagesTest : public engine::testing::WorldFixture {
  public:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterMessage<Receiver>("StandbyScene", &Receiver::StandbyScene);
        engine::RegisterMessage<Receiver>("Named", &Receiver::Named);
        engine::RegisterMessage<Receiver>("Count", &Receiver::Count);
    }
};

TEST_F(MessagesTest, DeliversByNameToEveryComponentThatHasTheHandler) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Other>();
    Receiver* r = go->AddComponent<Receiver>();
    DerivedReceiver* d = go->AddComponent<DerivedReceiver>();
    EXPECT_TRUE(engine::SendMessage(go, "StandbyScene"));
    EXPECT_TRUE(engine::SendMessage(go, "Named", std::string("x")));
    EXPECT_TRUE(engine::SendMessage(go, "Count", 3));
    EXPECT_EQ(r->got, (std::vector<std::string>{"StandbyScene", "Named x", "Count 3"}));
    EXPECT_EQ(d->got, r->got);
    EXPECT_EQ(d->TypeName(), "DerivedReceiver");

    // The scene switcher's way: the component whose type name is the scene's, only that one.
    EXPECT_EQ(r->GetComponent<DerivedReceiver>(), d);
    EXPECT_TRUE(engine::Messages::SendTo(d, "StandbyScene"));
    // Other has no handler of that name, so the direct send reports false.
    EXPECT_FALSE(engine::Messages::SendTo(go->GetComponent<Other>(), "StandbyScene"));
    // One more than the sibling: SendTo reached this component alone, while SendMessage had
    // reached both.
    EXPECT_EQ(d->got.size(), r->got.size() + 1);
}

TEST_F(MessagesTest, MissingHandlersAndBadTargetsAreIgnored) {
    GameObject* go = GameObject::Create("go");
    Receiver* r = go->AddComponent<Receiver>();
    engine::LogCapture log;
    EXPECT_FALSE(engine::SendMessage(go, "NoSuchMethod"));
    EXPECT_FALSE(engine::SendMessage(nullptr, "StandbyScene"));
    // An unknown handler name and a null target both return false without a log line, unlike the
    // wrong argument type further down.
    EXPECT_TRUE(log.Lines().empty());
    go->SetActive(false);
    // An inactive object receives nothing, even though its component has the handler.
    EXPECT_FALSE(engine::SendMessage(go, "StandbyScene"));
    go->SetActive(true);
    // A typed handler given the wrong type logs and skips.
    engine::SendMessage(go, "Count", std::string("three"));
    EXPECT_TRUE(log.Contains("wrong type"));
    EXPECT_TRUE(r->got.empty());
}

TEST(EventTest, DispatchRunsOverASnapshot) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead and captured by reference, because a token is known only after Add returns,
    // while the functions need it during the dispatch.
    int selfToken = 0, laterToken = 0;
    selfToken = event.Add([&](int v) {
        calls.push_back("self " + std::to_string(v));
        event.Remove(selfToken);
    });
    event.Add([&](int v) {
        calls.push_back("adder " + std::to_string(v));
        if (v == 1) event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
        if (v == 1) event.Remove(laterToken);
    });
    laterToken = event.Add([&](int v) { calls.push_back("later " + std::to_string(v)); });
    // "self" runs and removes itself. "adder" then adds a listener, which has to wait for the next
    // dispatch, and removes "later", which is skipped although its turn had not come yet.
    event(1);
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "adder 1", "adder 2", "added 2"}));
    // It was already removed during the first dispatch, so there is nothing left to remove. The
    // two remaining listeners are "adder" and "added".
    EXPECT_FALSE(event.Remove(selfToken));
    EXPECT_EQ(event.size(), 2u);
}

}  // namespace
