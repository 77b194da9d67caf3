/*
 * Checks in which order and in which frame the engine calls component hooks. Probes append a line
 * per hook to one shared journal, and a scenario drives objects through creation, activation,
 * destruction or stepping, cutting the journal into lists with Take. The scenario table is matched
 * by index with a table of expected lists, and the fixture is torn down and set up again between
 * rows so that neither objects nor journal lines carry over. A second test covers objects built
 * from a registered template, where hooks must wait until the builder has finished the whole tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using Lines = std::vector<std::string>;

// Shared by all probes, so the order of hooks across several objects shows up as one flat
// sequence. SetUp and Take empty it.
Lines journal;

// Writes "label.Hook" for each hook it overrides. The label tells probes apart: a probe labelled
// "child" that is enabled adds "child.OnEnable".
class Probe : public engine::Component {
  public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    // Optional: an empty function is skipped, otherwise it runs after the Awake line has been
    // written, so lines it causes come after that line.
    std::function<void()> onAwake;

  protected:
    void Awake() override {
        journal.push_back(label_ + ".Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { journal.push_back(label_ + ".OnEnable"); }
    void Start() override { journal.push_back(label_ + ".Start"); }
    void Update() override { journal.push_back(label_ + ".Update"); }
    void LateUpdate() override { journal.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        // The flag becomes part of the line, so pausing gives "on.Pause1" and resuming would give
        // "on.Pause0".
        journal.push_back(label_ + ".Pause" + (paused ? "1" : "0"));
    }
    void OnApplicationFocus(bool focus) override {
        journal.push_back(label_ + ".Focus" + (focus ? "1" : "0"));
    }
    void OnApplicationQuit() override { journal.push_back(label_ + ".Quit"); }

  private:
    std::string label_;
};

class HookOrderTest : public engine::testing::WorldFixture {
  public:
    void SetUp() override {
        // The base fixture goes first; clearing afterwards also drops lines that its set-up might
        // have caused.
        WorldFixture::SetUp();
        journal.clear();
    }
    // Hands over the lines gathered so far and leaves the journal empty, so a list holds just the
    // hooks since the previous Take or SetUp.
    Lines Take() { return std::exchange(journal, {}); }
};

struct HookCase {
    const char* name;
    // Runs the scenario; each returned list is what the journal must hold after that step.
    std::function<std::vector<Lines>(HookOrderTest&)> run;
};

TEST_F(HookOrderTest, Scenarios) {
    // Rows are paired with the expected table below by position. A new scenario needs its expected
    // row at the same index.
    const HookCase cases[] = {
        {"added to an active object",
         [](HookOrderTest& t) {
             GameObject::Create("a")->AddComponent<Probe>("p");
             // Taken before any Step, which pins Awake and OnEnable to the AddComponent call
             // itself. Start has to wait for the next frame.
             Lines added = t.Take();
             t.Step();
             Lines first = t.Take();
             t.Step();
             return std::vector<Lines>{added, first, t.Take()};
         }},
        {"added to an inactive object, activated later",
         [](HookOrderTest& t) {
             GameObject* go = GameObject::Create("a");
             // Deactivated before the probe is added, so Awake is held back too. The idle list
             // stays empty even after a Step.
             go->SetActive(false);
             go->AddComponent<Probe>("p");
             t.Step();
             Lines idle = t.Take();
             go->SetActive(true);
             Lines activated = t.Take();
             t.Step();
             return std::vector<Lines>{idle, activated, t.Take()};
         }},
        {"child of an inactive parent, parent activated",
         [](HookOrderTest& t) {
             GameObject* parent = GameObject::Create("parent");
             parent->SetActive(false);
             parent->AddComponent<Probe>("parent");
             // The child's own active flag is never cleared; it is held back by its parent alone.
             // Activating the parent must therefore wake both, with the parent's Awake and
             // OnEnable ahead of the child's.
             GameObject* child = GameObject::Create("child", parent->transform());
             child->AddComponent<Probe>("child");
             Lines idle = t.Take();
             parent->SetActive(true);
             return std::vector<Lines>{idle, t.Take()};
         }},
        {"deactivation and reactivation",
         [](HookOrderTest& t) {
             GameObject* parent = GameObject::Create("parent");
             parent->AddComponent<Probe>("parent");
             GameObject::Create("child", parent->transform())->AddComponent<Probe>("child");
             t.Step();
             // Drops the creation and first-frame lines, leaving just the reactions to SetActive.
             // Awake and Start must not appear again after reactivation.
             t.Take();
             parent->SetActive(false);
             Lines off = t.Take();
             t.Step();
             Lines idle = t.Take();
             parent->SetActive(true);
             return std::vector<Lines>{off, idle, t.Take()};
         }},
        {"destroy runs disable then destroy, parent first",
         [](HookOrderTest& t) {
             GameObject* parent = GameObject::Create("parent");
             parent->AddComponent<Probe>("parent");
             GameObject::Create("child", parent->transform())->AddComponent<Probe>("child");
             t.Take();
             engine::Destroy(parent);
             // Taken before the frame ends: OnDisable and OnDestroy run inside the Destroy call.
             // All disables come before the first destroy, and the empty second list shows that
             // the end of the frame adds no hook.
             Lines destroyed = t.Take();
             t.Step();
             return std::vector<Lines>{destroyed, t.Take()};
         }},
        {"destroying a never-activated object runs no hooks",
         [](HookOrderTest& t) {
             GameObject* go = GameObject::Create("a");
             go->SetActive(false);
             go->AddComponent<Probe>("p");
             // The probe never got its Awake, so it gets neither OnDisable nor OnDestroy.
             engine::Destroy(go);
             return std::vector<Lines>{t.Take()};
         }},
        {"disabled component wakes but starts only once enabled",
         [](HookOrderTest& t) {
             GameObject* go = GameObject::Create("a");
             go->SetActive(false);
             Probe* p = go->AddComponent<Probe>("p");
             // Disabling the component while its object is inactive separates the two conditions:
             // Awake needs an active object, while OnEnable and Start also need the component
             // enabled.
             p->SetEnabled(false);
             go->SetActive(true);
             t.Step();
             Lines disabled = t.Take();
             p->SetEnabled(true);
             Lines enabled = t.Take();
             t.Step();
             return std::vector<Lines>{disabled, enabled, t.Take()};
         }},
        {"added during update starts in the next frame",
         [](HookOrderTest& t) {
             GameObject* go = GameObject::Create("a");
             Probe* p = go->AddComponent<Probe>("p");
             t.Step();
             t.Take();
             p->onAwake = nullptr;
             struct Spawner : engine::Component {
                 bool done = false;
                 void Update() override {
                     // Without this guard the second Step would add another "late" probe and spoil
                     // the expected list.
                     if (done) return;
                     done = true;
                     gameObject()->AddComponent<Probe>("late");
                 }
             };
             go->AddComponent<Spawner>();
             t.Step();  // the spawner starts and adds "late" during its first Update
             Lines during = t.Take();
             t.Step();
             return std::vector<Lines>{during, t.Take()};
         }},
        {"application pause, focus and quit reach active components only",
         [](HookOrderTest& t) {
             GameObject::Create("on")->AddComponent<Probe>("on");
             GameObject* off = GameObject::Create("off");
             off->AddComponent<Probe>("off");
             // Turned off after it was awake, so the case shows that being awake is not enough to
             // receive application hooks. The Take below drops its OnDisable line.
             off->SetActive(false);
             t.Take();
             t.world().SetPaused(true);
             // Repeating a state must be silent: two SetPaused(true) calls give one "on.Pause1",
             // and two Quit calls give one "on.Quit".
             t.world().SetPaused(true);
             t.world().SetFocus(false);
             t.world().Quit();
             t.world().Quit();
             return std::vector<Lines>{t.Take()};
         }},
    };
    // One row per scenario, in the same order, with one list per Take that the scenario returns.
    // In the row with "late", its Awake and OnEnable fall between p.Update and p.LateUpdate of the
    // frame that adds it, but its Start and first Update come in the next frame.
    const std::vector<std::vector<Lines>> expected = {
        {{"p.Awake", "p.OnEnable"}, {"p.Start", "p.Update", "p.LateUpdate"}, {"p.Update", "p.LateUpdate"}},
        {{}, {"p.Awake", "p.OnEnable"}, {"p.Start", "p.Update", "p.LateUpdate"}},
        {{}, {"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}},
        {{"parent.OnDisable", "child.OnDisable"}, {}, {"parent.OnEnable", "child.OnEnable"}},
        {{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}, {}},
        {{}},
        {{"p.Awake"}, {"p.OnEnable"}, {"p.Start", "p.Update", "p.LateUpdate"}},
        {{"p.Update", "late.Awake", "late.OnEnable", "p.LateUpdate"},
         {"late.Start", "p.Update", "late.Update", "p.LateUpdate", "late.LateUpdate"}},
        {{"on.Pause1", "on.Focus0", "on.Quit"}},
    };
    // Stops the test when the tables differ in length, since the loop uses one index for both.
    ASSERT_EQ(std::size(cases), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The framework has already called SetUp once, so the fixture is torn down first and then
        // set up again. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        EXPECT_EQ(cases[i].run(*this), expected[i]);
    }
}

TEST_F(HookOrderTest, TemplateBuilderRunsHooksAfterTheTreeIsComplete) {
    // Looks for a sibling from inside Awake. It writes nothing to the journal, so the expected
    // lines below begin with the probe's.
    struct Needy : engine::Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = gameObject()->GetComponent<Probe>() != nullptr; }
    };
    engine::Templates::Register("Needy", [](GameObject& root) {
        // Needy goes in before the Probe it looks for. If Awake ran inside AddComponent here, as
        // it does on an ordinary active object, sawSibling would stay false.
        root.AddComponent<Needy>();
        root.AddComponent<Probe>("p");
        GameObject::Create("child", root.transform())->AddComponent<Probe>("child");
    });
    GameObject* made = engine::Templates::Instantiate("Needy");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetComponent<Needy>()->sawSibling);
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "child.Awake", "child.OnEnable"}));

    // Created just before the failing call, so the line it finds comes from the unknown name,
    // which must give null and a log line naming the template.
    engine::LogCapture log;
    EXPECT_EQ(engine::Templates::Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchTemplate"));
}

}  // namespace
