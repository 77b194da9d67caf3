#pragma once

#include "engine/core/Math.h"

class DragonBase;

// What a creature needs of the house it walks to: where it stands, and taking the creature in to sleep or
// to wait. A board house offers this beside its board queries; a house without it is not a home.
class ICreatureHome {
  public:
    virtual ~ICreatureHome() = default;
    virtual engine::Vector3 HomePosition() const = 0;
    virtual void AddSleepingCreature(DragonBase& creature) = 0;
    // A restored sleeper with the seconds still left of its sleep.
    virtual void AddContinueSleepingCreature(DragonBase& creature, int duration) = 0;
    virtual void AddWaitingCreatures(DragonBase& creature) = 0;
};
