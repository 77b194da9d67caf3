#pragma once

namespace engine {

// Frame time of the current World. Scaled values follow timeScale; a frame's delta is clamped to
// maximumDeltaTime. realtimeSinceStartup is the sum of the real (unclamped, unscaled) frame deltas given to
// World::Step, so headless runs and tests are deterministic. While FixedUpdate runs, deltaTime is
// fixedDeltaTime.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    // Seconds of a fixed step (default 0.02) and the time of the current fixed step.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    // Requested frames per second (-1: as fast as the platform goes); read by the app's frame loop.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Clamp of a frame's delta (default 1/3 s).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
