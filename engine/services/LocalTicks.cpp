/*
 * Splits a tick count into whole days since 1970 and a time within the day, then turns the days
 * into a calendar date; fractions of a second are dropped.
 */
#include "engine/services/LocalTicks.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kPerDay = 86'400 * LocalTicks::kPerSecond;

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    // Counts from 0000-03-01, so that a leap day falls at the end of its year. Day 0 becomes
    // 719468: era 4, year 1969 counted from March, day 306, hence 1970-01-01.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += (m <= 2);
}

}  // namespace

std::string LocalTicks::Format(int64_t ticks) {
    int64_t sinceEpoch = ticks - kUnixEpochTicks;
    // Rounds down for times before 1970: -1 tick gives day -1 and 23:59:59, where plain division
    // would give day 0 and a negative time.
    int64_t days = sinceEpoch >= 0 ? sinceEpoch / kPerDay : -((-sinceEpoch + kPerDay - 1) / kPerDay);
    int64_t inDay = (sinceEpoch - days * kPerDay) / kPerSecond;
    int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, inDay / 3600, (inDay / 60) % 60,
                       inDay % 60);
}

}  // namespace engine
