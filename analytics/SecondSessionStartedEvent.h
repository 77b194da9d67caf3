#pragma once

#include <cstdint>

#include "analytics/AppEventBase.h"

// "SECOND_SESSION_STARTED": how long the player was away before coming back, reported once ever.
class SecondSessionStartedEvent : public AppEventBase {
  public:
    SecondSessionStartedEvent();

    // previous and now are local ticks. A clock set back reports 0 seconds away.
    void Send(int64_t previousTicks, int64_t nowTicks);
};
