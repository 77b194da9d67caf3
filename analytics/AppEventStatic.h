#pragma once

// Process-wide facts the analytics records read.
struct AppEventStatic {
    // Suffix of every sent event name.
    static constexpr const char* POST_FIX = "_O";
    // Set by every executed board merge.
    static inline bool didEverMerged = false;
    // Set by the board's first all-creatures-asleep moment of the process.
    static inline bool isDragonAsleepOnce = false;
};

struct AppEvtVars {
    // False while a creature runs an automatic harvest, true again when a harvest ends.
    static inline bool ORDER_BY_PLAYER = true;
};
