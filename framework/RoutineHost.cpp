/*
 * Starts and stops coroutines on one shared component, so callers need none of their own.
 */
#include "framework/RoutineHost.h"

#include "engine/routine/Routine.h"

RoutineHost* RoutineHost::Instance() {
    return KeptInstance("RoutineHost");
}

engine::RoutineHandle RoutineHost::StartRoutine(engine::Routine routine) {
    RoutineHost* host = Instance();
    if (!host) return {};
    return host->StartCoroutine(std::move(routine));
}

void RoutineHost::StopRoutine(engine::RoutineHandle handle) {
    // HasInstance comes first because Instance would create a host just to stop a routine on it.
    if (!handle || !HasInstance()) return;
    Instance()->StopCoroutine(handle);
}
