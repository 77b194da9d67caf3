#pragma once

#include <functional>

namespace engine {

// Work posted from any thread, run on the main thread when the frame loop drains the queue.
class MainThreadQueue {
  public:
    static void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while draining waits for the next drain.
    static void Drain();
    // The frame loop: BeginFrame at the start of a frame sets aside what was posted so far, and DrainFrame
    // runs only that, so work posted during a frame completes in a later one.
    static void BeginFrame();
    static void DrainFrame();
    static void Clear();
};

}  // namespace engine
