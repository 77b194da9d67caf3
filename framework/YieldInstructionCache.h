#pragma once

#include "engine/routine/Routine.h"

// Shared wait objects for routines: one per distinct number of seconds.
class YieldInstructionCache {
  public:
    static const engine::WaitForEndOfFrame& WaitForEndOfFrame();
    static const engine::WaitForFixedUpdate& WaitForFixedUpdate();
    // The same object for the same exact float; a value that is not a number waits no time.
    static const engine::WaitForSeconds& WaitForSeconds(float seconds);
};
