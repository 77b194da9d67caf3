#pragma once

// Build-time descriptor of the app; nothing reads it while the game runs. Signing settings stay out of the
// code.
struct AppBuilderInfo {
    static constexpr int APP_COUNT = 1;
    static constexpr const char* appNameList[] = {"VornalisDK"};
    static constexpr const char* projectNameList[] = {"VornalisDK"};
    static constexpr const char* bundleIdentifierList[] = {"net.tessaline.game"};
    static constexpr const char* socialAppIDList[] = {"11111111111"};
};
