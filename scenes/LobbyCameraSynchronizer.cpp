/*
 * Sets the sort mode once at start, then copies the target's orthographic size on every update
 * while SyncSize is on.
 */
#include "scenes/LobbyCameraSynchronizer.h"

void LobbyCameraSynchronizer::Start() {
    if (engine::Camera* mine = myCamera.Get()) mine->SetTransparencySortMode(desiredMode);
}

void LobbyCameraSynchronizer::Update() {
    engine::Camera* mine = myCamera.Get();
    engine::Camera* target = targetCamera.Get();
    if (mine && target && SyncSize) mine->SetOrthographicSize(target->orthographicSize());
}
