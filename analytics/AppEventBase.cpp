/*
 * Gives the analytics records a common way to fill and send their parameters. A record first calls
 * the setters, which read the player's state through AppEventUtil at that moment and store it in
 * _params, then logs, which passes name, value and map to the social SDK. The setters therefore
 * have to run again before each send, or the event carries the state of an earlier one.
 */
#include "analytics/AppEventBase.h"

#include <utility>

#include "analytics/AppEventStatic.h"
#include "analytics/AppEventUtil.h"
#include "data/Utils.h"
#include "engine/services/Services.h"
#include "engine/services/SocialSdk.h"

AppEventBase::AppEventBase(std::string name) : APPEVENT_NAME(std::move(name)) {}

AppEventBase::~AppEventBase() = default;

bool AppEventBase::IsSdkInitialized() {
    return engine::Services::Social().IsInitialized();
}

bool AppEventBase::LogAppEvent(std::optional<float> value) {
    return engine::Services::Social().LogAppEvent(APPEVENT_NAME + AppEventStatic::POST_FIX, value, _params);
}

bool AppEventBase::LogAppEventWithoutPostFix(std::optional<float> value) {
    return engine::Services::Social().LogAppEvent(APPEVENT_NAME, value, _params);
}

// Does not wait for the saves: until they are ready, the days and the mission number are set to 0.
void AppEventBase::SetPlayerContext() {
    _params.Set("DAYS_SINCE_INSTALL", AppEventUtil::GetDaysSinceInstall());
    _params.Set("IS_FIRST_SESSION", AppEventUtil::GetStrIsFirstSession());
    _params.Set("MISSION_NUMBER_CURRENT", AppEventUtil::GetIntCurrentMissionLevel());
    _params.Set("AREA_NUMBER_UNLOCKABLE_MAX", AppEventUtil::GetIntUnlockableAreaMaxNumber());
    _params.Set("CURRENT_DRAGON_POWER", AppEventUtil::GetIntCurrentDragonPower());
    _params.Set("CURRENT_DRAGON_COUNT", AppEventUtil::GetIntCurrentDragonCount());
}

// Sets keys without clearing the map, so a record should keep to one of the two forms; mixing them
// would leave an old AREA_NUMBER_UNLOCKABLE_MAX in place.
void AppEventBase::SetShortPlayerContext() {
    _params.Set("DAYS_SINCE_INSTALL", AppEventUtil::GetDaysSinceInstall());
    _params.Set("IS_FIRST_SESSION", AppEventUtil::GetStrIsFirstSession());
    _params.Set("MISSION_NUMBER_CURRENT", AppEventUtil::GetIntCurrentMissionLevel());
    _params.Set("CURRENT_DRAGON_POWER", AppEventUtil::GetIntCurrentDragonPower());
    _params.Set("CURRENT_DRAGON_COUNT", AppEventUtil::GetIntCurrentDragonCount());
}

void AppEventBase::SetObjectKeys(int objectID) {
    int chain = 0;
    int level = 0;
    // Splits the id into chain and level; the level is needed only for the call and is not sent.
    Utils::ParseObjectID(objectID, chain, level);
    _params.Set("OBJECT_ID", objectID);
    _params.Set("OBJECT_CHAIN_ID", chain);
    _params.Set("OBJECT_CHAIN_NAME", Utils::GetObjectChainName(objectID));
}
