#pragma once

#include <cstdint>

#include "analytics/AppEventBase.h"

// The first-session time funnels. The n-th report of a funnel says n * 5 seconds.
class FirstSessionTimeAppEvent : public AppEventBase {
  public:
    FirstSessionTimeAppEvent();

    int32_t multiplier = 1;

    // Nothing while the SDK is not initialised (the count stays); else one report and the count goes up.
    void Send();

  protected:
    explicit FirstSessionTimeAppEvent(std::string name);
    virtual void SetExtraKeys() {}
};

// Ends at the first tick after a resume that found the player away for more than ten minutes.
class FirstSessionTimeAppEventTen : public FirstSessionTimeAppEvent {
  public:
    FirstSessionTimeAppEventTen();
};

// Ends at the first tick after the first pause; also says whether a board merge has happened.
class FirstSessionTimeStrictAppEvent : public FirstSessionTimeAppEvent {
  public:
    FirstSessionTimeStrictAppEvent();

  protected:
    void SetExtraKeys() override;
};
