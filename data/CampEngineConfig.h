#pragma once

// Static configuration of the board. WIDTH, HEIGHT and the mission-island origin are set by the land
// layout before the board is built.
class CampEngineConfig {
  public:
    static inline int WIDTH = 10;
    static inline int HEIGHT = 10;
    static inline int MISSION_ISLAND_ORIGIN_X = 5;
    static inline int MISSION_ISLAND_ORIGIN_Y = 25;

    static constexpr int START_WIDTH = 10;
    static constexpr int START_HEIGHT = 10;
    static constexpr int START_MISSION_ISLAND_ORIGIN_X = 5;
    static constexpr int START_MISSION_ISLAND_ORIGIN_Y = 25;
    // Largest board the land layout may ask for, per side; larger coordinates are refused.
    static constexpr int MAX_SIDE = 512;
    // World units around the cells that the board camera may show.
    static constexpr float CAMERA_BOUNDS_MARGIN = 1.0f;

    static constexpr int MISSION_ISLAND_CENTER_X = 9;
    static constexpr int MISSION_ISLAND_CENTER_Y = 20;
    static constexpr int MISSION_ISLAND_WIDTH = 10;
    static constexpr int MISSION_ISLAND_LENGTH = 10;
    static constexpr float CREATURE_HOVERING_CLICK_TIME = 1.0f;
    static constexpr float CREATURE_HOVERING_THRESHOLD_IN_PIXEL = 10.0f;
    static constexpr int BUBBLE_CAPACITY = 6;
    static constexpr float BUBBLE_ICON_WIDTH = 46.0f;
    static constexpr float BUBBLE_CLICK_TIME = 1.0f;
    static constexpr float BUBBLE_MOVE_THRESHOLD_IN_PIXEL = 10.0f;
    static constexpr int BUBBLE_UNWRAPPING_ADDITIONAL_CELL = 2;
    static constexpr int SLEEP_DEFAULT_SEC = 3000;

    static constexpr float BUBBLE_Z_OFFSET = 0.1f;
    static constexpr float CREATURE_GATHERING_TIME = 2.0f;
    static constexpr int BUBBLE_WRAPPING_CREATURE_HOVERING = 3;
    static constexpr int BUBBLE_WRAPPING_STORE = 3;
    static constexpr float AUTO_HARVEST_ADD_TO_LIST_DELAY_FIRST = 10.0f;
    static constexpr float AUTO_HARVEST_ADD_TO_LIST_DELAY = 5.0f;
    static constexpr float AUTO_HARVEST_DELAY_ON_SUCCESS = 6.0f;
    static constexpr float AUTO_HARVEST_DELAY_ON_FAIL = 6.0f;

    // Back to the start values (a new run, or a test).
    static void ResetToStart() {
        WIDTH = START_WIDTH;
        HEIGHT = START_HEIGHT;
        MISSION_ISLAND_ORIGIN_X = START_MISSION_ISLAND_ORIGIN_X;
        MISSION_ISLAND_ORIGIN_Y = START_MISSION_ISLAND_ORIGIN_Y;
    }
};
