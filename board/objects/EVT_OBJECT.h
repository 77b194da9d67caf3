#pragma once

// The object event; UNKNOWN and SOLD are never raised.
enum class EVT_OBJECT : int {
    UNKNOWN = 0,
    SELECTED = 1,
    DRAG_BEGIN = 2,
    MERGED = 3,
    SOLD = 4,
    BUBBLED = 5,
    TERMINATED = 6,
};

enum class E_CampObjectState : int { STABLE = 0, MERGING = 1, READYTODISPOSE = 2 };
