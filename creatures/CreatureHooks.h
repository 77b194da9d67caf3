#pragma once

#include <functional>

// Where the creatures reach the board engine above them. An empty hook does nothing.
struct CreatureHooks {
    // Every creature of the roster lies asleep: the banner and its report.
    std::function<void()> playDragonAsleep;

    static CreatureHooks& Instance() {
        static CreatureHooks hooks;
        return hooks;
    }
    static void Reset() { Instance() = CreatureHooks{}; }
};
