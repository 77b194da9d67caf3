/*
 * Turns single gameplay moments into analytics records. The Send methods share one shape: stop
 * while the SDK is not initialised, fill _params from the arguments and from player state, then
 * call LogAppEvent. The number handed to LogAppEvent differs by record: std::nullopt for none, 1
 * or 0 for a yes/no outcome, the days since install, or a fixed 0. Its result is not examined
 * here, so a caller gets no sign of a failed delivery.
 */
#include "analytics/GameEventRecords.h"

#include <fmt/format.h>

#include "analytics/AppEventStatic.h"
#include "analytics/AppEventUtil.h"
#include "data/DataEnums.h"
#include "data/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// Writes one fixed line to the log. Callers run it after LogAppEvent whatever that returned, so
// the line shows that Send got past the SDK check, not that the record was delivered.
void LogReleaseLine() {
    engine::Log::Info("뭐야 왜 릴리즈임");
}

}  // namespace

MissionApperedAppEvent::MissionApperedAppEvent() : AppEventBase("MISSION_APPEARED") {}

void MissionApperedAppEvent::Send() {
    if (!IsSdkInitialized()) return;
    // The level is looked up at the moment of sending, so the player's mission must already have
    // moved on to the new one when this is called.
    _params.Set("MISSION_NUMBER", AppEventUtil::GetIntCurrentMissionLevel());
    _params.Set("IS_FIRST_SESSION", AppEventUtil::GetStrIsFirstSession());
    LogAppEvent(std::nullopt);
    LogReleaseLine();
}

MissionClearedAppEvent::MissionClearedAppEvent() : AppEventBase("MISSION_CLEARED") {}

void MissionClearedAppEvent::Send(int mission) {
    if (!IsSdkInitialized()) return;
    // Taken from the caller, unlike the appeared record, so the number stays right even if the
    // current mission level has already changed.
    _params.Set("MISSION_NUMBER", mission);
    _params.Set("IS_FIRST_SESSION", AppEventUtil::GetStrIsFirstSession());
    LogAppEvent(std::nullopt);
    LogReleaseLine();
}

BehaviorMergeAppEvent::BehaviorMergeAppEvent() : AppEventBase("BEHAVIOR_MERGE") {}

void BehaviorMergeAppEvent::Send(int objectID) {
    if (!IsSdkInitialized()) return;
    SetObjectKeys(objectID);
    // The mission being played at the time of the merge, kept apart from the object keys, which
    // depend on objectID alone.
    _params.Set("MISSION_NUMBER_CURRENT", AppEventUtil::GetIntCurrentMissionLevel());
    _params.Set("IS_FIRST_SESSION", AppEventUtil::GetStrIsFirstSession());
    LogAppEvent(std::nullopt);
}

LaunchFromPushNotiAppEvent::LaunchFromPushNotiAppEvent() : AppEventBase("LAUNCH_FROM_PUSH_NOTI") {}

void LaunchFromPushNotiAppEvent::Send(std::string_view source, std::string_view message) {
    if (!IsSdkInitialized()) return;
    _params.Set("WHICH_NOTIFICATION", source);
    _params.Set("MESSAGE", message);
    LogAppEvent(std::nullopt);
}

UsedDragonStaminaForAppEvent::UsedDragonStaminaForAppEvent() : AppEventBase("USED_DRAGON_STAMINA_FOR") {}

void UsedDragonStaminaForAppEvent::Send(int objectID, bool isResultOrb) {
    if (!IsSdkInitialized()) return;
    _params.Set("IS_FIRST_SESSION", AppEventUtil::GetStrIsFirstSession());
    // Shared state read at the time of sending: it must already say who gave the order before Send
    // is called.
    _params.Set("DID_PLAYER_ORDER", AppEvtVars::ORDER_BY_PLAYER ? "YES" : "NO");
    SetObjectKeys(objectID);
    // The orb flag travels as the record's number, 1 for an orb and 0 otherwise; no key is set
    // from it here.
    LogAppEvent(isResultOrb ? 1.0f : 0.0f);
}

DeadLandHealedAppEvent::DeadLandHealedAppEvent() : AppEventBase("DEAD_LAND_HEALED") {}

void DeadLandHealedAppEvent::Send(bool isMissionIsland, bool healedByMerge) {
    if (!IsSdkInitialized()) return;
    _params.Set("MISSION_NUMBER_CURRENT", AppEventUtil::GetIntCurrentMissionLevel());
    _params.Set("DEAD_LAND_IN_WHERE", isMissionIsland ? "Mission" : "My Land");
    _params.Set("DID_HEAL_BY_MERGE", healedByMerge ? "YES" : "NO");
    _params.Set("IS_FIRST_SESSION", AppEventUtil::GetStrIsFirstSession());
    // The same flag as DID_HEAL_BY_MERGE, sent as a number too: over many records its average is
    // the share healed by merging, so 3 merges in 4 heals give 0.75.
    LogAppEvent(healedByMerge ? 1.0f : 0.0f);
}

AreaUnlockedEvent::AreaUnlockedEvent() : AppEventBase("AREA_UNLOCKED") {}

void AreaUnlockedEvent::Send(int area) {
    if (!IsSdkInitialized()) return;
    SetShortPlayerContext();
    _params.Set("AREA_NUMBER", area);
    // The number is the player's age in days; the area itself goes out only as a key.
    LogAppEvent(static_cast<float>(AppEventUtil::GetDaysSinceInstall()));
}

BehaviorEggPurchasedEvent::BehaviorEggPurchasedEvent() : AppEventBase("BEHAVIOR_EGG_PURCHASED") {}

void BehaviorEggPurchasedEvent::Send(int objectID, int price) {
    if (!IsSdkInitialized()) return;
    // ParseObjectID takes these as outputs. Only the chain is reported, since the record describes
    // which kind of egg was bought and its price.
    int chain = 0;
    int level = 0;
    Utils::ParseObjectID(objectID, chain, level);
    SetPlayerContext();
    _params.Set("OBJECT_CHAIN_NAME", Utils::GetObjectChainName(objectID));
    _params.Set("OBJECT_CHAIN_ID", chain);
    _params.Set("PRICE_IN_COIN", price);
    LogAppEvent(static_cast<float>(AppEventUtil::GetDaysSinceInstall()));
}

BehaviorDragonMergedEvent::BehaviorDragonMergedEvent() : AppEventBase("BEHAVIOR_DRAGON_MERGED") {}

void BehaviorDragonMergedEvent::Send(int creatureID) {
    if (!IsSdkInitialized()) return;
    int chain = 0;
    int level = 0;
    // Creature IDs have their own parser and chain enum; an object ID must not be passed here.
    Utils::ParseCreatureID(creatureID, chain, level);
    SetShortPlayerContext();
    _params.Set("CREATURE_CHAIN_ID", chain);
    _params.Set("CREATURE_CHAIN_NAME", CreatureChainTypeName(static_cast<CreatureChainType>(chain)));
    _params.Set("CREATURE_LEVEL", level);
    LogAppEvent(0.0f);
}

BehaviorDiscoverNewObjectEvent::BehaviorDiscoverNewObjectEvent()
    : AppEventBase("BEHAVIOR_DISCOVER_NEW_OBJECT") {}

void BehaviorDiscoverNewObjectEvent::Send(int objectID) {
    if (!IsSdkInitialized()) return;
    // Logged after the SDK check, so a discovery made before initialisation leaves no line either.
    engine::Log::Info(fmt::format("새로운 오브젝트 발견 type = {} time = {}", objectID,
                                  engine::Time::realtimeSinceStartup()));
    int chain = 0;
    int level = 0;
    Utils::ParseObjectID(objectID, chain, level);
    SetPlayerContext();
    _params.Set("NEW_OBJECT_CHAIN_ID", chain);
    // The chain number is cast to the enum without a range check here, so the name depends on
    // objectID belonging to a known chain.
    _params.Set("NEW_OBJECT_CHAIN_NAME", ObjectChainTypeName(static_cast<ObjectChainType>(chain)));
    _params.Set("NEW_OBJECT_LEVEL", level);
    LogAppEvent(0.0f);
}

AllCreatureSleep::AllCreatureSleep() : AppEventBase("BEHAVIOR_ALL_CREATURES_ASLEEP") {}

void AllCreatureSleep::Send() {
    if (!IsSdkInitialized()) return;
    SetPlayerContext();
    LogAppEvent(std::nullopt);
    LogReleaseLine();
}

QuestCleared::QuestCleared() : AppEventBase("QUEST_CLEARED") {}

void QuestCleared::Send(int questID) {
    if (!IsSdkInitialized()) return;
    _params.Set("QUEST_ID", questID);
    // The quest is identified by its ID alone; the rest of the record describes the player.
    SetPlayerContext();
    LogAppEvent(std::nullopt);
    LogReleaseLine();
}

EarnChestIslandChest::EarnChestIslandChest() : AppEventBase("EARN_CHEST_ISLAND_CHEST") {}

void EarnChestIslandChest::Send(int cycle) {
    if (!IsSdkInitialized()) return;
    _params.Set("CHEST_CYCLE_NUMBER", cycle);
    SetPlayerContext();
    LogAppEvent(std::nullopt);
    LogReleaseLine();
}

SeasonChangedAppEvent::SeasonChangedAppEvent() : AppEventBase("SEASON_CHANGED") {}

void SeasonChangedAppEvent::Send(int count, bool isSummer) {
    if (!IsSdkInitialized()) return;
    // The count comes from the caller; nothing is tallied here.
    _params.Set("CHANGED_HOW_MANY_TIME", count);
    _params.Set("SEASON_CHANGED_TO", isSummer ? "Summer" : "Winter");
    LogAppEvent(std::nullopt);
}
