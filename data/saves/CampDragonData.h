#pragma once

#include <string>

#include "engine/core/Event.h"

struct CreatureSpec;

// Saved record of one creature ("campcreature"), shared with the creature it describes.
struct CampDragonData {
    int uid = 0;
    int creatureID = 0;
    int _stamina = 0;
    std::string awakeTimeInTicks;  // decimal ticks; "" or "0" is none
    int houseUID = 0;
    int sleepDistrubed = -1;  // seconds of sleep left when interrupted; -1 none

    engine::Event<> StaminaNotifier;

    int stamina() const { return _stamina; }
    void SetStamina(int value) {
        _stamina = value;
        StaminaNotifier();
    }

    CampDragonData() = default;
    // A new creature of that spec, numbered from the creature sequence of "userbehaviour".
    explicit CampDragonData(const CreatureSpec& spec);
};
