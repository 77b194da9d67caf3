#pragma once

#include <cstdint>

namespace engine {

// The clock of a headless run: a start time plus the simulated seconds it was moved by. Local time follows
// the system's zone rules (TZ, daylight saving) at the simulated moment. While alive it is the Clock source.
class SimulatedClock {
  public:
    explicit SimulatedClock(int64_t startUtcTicks);
    ~SimulatedClock();
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

    void Advance(double seconds);
    int64_t UtcNowTicks() const;

  private:
    int64_t startUtcTicks_;
    double elapsedSeconds_ = 0;
};

}  // namespace engine
