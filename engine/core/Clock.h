#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Calendar fields of a tick count.
struct DateTimeFields {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 1;  // 0 = Sunday
};

// The wall clock as ticks: 100 ns since 0001-01-01 00:00. Reads come from an injectable source.
class Clock {
  public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // A source gives universal ticks and the local offset from universal time (in ticks) at that moment.
    struct Source {
        std::function<int64_t()> utcNowTicks;
        std::function<int64_t(int64_t utcTicks)> localOffsetTicks;
    };
    // Replaces the source; an empty Source brings the system clock back.
    static void SetSource(Source source);
    static void UseSystemClock();

    static int64_t NowTicks();
    static int64_t UtcNowTicks();
    static int64_t LocalOffsetTicks();
    // Local midnight of now.
    static int64_t TodayTicks();

    // The system's own reads, whatever the source.
    static int64_t SystemUtcNowTicks();
    static int64_t SystemLocalOffsetTicks(int64_t utcTicks);

    // Universal ticks of an ISO-8601 time ("2026-12-27", "2026-12-27T09:30", "2026-12-27 09:30:15.250",
    // with "Z" or "+02:00" or "-0500" after it; without a zone it is local time) or of Unix seconds.
    static bool TryParseTime(const std::string& text, int64_t& utcTicks);

    static DateTimeFields ToFields(int64_t ticks);
    static bool TryFromFields(const DateTimeFields& fields, int64_t& out);
    static int64_t FromUnixSeconds(int64_t seconds) { return UnixEpochTicks + seconds * TicksPerSecond; }
    static int64_t ToUnixSeconds(int64_t ticks);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);
};

}  // namespace engine
