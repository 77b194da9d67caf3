#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The player context that analytics records read at the moment of each send.
class AppEventUtil {
  public:
    static inline bool _hasInitialized = false;
    // Local ticks of the session start.
    static inline int64_t userSessionStartTime = 0;

    // Once per process: the session starts now.
    static void recordSessionTime();
    static int GetElapsedSinceLaunchInSecond();
    static double GetElapseSinceSpecificDateInSecondWithPoint(int64_t ticks);
    static int GetDaysSinceInstall();
    // "YES" for a first-play player who has not paused yet, else "NO".
    static std::string GetStrIsFirstSession();
    // The largest area id whose power requirement the creatures meet; -1 when none.
    static int GetIntUnlockableAreaMaxNumber();
    static int GetIntCurrentMissionLevel();
    static int GetIntCurrentDragonPower();
    static int GetIntCurrentDragonCount();
    static std::string GetDevicePlatform() { return "Android"; }
    static int GetHighestPlayableLevel();
    static int GetHighestPlayableLevel50Range();
    static int GetNumberOfBoosterUsedLevelStart() { return 0; }
    // The install id of the device, taken at first use.
    static const std::string& deviceID();

    // Local date and time as "yyyy-MM-ddTHH:mm:ss.fffffff", read back to the same tick.
    static std::string FormatLocalTime(int64_t ticks);
    // The same followed by the offset from universal time ("+hh:mm"), so the instant survives a change of
    // the local offset (daylight saving, travel).
    static std::string FormatLocalTime(int64_t ticks, int64_t offsetTicks);
    // The local ticks of such a text; also takes it without the fraction or the offset; false for anything
    // else.
    static bool TryParseLocalTime(std::string_view text, int64_t& out);
    // The universal ticks of such a text; a text without an offset is taken at the offset of now.
    static bool TryParseInstant(std::string_view text, int64_t& utcOut);

    // A new process (tests).
    static void ResetProcessState();
};
