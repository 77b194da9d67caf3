#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;

enum class RoutinePass { Update, FixedUpdate, EndOfFrame };

// Resumes the routines of a World from its frame loop. Stopping only flags a routine; its frames (with their
// locals) are destroyed in Sweep, which the frame loop calls after each pass and at the end of the frame.
class RoutineRunner {
  public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait; owner may be none (a free routine).
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int runningCount() const;

    void Resume(RoutinePass pass);
    void Sweep();
    // Destroys every frame now (world teardown).
    void Clear();

  private:
    struct Entry;
    void Advance(Entry& entry);
    void Finish(Entry& entry);
    void SetWait(Entry& entry, RoutineWait wait);
    // Counts a countdown's frame down as it asks.
    bool Ready(Entry& entry, RoutinePass pass) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> pending_;
    uint64_t lastId_ = 0;
    int passDepth_ = 0;
    bool needsSweep_ = false;
    // Live routines waiting for the end of the frame, and for a fixed step.
    int endOfFrameWaits_ = 0;
    int fixedWaits_ = 0;
};

}  // namespace engine
