#pragma once

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Pointer, keys, wheel and pinch of the current frame.
// Positions read here are screen pixels with the origin at the BOTTOM-LEFT (y up), as cameras expect.
// Injection takes WINDOW pixels with the origin at the TOP-LEFT (as backends and input scripts give them);
// SetScreenSize tells the conversion the height. Injected events are queued and latched at the start of
// World::Step; a press and a release of one button or key never land in the same frame: the later event and
// everything after it wait for the next frame.
class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector3 mousePosition();
    // Wheel movement of this frame (y: positive away from the user).
    static Vector2 mouseScrollDelta();
    // Change of the two-finger distance this frame, in pixels (positive: fingers apart).
    static float pinchDelta();
    // Midpoint of the two fingers in a frame with a pinch (the pointer position when not given or not
    // pinching).
    static Vector2 pinchCentre();
    // 1 while the pointer is held and in the frame it is released, 2 in a frame with a pinch, else 0.
    static int touchCount();

    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool anyKeyDown();

    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    static Vector2 WindowToScreen(Vector2 windowPixels);
    static Vector2 ScreenToWindow(Vector2 screenPixels);

    static void InjectPointerDown(Vector2 windowPixels, int button = 0);
    static void InjectPointerMove(Vector2 windowPixels);
    static void InjectPointerUp(Vector2 windowPixels, int button = 0);
    static void InjectKey(KeyCode key, bool down);
    static void InjectWheel(Vector2 delta);
    static void InjectPinch(float distanceDelta);
    static void InjectPinch(float distanceDelta, Vector2 centreWindowPixels);
    // Drops queued events and releases everything held.
    static void Reset();
};

}  // namespace engine
