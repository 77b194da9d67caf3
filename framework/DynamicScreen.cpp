/*
 * Sets the camera's orthographic size once, on waking, from the current screen size, and can keep
 * the camera disabled until the next frame.
 */
#include "framework/DynamicScreen.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "framework/Debug.h"
#include "framework/GameConfig.h"

// A 960 x 720 screen is narrower than the design, as 960 * 720 is less than 720 * 1280, so half
// the width decides: 640 * 720 / 960 = 480. At exactly 16:9 the products are equal and half the
// height is used.
float DynamicScreen::OrthographicSizeFor(int width, int height, float pixelsToUnits) {
    if (width <= 0 || height <= 0) return GameConfig::HALF_DESIRED_HEIGHT;
    // A scale of zero or less counts as 1, which avoids dividing by zero.
    float units = pixelsToUnits > 0 ? pixelsToUnits : 1.0f;
    // w / h < 1280 / 720, compared without rounding.
    if (static_cast<double>(width) * GameConfig::DESIRED_HEIGHT <
        static_cast<double>(height) * GameConfig::DESIRED_WIDTH)
        return GameConfig::HALF_DESIRED_WIDTH * static_cast<float>(height) / static_cast<float>(width) /
               units;
    return GameConfig::HALF_DESIRED_HEIGHT / units;
}

void DynamicScreen::Awake() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        Vornalis::Debug::LogError("Camera컴포넌트가 게임오브젝트에 없습니다.");
        return;
    }
    if (refreshEnabled) camera->SetEnabled(false);
    camera->SetOrthographicSize(
        OrthographicSizeFor(engine::Input::screenWidth(), engine::Input::screenHeight(), PIXELS_TO_UNITS));
    if (refreshEnabled) StartCoroutine(EnableNextFrame());
}

engine::Routine DynamicScreen::EnableNextFrame() {
    co_await engine::NextFrame{};
    // Looked up again because the camera may have been removed during the wait.
    if (engine::Camera* camera = GetComponent<engine::Camera>()) camera->SetEnabled(true);
}
