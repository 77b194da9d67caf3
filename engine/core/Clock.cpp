#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

int64_t SystemUtcTicks() {
    return Clock::SystemUtcNowTicks();
}

int64_t SystemOffsetTicks(int64_t utcTicks) {
    return Clock::SystemLocalOffsetTicks(utcTicks);
}

Clock::Source& CurrentSource() {
    static Clock::Source source{SystemUtcTicks, SystemOffsetTicks};
    return source;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads `count` digits at `at` (moving it on); false when they are not all digits.
bool Digits(const std::string& text, size_t& at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool TryParseUnixSeconds(const std::string& text, int64_t& utcTicks) {
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start >= text.size() || text.size() - start > 12) return false;
    int64_t seconds = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        seconds = seconds * 10 + (text[i] - '0');
    }
    utcTicks = Clock::FromUnixSeconds(start ? -seconds : seconds);
    return utcTicks >= 0;
}

// Universal ticks of a local wall time, by the system's zone rules (daylight saving included).
int64_t LocalToUtc(int64_t localTicks) {
    DateTimeFields f = Clock::ToFields(localTicks);
    std::tm local{};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    return Clock::FromUnixSeconds(seconds) + f.millisecond * Clock::TicksPerMillisecond;
}

}  // namespace

int64_t Clock::SystemUtcNowTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since);
    return Clock::UnixEpochTicks + ticks.count();
}

int64_t Clock::SystemLocalOffsetTicks(int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(Clock::ToUnixSeconds(utcTicks));
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * Clock::TicksPerSecond;
}

namespace {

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

bool Clock::TryParseTime(const std::string& text, int64_t& utcTicks) {
    if (TryParseUnixSeconds(text, utcTicks)) return true;
    DateTimeFields f;
    size_t at = 0;
    if (!Digits(text, at, 4, f.year) || at >= text.size() || text[at++] != '-' ||
        !Digits(text, at, 2, f.month) || at >= text.size() || text[at++] != '-' ||
        !Digits(text, at, 2, f.day))
        return false;
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        ++at;
        if (!Digits(text, at, 2, f.hour) || at >= text.size() || text[at++] != ':' ||
            !Digits(text, at, 2, f.minute))
            return false;
        if (at < text.size() && text[at] == ':') {
            ++at;
            if (!Digits(text, at, 2, f.second)) return false;
            if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
                ++at;
                size_t first = at;
                int digit = 0;
                for (int scale = 100; at < text.size() && Digits(text, at, 1, digit); scale /= 10)
                    f.millisecond += digit * scale;
                if (at == first) return false;
            }
        }
    }
    int64_t local = 0;
    if (!TryFromFields(f, local)) return false;
    if (at == text.size()) {
        utcTicks = LocalToUtc(local);
        return true;
    }
    if (text[at] == 'Z' && at + 1 == text.size()) {
        utcTicks = local;
        return true;
    }
    if (text[at] != '+' && text[at] != '-') return false;
    int sign = text[at++] == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    if (!Digits(text, at, 2, hours)) return false;
    if (at < text.size() && text[at] == ':') ++at;
    if (at < text.size() && !Digits(text, at, 2, minutes)) return false;
    if (at != text.size() || hours > 23 || minutes > 59) return false;
    utcTicks = local - sign * (hours * TicksPerHour + minutes * TicksPerMinute);
    return true;
}

}  // namespace engine
