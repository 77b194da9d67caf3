#pragma once

#include <cstdint>

// Local-time ticks (100 ns since 0001-01-01) for the saves.
namespace DataTime {
int64_t NowTicks();
constexpr int64_t TICKS_PER_SECOND = 10'000'000;
constexpr int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
}  // namespace DataTime
