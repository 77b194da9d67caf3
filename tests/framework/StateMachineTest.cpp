/*
 * Builds a small state machine from test enums, drives it through starts, changes and refused
 * requests, and compares the order of its callbacks with an expected trace. The fixture wires each
 * state's actions to a shared Probe, which records what ran and can send a second request from
 * inside a chosen callback. Update routines are coroutines: their first step runs within the call
 * that enters the state, and later steps need a stepped frame. A trace therefore shows both what
 * happens at once and what survives into later frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/FrameworkFixture.h"
#include "framework/StateMachine.h"

enum class S { A, B, C, D, Missing };
// No state maps u, so it stands for a request without a target. toMissing is mapped, but to a
// state that Build does not register, so the two fail at different lookups.
enum class T { t, u, toC, toD, toMissing };

// EnumName takes its text from this table, so the trace entry "A exit t" depends on the names
// here. An explicit specialization has to come before the first use that would instantiate the
// template, hence its place above the fixture.
template <>
struct Vornalis::EnumNames<S> {
    static constexpr std::pair<std::string_view, S> entries[] = {
        {"A", S::A}, {"B", S::B}, {"C", S::C}, {"D", S::D}, {"Missing", S::Missing}};
};
template <>
struct Vornalis::EnumNames<T> {
    static constexpr std::pair<std::string_view, T> entries[] = {
        {"t", T::t}, {"u", T::u}, {"toC", T::toC}, {"toD", T::toD}, {"toMissing", T::toMissing}};
};

namespace {

using Machine = StateMachine<S, T>;

// Where a nested request for toC is made while the machine goes from A to B.
enum class Where { Nowhere, ExitOfA, ChangeListener, EnterOfB, FirstStepOfB, LaterStepOfB };

// The callbacks and routines of one machine hold a plain pointer to this, so it must live for as
// long as any of them can still run.
struct Probe {
    Machine* fsm = nullptr;
    Where from = Where::Nowhere;
    std::vector<std::string> trace;
    int cSteps = 0;
    int dSteps = 0;
    // Sends the request only if the caller's place is the chosen one. The choice is not cleared
    // afterwards, so a place reached twice asks twice.
    void Ask(Where here) {
        if (from == here) fsm->Transition(T::toC);
    }
};

// The second entry needs another frame with the routine still alive, so it would give away a
// routine that outlived a change made before that frame.
engine::Routine UpdateA(Probe* p) {
    p->trace.push_back("A update");
    co_await engine::NextFrame{};
    p->trace.push_back("A update 2");
}

// The first Ask runs inside the call that enters B, the second from a frame step. That difference
// lets the tests ask for a change both while the routine is being started and while it is already
// running.
engine::Routine UpdateB(Probe* p) {
    p->trace.push_back("B update 1");
    p->Ask(Where::FirstStepOfB);
    co_await engine::NextFrame{};
    p->trace.push_back("B update 2");
    p->Ask(Where::LaterStepOfB);
    co_await engine::NextFrame{};
    p->trace.push_back("B update 3");
}

// Endless, so the counter rises by one per frame for each such routine alive. A rise of two in a
// frame means a duplicate, and a rise after leaving the state means a leftover.
engine::Routine Counting(int* steps) {
    while (true) {
        ++*steps;
        co_await engine::NextFrame{};
    }
}

class StateMachineTest : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Build();
    }

    // A fresh machine on its own object.
    void Build() {
        // This frees the previous probe, but the previous machine's object is not destroyed here.
        // Before calling Build again, the old machine must have no routine left that uses its
        // probe: the nested test ends each case either in D, which has no routine, or in B after
        // its last step.
        probeOwned = std::make_unique<Probe>();
        Probe* p = probeOwned.get();
        p->fsm = fsm = engine::GameObject::Create("Dragon")->AddComponent<Machine>();
        auto* a = fsm->AddNewState(S::A);
        a->OnStateEnter = [p] { p->trace.push_back("A enter"); };
        // The routine is a free function taking the pointer as a parameter, because a coroutine
        // copies its parameters into its own frame. A lambda that was itself a coroutine would
        // reach its captures through the lambda object instead.
        a->OnStateUpdate = [p] { return UpdateA(p); };
        a->OnStateExit = [p](T by) {
            p->trace.push_back("A exit " + Vornalis::EnumName(by));
            p->Ask(Where::ExitOfA);
        };
        a->AddTransition(T::t, S::B);
        a->AddTransition(T::toMissing, S::Missing);
        auto* b = fsm->AddNewState(S::B);
        b->OnStateEnter = [p] {
            p->trace.push_back("B enter");
            p->Ask(Where::EnterOfB);
        };
        b->OnStateUpdate = [p] { return UpdateB(p); };
        b->OnStateExit = [p](T by) { p->trace.push_back("B exit " + Vornalis::EnumName(by)); };
        b->AddTransition(T::toC, S::C);
        auto* c = fsm->AddNewState(S::C);
        c->OnStateEnter = [p] { p->trace.push_back("C enter"); };
        c->OnStateUpdate = [p] { return Counting(&p->cSteps); };
        c->AddTransition(T::toD, S::D);
        // D gets no update action, which gives the tests a state in which no routine may be
        // running.
        auto* d = fsm->AddNewState(S::D);
        d->OnStateEnter = [p] { p->trace.push_back("D enter"); };
        fsm->OnStateChange.Add([p] {
            p->trace.push_back("change");
            p->Ask(Where::ChangeListener);
        });
    }

    Machine* fsm = nullptr;
    std::unique_ptr<Probe> probeOwned;
    Probe& probe() { return *probeOwned; }
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(StateMachineTest, TransitionRunsExitChangeEnterAndUpdateInOrder) {
    fsm->StartFSM(S::A);
    // A start has no state to leave, so there is no exit entry, yet the change listener is still
    // called.
    EXPECT_EQ(probe().trace, (Trace{"change", "A enter", "A update"}));
    probe().trace.clear();
    fsm->Transition(T::t);
    EXPECT_EQ(probe().trace, (Trace{"A exit t", "change", "B enter", "B update 1"}));
    EXPECT_EQ(fsm->CurrentStateID(), S::B);
    EXPECT_EQ(fsm->PrevStateID(), S::A);
    EXPECT_EQ(fsm->LOG_PREV_STATE, "A");
    EXPECT_EQ(fsm->LOG_CURRENT_STATE, "B");
    EXPECT_EQ(fsm->LOG_TRANSITION_BY, "t");
    EXPECT_FALSE(fsm->IsInTransition());
    Step();
    // A's routine was stopped by the change: its second step never runs.
    EXPECT_EQ(probe().trace, (Trace{"A exit t", "change", "B enter", "B update 1", "B update 2"}));
}

TEST_F(StateMachineTest, UnmappedTransitionWarnsOnceAndChangesNothing) {
    fsm->StartFSM(S::A);
    probe().trace.clear();
    engine::LogCapture capture;
    fsm->Transition(T::u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains("[FSM] 현재 상태[A]에서 u을 통해 변경될 다음 상태가 없습니다."));
    EXPECT_TRUE(probe().trace.empty());
    EXPECT_EQ(fsm->CurrentStateID(), S::A);
}

TEST_F(StateMachineTest, NestedRequestsAreDroppedOrCarriedOutByWhereTheyAreMade) {
    struct Case {
        Where from;
        S finalState;
        Trace trace;  // after the transition and three frames
    };
    // A request made in A's exit action or in the change listener is dropped, and B runs all three
    // of its steps. From B's enter action onwards the request is carried out and the machine ends
    // in C.
    const Case cases[] = {
        {Where::ExitOfA, S::B, {"A exit t", "change", "B enter", "B update 1", "B update 2", "B update 3"}},
        {Where::ChangeListener,
         S::B,
         {"A exit t", "change", "B enter", "B update 1", "B update 2", "B update 3"}},
        // C is entered inside B's enter action; B's update routine never starts.
        {Where::EnterOfB, S::C, {"A exit t", "change", "B enter", "B exit toC", "change", "C enter"}},
        // The routine that asked ends at its next wait.
        {Where::FirstStepOfB,
         S::C,
         {"A exit t", "change", "B enter", "B update 1", "B exit toC", "change", "C enter"}},
        {Where::LaterStepOfB,
         S::C,
         {"A exit t", "change", "B enter", "B update 1", "B update 2", "B exit toC", "change", "C enter"}},
    };
    for (const Case& c : cases) {
        Build();
        fsm->StartFSM(S::A);
        probe().trace.clear();
        // Set only after the start, because StartFSM calls the change listener too and would
        // already trigger a request there.
        probe().from = c.from;
        fsm->Transition(T::t);
        Step(3);
        EXPECT_EQ(fsm->CurrentStateID(), c.finalState) << static_cast<int>(c.from);
        EXPECT_EQ(probe().trace, c.trace) << static_cast<int>(c.from);
        if (c.finalState == S::C) {
            // Exactly one routine runs for C, and the next change stops it.
            int before = probe().cSteps;
            Step();
            EXPECT_EQ(probe().cSteps, before + 1) << static_cast<int>(c.from);
            fsm->Transition(T::toD);
            // Read after the change to D, so the three frames that follow must add nothing.
            int stopped = probe().cSteps;
            Step(3);
            EXPECT_EQ(probe().cSteps, stopped) << static_cast<int>(c.from);
            EXPECT_EQ(fsm->CurrentStateID(), S::D);
        }
    }
}

// Here the change to C happens inside the first step of B's routine, before the outer call has
// finished starting that routine. The handle held afterwards must belong to C's routine and not be
// replaced or cleared when the outer call resumes.
TEST_F(StateMachineTest, FirstStepChangeKeepsTheHandleOfTheCurrentState) {
    fsm->StartFSM(S::A);
    probe().from = Where::FirstStepOfB;
    engine::LogCapture capture;
    fsm->Transition(T::t);
    EXPECT_EQ(fsm->CurrentStateID(), S::C);
    EXPECT_TRUE(fsm->UpdateRoutine());
    EXPECT_FALSE(capture.Contains("When Start StateUpdate coroutine is still alive"));
    Step();
    int before = probe().cSteps;
    Step();
    EXPECT_EQ(probe().cSteps, before + 1);
}

// The target is looked up before A's exit action runs, so the trace stays empty and A stays
// current. The final transition to B shows that the failed attempt did not leave the machine
// marked as busy.
TEST_F(StateMachineTest, UnregisteredTargetLogsAndLeavesTheMachineFree) {
    fsm->StartFSM(S::A);
    probe().trace.clear();
    engine::LogCapture capture;
    fsm->Transition(T::toMissing);
    EXPECT_TRUE(capture.Contains("[Error] 상태 ID[Missing]에 해당하는 상태가 존재 하지 않습니다,"));
    EXPECT_TRUE(probe().trace.empty());
    EXPECT_EQ(fsm->CurrentStateID(), S::A);
    EXPECT_FALSE(fsm->IsInTransition());
    fsm->Transition(T::t);
    EXPECT_EQ(fsm->CurrentStateID(), S::B);
}

TEST_F(StateMachineTest, StateWithoutUpdateRoutineStartsNone) {
    fsm->StartFSM(S::C);
    fsm->Transition(T::toD);
    EXPECT_EQ(fsm->CurrentStateID(), S::D);
    EXPECT_FALSE(fsm->UpdateRoutine());
}

// A duplicate state yields null, so code that configures the returned state relies on unique ids.
// A duplicate transition is logged and ignored: t still leads to B, not C.
TEST_F(StateMachineTest, DuplicatesKeepTheFirstRegistration) {
    engine::LogCapture capture;
    EXPECT_EQ(fsm->AddNewState(S::A), nullptr);
    EXPECT_TRUE(capture.Contains("[Error] 이미 StateID [A]이 있습니다. "));
    State<S, T> state(S::A);
    state.AddTransition(T::t, S::B);
    state.AddTransition(T::t, S::C);
    EXPECT_TRUE(capture.Contains("[Error] 이미 transition[t]이 있습니다. "));
    // Value-initialized to S::A, which neither registration uses, so B can only come from the
    // lookup.
    S next{};
    ASSERT_TRUE(state.TryGetNextState(T::t, next));
    EXPECT_EQ(next, S::B);
}

// Without a current state, CurrentStateID logs a message and returns S::A, the enum's first value.
// The result alone therefore does not tell whether a machine has been started.
TEST_F(StateMachineTest, NoCurrentStateIsReported) {
    engine::LogCapture capture;
    fsm->Transition(T::t);
    EXPECT_TRUE(capture.Contains("[Error] 현재 스테이트가 없습니다."));
    EXPECT_EQ(fsm->CurrentStateID(), S::A);
    EXPECT_TRUE(capture.Contains("FSM NOT CURRENTSTATE"));
    fsm->StartFSM(S::Missing);
    EXPECT_TRUE(capture.Contains("[Error] 상태 ID[Missing]에 해당하는 상태가 존재 하지 않습니다,"));
}

// C's counter would rise by two per frame if the routine of the first start were still running
// beside the new one.
TEST_F(StateMachineTest, RestartStopsTheRunningUpdateRoutine) {
    fsm->StartFSM(S::C);
    engine::LogCapture capture;
    fsm->StartFSM(S::C);
    EXPECT_FALSE(capture.Contains("When Start StateUpdate coroutine is still alive"));
    Step();
    int before = probe().cSteps;
    Step();
    EXPECT_EQ(probe().cSteps, before + 1);
}
