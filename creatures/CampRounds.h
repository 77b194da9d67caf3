#pragma once

#include "engine/routine/Routine.h"

class Camp;

// The timer of the creatures' background rounds: every interval seconds, one round on the active board.
class CampRounds {
  public:
    using Round = void (*)(Camp* camp);
    static engine::Routine Every(float seconds, Round round);
};
