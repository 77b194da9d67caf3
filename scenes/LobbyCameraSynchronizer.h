/*
 * Holds two camera references, either of which may be empty; SyncSize is read at each update,
 * whereas desiredMode is read once in Start, so changing it later has no effect.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Keeps a camera's orthographic size equal to another's.
class LobbyCameraSynchronizer : public engine::Component {
  public:
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<engine::Camera> targetCamera;
    bool SyncSize = true;
    bool SyncTransform = false;
    engine::TransparencySortMode desiredMode = engine::TransparencySortMode::Default;

  protected:
    void Start() override;
    void Update() override;
};
