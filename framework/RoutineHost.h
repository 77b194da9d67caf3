#pragma once

#include "engine/routine/RoutineHandle.h"
#include "framework/SingletonForSceneObject.h"

namespace engine {
class Routine;
}

// The host of routines for code that is not a scene component. The host lives on an object that survives
// scene loads, so its routines do not end with the scene that first asked for it.
class RoutineHost : public SingletonForSceneObject<RoutineHost> {
  public:
    // The registered host; when there is none, a new one on an object kept across scene loads.
    static RoutineHost* Instance();

    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static void StopRoutine(engine::RoutineHandle handle);
};
