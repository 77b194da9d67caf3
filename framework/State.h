#pragma once

#include <fmt/format.h>

#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "framework/EnumNames.h"

namespace engine {
class Routine;
}

// One state of a StateMachine: its transitions and its enter, update and exit handlers.
template <typename TState, typename TTransition>
class State {
  public:
    using RoutineDelegate = std::function<engine::Routine()>;

    explicit State(TState id) : stateID(id) {}

    // The first mapping of a transition stays in force.
    void AddTransition(TTransition transition, TState toState) {
        if (dicTransition.count(transition) != 0) {
            engine::Log::Error(
                fmt::format("[Error] 이미 transition[{}]이 있습니다. ", Vornalis::EnumName(transition)));
            return;
        }
        dicTransition.emplace(transition, toState);
    }

    [[nodiscard]] bool TryGetNextState(TTransition transition, TState& nextState) const {
        auto it = dicTransition.find(transition);
        if (it == dicTransition.end()) return false;
        nextState = it->second;
        return true;
    }

    const TState stateID;
    std::map<TTransition, TState> dicTransition;
    std::function<void()> OnStateEnter;
    RoutineDelegate OnStateUpdate;
    std::function<void(TTransition)> OnStateExit;
};
