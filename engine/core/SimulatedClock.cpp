#include "engine/core/SimulatedClock.h"

#include <cmath>

#include "engine/core/Clock.h"

namespace engine {

SimulatedClock::SimulatedClock(int64_t startUtcTicks) : startUtcTicks_(startUtcTicks) {
    Clock::SetSource(Clock::Source{[this] { return UtcNowTicks(); }, &Clock::SystemLocalOffsetTicks});
}

SimulatedClock::~SimulatedClock() {
    Clock::UseSystemClock();
}

void SimulatedClock::Advance(double seconds) {
    if (seconds > 0) elapsedSeconds_ += seconds;
}

int64_t SimulatedClock::UtcNowTicks() const {
    // From the sum of seconds, so that many small steps do not gather rounding.
    return startUtcTicks_ + std::llround(elapsedSeconds_ * static_cast<double>(Clock::TicksPerSecond));
}

}  // namespace engine
