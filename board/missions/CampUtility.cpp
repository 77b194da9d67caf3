/*
 * Keeps a wait as an absolute local-clock time, written as decimal ticks in the preferences.
 * Storing adds the seconds to the present time; reading parses the text and subtracts a fresh
 * present time, so the wait goes on while the app is closed.
 */
#include "board/missions/CampUtility.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/Clock.h"
#include "framework/PlayerPrefsManager.h"

bool CampUtility::TryParseTicks(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check turns down text such
    // as "12x". out keeps its old value on failure.
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

void CampUtility::SetNextMissionOpenTime(int seconds) {
    PlayerPrefsManager::SetString(_strNextMissionOpenTimeKey, GetTargetTickInStr(seconds));
}

int CampUtility::GetRemainedTimeForNextMissionOpen() {
    if (!PlayerPrefsManager::HasKey(_strNextMissionOpenTimeKey)) return 0;
    return GetRemainedSecondForProvidedTick(PlayerPrefsManager::GetString(_strNextMissionOpenTimeKey));
}

int CampUtility::GetRemainedSecondForProvidedTick(std::string_view tick) {
    int64_t target = 0;
    // A target of 0 means no time was set, not a time long past.
    if (!TryParseTicks(tick, target) || target == 0) return 0;
    const int64_t now = engine::Clock::NowTicks();
    // A corrupt text far from now is clamped instead of overflowing.
    const long double seconds =
        std::trunc((static_cast<long double>(target) - static_cast<long double>(now)) /
                   static_cast<long double>(engine::Clock::TicksPerSecond));
    if (seconds > static_cast<long double>(INT_MAX)) return INT_MAX;
    if (seconds < static_cast<long double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}

std::string CampUtility::GetTargetTickInStr(int seconds) {
    const int64_t now = engine::Clock::NowTicks();
    // Widened to 64 bits before the multiplication, which would overflow an int for long waits.
    return std::to_string(now + static_cast<int64_t>(seconds) * engine::Clock::TicksPerSecond);
}
