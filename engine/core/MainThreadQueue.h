#pragma once

#include <functional>

namespace engine {

// Work posted from any thread, run on the main thread when the frame loop drains the queue.
class MainThreadQueue {
  public:
    static void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while draining waits for the next drain.
    static void Drain();
    static void Clear();
};

}  // namespace engine
