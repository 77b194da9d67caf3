#pragma once

// Constants of the framework.
struct GameConfig {
    static constexpr const char* DEV_VERSION = "1.0.1";
    static constexpr int BUNDLE_VERSION_CODE = 2;
    static constexpr float DESIRED_WIDTH = 1280.0f;
    static constexpr float DESIRED_HEIGHT = 720.0f;
    static constexpr float HALF_DESIRED_WIDTH = 640.0f;
    static constexpr float HALF_DESIRED_HEIGHT = 360.0f;
    static inline float fixedDeltaTime = 0.02f;
    // No servers in this build; the dormant clients refuse empty addresses.
    static constexpr const char* GAME_SERVER_URL = "";
    static constexpr const char* CDN_SERVER_URL = "";
    static constexpr const char* CAMERA_UI = "UI";
    static constexpr const char* CAMERA_HIGHLIGHT = "Highlight";
};
