#pragma once

#include <cstdint>

namespace engine {

// A clock the tests move by hand. While alive it is the Clock source; the system clock comes back after.
class FakeClock {
  public:
    // 2024-01-01 00:00 universal time.
    static constexpr int64_t DefaultUtcTicks = 638'396'640'000'000'000;

    explicit FakeClock(int64_t utcTicks = DefaultUtcTicks, int64_t localOffsetTicks = 0);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void SetUtcTicks(int64_t ticks) { utcTicks_ = ticks; }
    void SetLocalOffset(int64_t ticks) { offsetTicks_ = ticks; }
    void Advance(int64_t ticks) { utcTicks_ += ticks; }
    void AdvanceSeconds(double seconds);
    int64_t utcTicks() const { return utcTicks_; }

  private:
    int64_t utcTicks_;
    int64_t offsetTicks_;
};

}  // namespace engine
