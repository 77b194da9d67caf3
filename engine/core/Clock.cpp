#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

int64_t SystemUtcTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since);
    return Clock::UnixEpochTicks + ticks.count();
}

int64_t SystemOffsetTicks(int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(Clock::ToUnixSeconds(utcTicks));
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * Clock::TicksPerSecond;
}

Clock::Source& CurrentSource() {
    static Clock::Source source{SystemUtcTicks, SystemOffsetTicks};
    return source;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 to a civil date and back (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    int64_t era = FloorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t yy = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    int64_t era = FloorDiv(y, 400);
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int64_t DaysTo1970 = 719162;

}  // namespace

void Clock::SetSource(Source source) {
    if (!source.utcNowTicks) {
        UseSystemClock();
        return;
    }
    if (!source.localOffsetTicks) source.localOffsetTicks = [](int64_t) { return int64_t{0}; };
    CurrentSource() = std::move(source);
}

void Clock::UseSystemClock() {
    CurrentSource() = Source{SystemUtcTicks, SystemOffsetTicks};
}

int64_t Clock::UtcNowTicks() {
    return CurrentSource().utcNowTicks();
}

int64_t Clock::LocalOffsetTicks() {
    return CurrentSource().localOffsetTicks(UtcNowTicks());
}

int64_t Clock::NowTicks() {
    int64_t utc = UtcNowTicks();
    return utc + CurrentSource().localOffsetTicks(utc);
}

int64_t Clock::TodayTicks() {
    int64_t now = NowTicks();
    return now - now % TicksPerDay;
}

int64_t Clock::ToUnixSeconds(int64_t ticks) {
    return FloorDiv(ticks - UnixEpochTicks, TicksPerSecond);
}

bool Clock::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Clock::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTimeFields Clock::ToFields(int64_t ticks) {
    if (ticks < 0) ticks = 0;
    DateTimeFields f;
    int64_t days = ticks / TicksPerDay;
    int64_t rest = ticks % TicksPerDay;
    CivilFromDays(days - DaysTo1970, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / TicksPerHour);
    f.minute = static_cast<int>(rest % TicksPerHour / TicksPerMinute);
    f.second = static_cast<int>(rest % TicksPerMinute / TicksPerSecond);
    f.millisecond = static_cast<int>(rest % TicksPerSecond / TicksPerMillisecond);
    f.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
    return f;
}

bool Clock::TryFromFields(const DateTimeFields& f, int64_t& out) {
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > DaysInMonth(f.year, f.month) || f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 ||
        f.second < 0 || f.second > 59 || f.millisecond < 0 || f.millisecond > 999)
        return false;
    int64_t days = DaysFromCivil(f.year, f.month, f.day) + DaysTo1970;
    out = days * TicksPerDay + f.hour * TicksPerHour + f.minute * TicksPerMinute + f.second * TicksPerSecond +
          f.millisecond * TicksPerMillisecond;
    return true;
}

}  // namespace engine
