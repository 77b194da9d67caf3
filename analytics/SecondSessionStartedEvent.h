#pragma once

#include <cstdint>

#include "analytics/AppEventBase.h"

// "SECOND_SESSION_STARTED": how long the player was away before coming back, reported once ever.
class SecondSessionStartedEvent : public AppEventBase {
  public:
    SecondSessionStartedEvent();

    // previous and now are ticks of the same scale (universal time). A clock set back reports 0 seconds
    // away. False when nothing went out (the SDK not initialised, or the delivery failed).
    bool Send(int64_t previousTicks, int64_t nowTicks);
};
