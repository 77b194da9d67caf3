/*
 * Turns two tick readings into an absence in seconds, minutes and hours, and passes back whether
 * the record went out.
 */
#include "analytics/SecondSessionStartedEvent.h"

#include <algorithm>
#include <limits>

#include "engine/core/Clock.h"

SecondSessionStartedEvent::SecondSessionStartedEvent() : AppEventBase("SECOND_SESSION_STARTED") {}

bool SecondSessionStartedEvent::Send(int64_t previousTicks, int64_t nowTicks) {
    if (!IsSdkInitialized()) return false;
    int64_t seconds =
        nowTicks > previousTicks ? (nowTicks - previousTicks) / engine::Clock::TicksPerSecond : 0;
    // Capped before narrowing, so a huge gap cannot wrap to a negative number.
    int32_t s = static_cast<int32_t>(std::min<int64_t>(seconds, std::numeric_limits<int32_t>::max()));
    _params.Set("TIME_PASSED_SINCE_LEFT_IN_SEC", s);
    // Whole units, rounded down: 7300 seconds gives 121 minutes and 2 hours.
    _params.Set("TIME_PASSED_SINCE_LEFT_IN_MIN", s / 60);
    _params.Set("TIME_PASSED_SINCE_LEFT_IN_HOUR", s / 60 / 60);
    return LogAppEvent(static_cast<float>(s));
}
