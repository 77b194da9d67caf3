/*
 * Reports funnel steps with the time since launch and since the step before. One-time steps pass
 * through _dictCheck first, while mission steps go straight to the private Send. Both kinds move
 * the same static previous-step time, so each gap is measured from whichever step was sent last,
 * by any instance.
 */
#include "analytics/FtueFunnelAppEvent.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"

FtueFunnelAppEvent::FtueFunnelAppEvent() : AppEventBase("FTUE_FUNNEL") {}

void FtueFunnelAppEvent::ResetProcessState() {
    _dictCheck.clear();
    PREVIOUS_STEP_SYSTEM_TIME_IN_SECONDS = 0;
}

std::string FtueFunnelAppEvent::MissionStepText(int missionLevel, std::string_view middle,
                                                std::string_view tail) {
    // Level 3 with the cleared texts gives "13-9. Mission 03 Cleared"; only the second number is
    // padded to two digits.
    return fmt::format("{}{}{:02d}{}", missionLevel + 10, middle, missionLevel, tail);
}

void FtueFunnelAppEvent::MakeOneTimeEvent(std::string_view step) {
    if (!IsSdkInitialized()) return;
    if (_dictCheck.find(step) != _dictCheck.end()) return;
    // Noted before sending, so a step whose delivery fails is not tried again in this process.
    _dictCheck.emplace(std::string(step), true);
    Send(step);
}

void FtueFunnelAppEvent::MakeMissionClearedEvent(int missionLevel) {
    if (!IsSdkInitialized()) return;
    Send(MissionStepText(missionLevel, "-9. Mission ", " Cleared"));
}

void FtueFunnelAppEvent::MakeMissionAppearedEvent(int missionLevel) {
    if (!IsSdkInitialized()) return;
    Send(MissionStepText(missionLevel, "-0. Mission ", " Appeared"));
}

void FtueFunnelAppEvent::Send(std::string_view step) {
    float now = engine::Time::realtimeSinceStartup();
    float elapsed = 0;
    // 0 stands for no earlier step, so the first one reports 0 elapsed.
    if (PREVIOUS_STEP_SYSTEM_TIME_IN_SECONDS == 0) {
        PREVIOUS_STEP_SYSTEM_TIME_IN_SECONDS = now;
    } else {
        elapsed = now - PREVIOUS_STEP_SYSTEM_TIME_IN_SECONDS;
        PREVIOUS_STEP_SYSTEM_TIME_IN_SECONDS = now;
    }
    // Cut, not rounded, to hundredths: 12.345 becomes 12.34, and the integer key below gets 12.
    float e = std::trunc(elapsed * 100.0f) / 100.0f;
    _params.Set("STEP", step);
    _params.Set("DEVICE_MODEL", engine::Services::Device().DeviceModel());
    _params.Set("TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS", static_cast<int32_t>(now));
    _params.Set("TIME_ELAPSED_SINCE_LAST_STEP_IN_SECONDS", static_cast<int32_t>(e));
    LogAppEvent(e);
}
