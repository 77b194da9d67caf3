#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/EnumNames.h"
#include "framework/State.h"

// A finite state machine over two enumerations, run as a component: the update routine of the current
// state runs on it.
template <typename TState, typename TTransition>
class StateMachine : public engine::Component {
  public:
    using StateType = State<TState, TTransition>;

    // The new state to set handlers and transitions on; none when the id is already registered.
    StateType* AddNewState(TState newStateID) {
        if (dicStates.count(newStateID) != 0) {
            engine::Log::Error(
                fmt::format("[Error] 이미 StateID [{}]이 있습니다. ", Vornalis::EnumName(newStateID)));
            return nullptr;
        }
        auto state = std::make_unique<StateType>(newStateID);
        StateType* raw = state.get();
        dicStates.emplace(newStateID, std::move(state));
        return raw;
    }

    void AddState(std::unique_ptr<StateType> newState) {
        if (!newState) return;
        if (dicStates.count(newState->stateID) != 0) {
            engine::Log::Error(
                fmt::format("[Error] 이미 StateID [{}]이 있습니다. ", Vornalis::EnumName(newState->stateID)));
            return;
        }
        TState id = newState->stateID;
        dicStates.emplace(id, std::move(newState));
    }

    void StartFSM(TState startStateID) {
        auto it = dicStates.find(startStateID);
        if (it == dicStates.end()) {
            engine::Log::Error(fmt::format("[Error] 상태 ID[{}]에 해당하는 상태가 존재 하지 않습니다,",
                                           Vornalis::EnumName(startStateID)));
            return;
        }
        // A restart (a reused object) leaves no routine of the old state behind.
        StopUpdateRoutine();
        currentState = it->second.get();
        OnEnterState();
    }

    void Transition(TTransition transition) {
        if (isInTransition) return;
        if (!currentState) {
            engine::Log::Error("[Error] 현재 스테이트가 없습니다.");
            return;
        }
        TState target{};
        if (!currentState->TryGetNextState(transition, target)) {
            engine::Log::Warning(fmt::format("[FSM] 현재 상태[{}]에서 {}을 통해 변경될 다음 상태가 없습니다.",
                                             Vornalis::EnumName(currentState->stateID),
                                             Vornalis::EnumName(transition)));
            return;
        }
        isInTransition = true;
        LOG_TRANSITION_BY = Vornalis::EnumName(transition);
        ChangeState(target, transition);
    }

    TState CurrentStateID() const {
        if (!currentState) {
            engine::Log::Error("FSM NOT CURRENTSTATE");
            return static_cast<TState>(0);
        }
        return currentState->stateID;
    }
    TState PrevStateID() const { return prevStateID; }
    bool HasCurrentState() const { return currentState != nullptr; }
    // Whether the current state maps the transition (no log either way).
    bool Accepts(TTransition transition) const {
        TState target{};
        return currentState && currentState->TryGetNextState(transition, target);
    }
    bool IsInTransition() const { return isInTransition; }
    const engine::RoutineHandle& UpdateRoutine() const { return updateRoutine; }

    engine::Event<> OnStateChange;
    std::string LOG_CURRENT_STATE;
    std::string LOG_PREV_STATE;
    std::string LOG_TRANSITION_BY;

  private:
    void ChangeState(TState nextStateID, TTransition transition) {
        engine::Log::Warning(fmt::format("[{}] - Trying to change state to ({})", gameObject()->name(),
                                         Vornalis::EnumName(nextStateID)));
        auto it = dicStates.find(nextStateID);
        if (it == dicStates.end()) {
            engine::Log::Error(fmt::format("[Error] 상태 ID[{}]에 해당하는 상태가 존재 하지 않습니다,",
                                           Vornalis::EnumName(nextStateID)));
            // The request is over: the machine must take the next one.
            isInTransition = false;
            return;
        }
        nextState = it->second.get();
        StopUpdateRoutine();
        LOG_PREV_STATE = Vornalis::EnumName(currentState->stateID);
        if (currentState->OnStateExit) currentState->OnStateExit(transition);
        prevStateID = currentState->stateID;
        currentState = nextState;
        nextState = nullptr;
        OnEnterState();
    }

    void OnEnterState() {
        const unsigned entry = ++enterCount;
        StateType* entered = currentState;
        engine::Log::Warning(
            fmt::format("OnEnterState : {}-{}", gameObject()->name(), Vornalis::EnumName(entered->stateID)));
        LOG_CURRENT_STATE = Vornalis::EnumName(entered->stateID);
        OnStateChange();
        isInTransition = false;
        if (entered->OnStateEnter) entered->OnStateEnter();
        // A change made by the enter action has entered its own state and started its routine already.
        if (entry != enterCount) return;
        if (updateRoutine) engine::Log::Error("When Start StateUpdate coroutine is still alive");
        if (!entered->OnStateUpdate) return;
        engine::RoutineHandle handle = StartCoroutine(entered->OnStateUpdate());
        if (entry == enterCount) {
            updateRoutine = handle;
            return;
        }
        // The routine's first step changed the state; the state it belonged to is gone, so it ends at its
        // next wait, and the handle kept is the one of the state now current.
        StopCoroutine(handle);
    }

    void StopUpdateRoutine() {
        if (!updateRoutine) return;
        StopCoroutine(updateRoutine);
        updateRoutine = {};
    }

    std::map<TState, std::unique_ptr<StateType>> dicStates;
    StateType* currentState = nullptr;
    StateType* nextState = nullptr;
    TState prevStateID{};
    bool isInTransition = false;
    engine::RoutineHandle updateRoutine;
    unsigned enterCount = 0;
};
