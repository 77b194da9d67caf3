/*
 * Sends repeated session-time reports. One shared Send fills the common keys, lets a subclass add
 * its own through SetExtraKeys, logs the event and then advances the count. The funnels differ in
 * event name, and each instance counts on its own multiplier.
 */
#include "analytics/FirstSessionTimeAppEvent.h"

#include <utility>

#include "analytics/AppEventStatic.h"
#include "analytics/AppEventUtil.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"

FirstSessionTimeAppEvent::FirstSessionTimeAppEvent() : AppEventBase("FIRST_SESSION_TIME_FUNNEL_5_MIN") {}

FirstSessionTimeAppEvent::FirstSessionTimeAppEvent(std::string name) : AppEventBase(std::move(name)) {}

FirstSessionTimeAppEventTen::FirstSessionTimeAppEventTen()
    : FirstSessionTimeAppEvent("FIRST_SESSION_TIME_FUNNEL_10_MIN") {}

FirstSessionTimeStrictAppEvent::FirstSessionTimeStrictAppEvent()
    : FirstSessionTimeAppEvent("FIRST_SESSION_TIME_FUNNEL_STRICT") {}

void FirstSessionTimeAppEvent::Send() {
    if (!IsSdkInitialized()) return;
    // Worked out from the count, not read from a clock: the third report says 3 * 5 = 15.
    int32_t soFar = multiplier * 5;
    _params.Set("PLAYER_UID", AppEventUtil::deviceID());
    _params.Set("DEVICE_MODEL", engine::Services::Device().DeviceModel());
    _params.Set("SESSION_TIME_SO_FAR", soFar);
    SetExtraKeys();
    LogAppEvent(static_cast<float>(soFar));
    // LogAppEvent's result is not looked at, so a failed delivery still uses up its number.
    ++multiplier;
}

void FirstSessionTimeStrictAppEvent::SetExtraKeys() {
    _params.Set("DID_EVER_MERGED", AppEventStatic::didEverMerged ? "YES" : "NO");
}
