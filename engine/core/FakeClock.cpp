/*
 * Feeds Clock from two hand-set tick values, read through lambdas that capture this, so moves show
 * at the next read.
 */
#include "engine/core/FakeClock.h"

#include <cmath>

#include "engine/core/Clock.h"

namespace engine {

FakeClock::FakeClock(int64_t utcTicks, int64_t localOffsetTicks)
    : utcTicks_(utcTicks), offsetTicks_(localOffsetTicks) {
    Clock::SetSource(Clock::Source{[this] { return utcTicks_; }, [this](int64_t) { return offsetTicks_; }});
}

FakeClock::~FakeClock() {
    Clock::UseSystemClock();
}

void FakeClock::AdvanceSeconds(double seconds) {
    // Rounds to the nearest tick: 0.5 adds 5,000,000.
    utcTicks_ += static_cast<int64_t>(std::llround(seconds * static_cast<double>(Clock::TicksPerSecond)));
}

}  // namespace engine
