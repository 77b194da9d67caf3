#pragma once

#include <string_view>

#include "analytics/AppEventBase.h"

// "FTUE_KEY_BEHAVIORS_OCCURRED": a key behaviour of a new player, sent once ever per behaviour (the mark
// is the preference integer 99 under the behaviour text).
class FtueKeyBehaviorAppEvent : public AppEventBase {
  public:
    static constexpr const char* SCROLL = "Scroll";
    static constexpr const char* ZOOM_IN = "Zoom In";
    static constexpr const char* ZOOM_OUT = "Zoom Out";
    static constexpr const char* DRAG_OBJECT = "Drag Object";
    static constexpr const char* MERGE_ANYTHING = "Merge anything";
    static constexpr const char* MERGE_ORB = "Merge Orb";
    static constexpr const char* HARVEST_ORB = "Harvest Orb";
    static constexpr const char* USE_ORB = "Use Orb";
    static constexpr const char* MERGE_ON_THE_DEAD_LAND = "Merge on the Dead Land";
    static constexpr const char* MERGE_ON_DEAD_DEAD_LAND = "Merge on Dead Dead Land";
    static constexpr const char* ALL_DRAGON_ASLEEP = "All Dragons Asleep";
    static constexpr const char* WAKE_UP_A_DRAGON = "Wake up a Dragon";
    static constexpr const char* UNLOCK_NEW_AREA = "Unlock New Area";
    static constexpr const char* ALL_DRAGON_ASLEEP_AGAIN = "All Dragons Asleep Again";
    static constexpr const char* UNLOCK_COIN_CHEST = "Unlocked Coin Chest";
    static constexpr const char* OPENED_COIN_CHEST = "Opened Coin Chest";
    static constexpr const char* UNLOCK_COIN_NEST = "Unlocked Coin Nest";
    static constexpr const char* OPENED_COIN_NEST = "Opened Coin Nest";

    static constexpr int SENT_MARK = 99;

    FtueKeyBehaviorAppEvent();

    // While the SDK is not initialised the behaviour stays unmarked and may be sent later.
    void MakeAndFlushEvent(std::string_view behaviour);
};
