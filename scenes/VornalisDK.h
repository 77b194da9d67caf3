#pragma once

#include <functional>

#include "engine/routine/RoutineHandle.h"
#include "framework/SingletonForSceneObject.h"

namespace engine {
class Routine;
}

// The framework bootstrap, and the host of routines for code that is not a scene component. The host
// lives on an object that survives scene loads, so its routines do not end with the scene that first
// asked for it.
class VornalisDK : public SingletonForSceneObject<VornalisDK> {
  public:
    static constexpr const char* SDK_VERSION = "1.6.4";

    // The registered host; when there is none, a new one on an object kept across scene loads.
    static VornalisDK* Instance();

    // Fixed step, the lobby scene, localisation, fonts, table bundles and design tables, then 60 frames per
    // second and onComplete_.
    static void Initialize(std::function<void()> onComplete_);
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static void StopRoutine(engine::RoutineHandle handle);

  private:
    void SetCDNServer();
    void OnAssetBundleInitialize();
    void OnLoadTable();

    std::function<void()> _onComplete;
};
