#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class RoutineRunner;

// Frame stages that other modules hook into (a mask; a callback runs once in each stage it names).
enum class FrameStage : uint32_t {
    Input = 1,        // after the input of the frame is latched
    Tweens = 2,       // after the routines; tweens and delayed calls (the main-thread queue drains first)
    LateUpdate = 4,   // after the components' LateUpdate
    Render = 8,       // after the deferred destroys
    EndOfFrame = 16,  // after end-of-frame routines
};
constexpr FrameStage operator|(FrameStage a, FrameStage b) {
    return static_cast<FrameStage>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasStage(FrameStage mask, FrameStage stage) {
    return (static_cast<uint32_t>(mask) & static_cast<uint32_t>(stage)) != 0;
}

// Owns scenes, time, input, physics and routines; one at a time (World::Current()), which the static facades
// use. Step runs one frame: input, time, scene loads due, start, fixed steps, update, routines, tweens and
// the main-thread queue, late update, deferred destroys (memory freed), render, end of frame. Each list runs
// in registration order; what is added during a pass waits for the next pass; what is removed during a pass
// is flagged and swept after it.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live World, or none.
    static World* Current();

    // One frame of realDeltaSeconds (clamped by Time::maximumDeltaTime, scaled by Time::timeScale).
    void Step(double realDeltaSeconds);

    int AddStageCallback(FrameStage stages, std::function<void()> callback);
    void RemoveStageCallback(int token);

    // Application pause, focus and quit go to active and enabled components (the app keeps stepping or not).
    void SetPaused(bool paused);
    bool paused() const;
    // Real time that passed with no frame (a paused app): counted in realtimeSinceStartup only.
    void AddRealtime(double seconds);
    void SetFocus(bool hasFocus);
    bool hasFocus() const;
    // Sends OnApplicationQuit once; the app loop ends when it sees quitRequested().
    void Quit();
    bool quitRequested() const;

    RoutineRunner& routines();

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
