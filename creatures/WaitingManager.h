#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "framework/SingletonForSceneObject.h"

class Camp;

// Every WAITING_CHECK_INTERVAL seconds, holds the number of free dragons at
// MAXIMUM_ACTIVATE_CREATURE_COUNT: one more is sent home to wait, or the best waiting one comes out.
class WaitingManager : public SingletonForSceneObject<WaitingManager> {
  public:
    // Starts the timer once; a second call keeps the running one.
    void Initialize();
    // One round of the timer on the camp.
    static void WaitingRound(Camp* camp);

  private:
    engine::Routine WaitingTimer();
    engine::RoutineHandle timer_;
};
