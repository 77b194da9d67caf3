/*
 * Declares one small class per gameplay event, each fixing its event name in its constructor and
 * offering a Send whose arguments are the facts the caller must supply. Everything else in a
 * record is gathered inside Send, so call it at the moment the event happens, while the player's
 * state still matches.
 */
#pragma once

#include <string_view>

#include "analytics/AppEventBase.h"

// The gameplay event records. Each sends nothing while the social SDK is not initialised.

class MissionApperedAppEvent : public AppEventBase {
  public:
    MissionApperedAppEvent();
    // Carries the player's mission level.
    void Send();
};

class MissionClearedAppEvent : public AppEventBase {
  public:
    MissionClearedAppEvent();
    // mission is the one just cleared, not the one that follows it.
    void Send(int mission);
};

class BehaviorMergeAppEvent : public AppEventBase {
  public:
    BehaviorMergeAppEvent();
    void Send(int objectID);
};

class LaunchFromPushNotiAppEvent : public AppEventBase {
  public:
    LaunchFromPushNotiAppEvent();
    // Both texts are sent as given, with no check for empty ones.
    void Send(std::string_view source, std::string_view message);
};

class UsedDragonStaminaForAppEvent : public AppEventBase {
  public:
    UsedDragonStaminaForAppEvent();
    // objectID is what the stamina was spent on; isResultOrb becomes the record's number.
    void Send(int objectID, bool isResultOrb);
};

class DeadLandHealedAppEvent : public AppEventBase {
  public:
    DeadLandHealedAppEvent();
    void Send(bool isMissionIsland, bool healedByMerge);
};

class AreaUnlockedEvent : public AppEventBase {
  public:
    AreaUnlockedEvent();
    void Send(int area);
};

class BehaviorEggPurchasedEvent : public AppEventBase {
  public:
    BehaviorEggPurchasedEvent();
    // price is in coins.
    void Send(int objectID, int price);
};

class BehaviorDragonMergedEvent : public AppEventBase {
  public:
    BehaviorDragonMergedEvent();
    // Takes a creature ID, which is split differently from the object IDs used by the other
    // records.
    void Send(int creatureID);
};

class BehaviorDiscoverNewObjectEvent : public AppEventBase {
  public:
    BehaviorDiscoverNewObjectEvent();
    void Send(int objectID);
};

class AllCreatureSleep : public AppEventBase {
  public:
    AllCreatureSleep();
    void Send();
};

class QuestCleared : public AppEventBase {
  public:
    QuestCleared();
    void Send(int questID);
};

class EarnChestIslandChest : public AppEventBase {
  public:
    EarnChestIslandChest();
    void Send(int cycle);
};

// Nothing starts the weather cycle in play, so nothing sends it.
class SeasonChangedAppEvent : public AppEventBase {
  public:
    SeasonChangedAppEvent();
    void Send(int count, bool isSummer);
};
