#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Times of the next-mission wait and the creature sleep timers, in ticks of the device's local clock.
class CampUtility {
  public:
    static constexpr const char* _strNextMissionOpenTimeKey = "nmot";

    // "nmot" := ticks of now + seconds.
    static void SetNextMissionOpenTime(int seconds);
    // Seconds from now until the "nmot" time, negative when past; 0 when missing, empty or not a number.
    static int GetRemainedTimeForNextMissionOpen();
    // The same for a tick text; 0 for none, "" or "0".
    static int GetRemainedSecondForProvidedTick(std::string_view tick);
    static std::string GetTargetTickInStr(int seconds);

    // Decimal tick text to ticks; false for anything that is not a whole decimal number in range.
    static bool TryParseTicks(std::string_view text, int64_t& out);
};
