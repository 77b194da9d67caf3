#pragma once

#include <cstdint>

// Figures kept for first-session reports that are no longer sent; the game still records them.

struct ETCUnopenedBoxLeftAppEvent {
    // Chests left closed on the board when the lobby was last left.
    static inline int CURRENT_UNOPENED_BOX = 0;
};

struct FirstSessionGrabIslandAppEvent {
    // The total size of the player's island so far.
    static inline int CURRENTSIZE = 0;
};

struct FirstSessionTimeSpentInArea {
    // Local-time ticks at which the board of a first-play player was built; 0 until then.
    static inline int64_t islandgroupstarttime = 0;
};
