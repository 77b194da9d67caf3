/*
 * Sets the camera's transparency sort mode once at the start, then copies the target camera's
 * orthographic size on each Update while SyncSize holds.
 */
#include "data/LobbyCameraSyncronizer.h"

void LobbyCameraSyncronizer::Start() {
    if (engine::Camera* mine = myCamera.Get()) mine->SetTransparencySortMode(desiredMode);
}

void LobbyCameraSyncronizer::Update() {
    engine::Camera* mine = myCamera.Get();
    engine::Camera* target = targetCamera.Get();
    if (mine && target && SyncSize) mine->SetOrthographicSize(target->orthographicSize());
}
