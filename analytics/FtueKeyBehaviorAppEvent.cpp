/*
 * Sends a key behaviour and remembers it in the preferences, with the behaviour text itself as the
 * key. The mark outlives the process, so changing a text makes that behaviour count as unsent.
 */
#include "analytics/FtueKeyBehaviorAppEvent.h"

#include <cmath>
#include <string>

#include "analytics/AppEventUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/PlayerPrefsManager.h"

FtueKeyBehaviorAppEvent::FtueKeyBehaviorAppEvent() : AppEventBase("FTUE_KEY_BEHAVIORS_OCCURRED") {}

void FtueKeyBehaviorAppEvent::MakeAndFlushEvent(std::string_view behaviour) {
    if (!IsSdkInitialized()) return;
    if (behaviour.empty()) {
        engine::Log::Warning("[FtueKeyBehaviorAppEvent] a key behaviour without a text is not sent");
        return;
    }
    if (PlayerPrefsManager::GetInt(behaviour) == SENT_MARK) return;
    double t = engine::Time::realtimeSinceStartupAsDouble();
    // Rounded down to a multiple of five, while the event's number keeps whole seconds: 13.7 gives
    // 10 here and 13 below.
    _params.Set("SESSION_TIME_SO_FAR", static_cast<int32_t>(std::floor(t / 5) * 5));
    _params.Set("MISSION_NUMBER_CURRENT", AppEventUtil::GetIntCurrentMissionLevel());
    _params.Set("BEHAVIOR", behaviour);
    // Marked only once it has gone out, so a failed write is sent again next time.
    if (LogAppEvent(static_cast<float>(std::floor(t)))) PlayerPrefsManager::SetInt(behaviour, SENT_MARK);
}
