#pragma once

#include <optional>
#include <string>

#include "engine/services/AppEventParams.h"

// Base of the analytics records. A record keeps one parameter map for its life and sets all of its keys
// again at every send, so nothing of an earlier send is left over.
class AppEventBase {
  public:
    virtual ~AppEventBase();

    std::string APPEVENT_NAME;

    const engine::AppEventParams& Params() const { return _params; }

    // Whether the social SDK reports that it is initialised; a record sends nothing otherwise.
    static bool IsSdkInitialized();

  protected:
    explicit AppEventBase(std::string name);

    // Sends APPEVENT_NAME + "_O" with the value and the current parameters.
    // Whether the event went out.
    bool LogAppEvent(std::optional<float> value);
    // The same under the bare name (the few events sent without the suffix).
    bool LogAppEventWithoutPostFix(std::optional<float> value);

    // DAYS_SINCE_INSTALL, IS_FIRST_SESSION, MISSION_NUMBER_CURRENT, AREA_NUMBER_UNLOCKABLE_MAX,
    // CURRENT_DRAGON_POWER, CURRENT_DRAGON_COUNT; the short form leaves out AREA_NUMBER_UNLOCKABLE_MAX.
    void SetPlayerContext();
    void SetShortPlayerContext();
    // The object id with its chain number and English chain name.
    void SetObjectKeys(int objectID);

    engine::AppEventParams _params;
};
