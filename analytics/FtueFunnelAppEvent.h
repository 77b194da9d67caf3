#pragma once

#include <map>
#include <string>
#include <string_view>

#include "analytics/AppEventBase.h"

// "FTUE_FUNNEL": the fixed steps of a new player's first session, each sent at most once per process.
class FtueFunnelAppEvent : public AppEventBase {
  public:
    static constexpr const char* APP_LAUNCHED = "01. App Launched";
    static constexpr const char* TITLE_DISPLAYED = "02. Title Screen is Disaplyed";
    static constexpr const char* GAME_START_BUTTON_TOUCHED = "03. Game Start Button Touched";
    static constexpr const char* GAME_START_SCRIPT_COMPLETE = "03-1. Game Start Script Complete";
    static constexpr const char* TUTORIAL_01_POPUP_APPEARED = "04. Tutorial 01 Popup Appeared";
    static constexpr const char* TUTORIAL_01_POPUP_CLOSED = "05. Tutorial 01 Popup Closed";
    static constexpr const char* PLAYER_MERGE_FIRSTTIME = "06. Player Merged for the First Time";

    // Steps sent in this process.
    static inline std::map<std::string, bool, std::less<>> _dictCheck;
    // Real time since start-up at the previous step; 0 before the first.
    static inline float PREVIOUS_STEP_SYSTEM_TIME_IN_SECONDS = 0;

    FtueFunnelAppEvent();

    // A step not yet sent in this process. While the SDK is not initialised the step stays unsent.
    void MakeOneTimeEvent(std::string_view step);
    // "<m + 10>-9. Mission <mm> Cleared", sent at every call.
    void MakeMissionClearedEvent(int missionLevel);
    // "<m + 10>-0. Mission <mm> Appeared", sent at every call.
    void MakeMissionAppearedEvent(int missionLevel);

    static std::string MissionStepText(int missionLevel, std::string_view middle, std::string_view tail);
    // A new process (tests).
    static void ResetProcessState();

  private:
    void Send(std::string_view step);
};
