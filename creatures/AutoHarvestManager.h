#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "framework/SingletonForSceneObject.h"

class Camp;

// Every AUTO_HARVEST_INTERVAL seconds, one idle dragon with stamina is sent to harvest when the board has
// room for what it brings back.
class AutoHarvestManager : public SingletonForSceneObject<AutoHarvestManager> {
  public:
    // Starts the timer once; a second call keeps the running one.
    void Initialize();
    // One round of the timer on the camp.
    static void HarvestRound(Camp* camp);

  private:
    engine::Routine AutoHarvestTimer();
    engine::RoutineHandle timer_;
};
