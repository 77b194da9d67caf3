/*
 * Works out the capped size from the device's screen once at start and writes it to the log.
 */
#include "scenes/SetupResolution.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"

SetupResolution::Resolution SetupResolution::Compute(int screenWidth, int screenHeight) {
    // Sizes of zero or less are returned unchanged, which also keeps the division below from
    // meeting a zero height.
    if (screenWidth <= 0 || screenHeight <= 0) return {screenWidth, screenHeight};
    // A 2732x2048 screen gives f = 0.5 and 1366x1024; at a height of 1024 or less f is 1.
    float f = std::min(1.0f, 1024.0f / static_cast<float>(screenHeight));
    return {static_cast<int>(screenWidth * f), static_cast<int>(screenHeight * f)};
}

void SetupResolution::Start() {
    engine::ScreenSize screen = engine::Services::Device().Screen();
    Resolution r = Compute(screen.width, screen.height);
    // The desktop window keeps its size; the render size is the window's.
    engine::Log::Info("[SetupResolution] " + std::to_string(r.width) + "x" + std::to_string(r.height));
}
