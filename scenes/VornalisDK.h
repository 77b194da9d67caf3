#pragma once

#include <functional>

#include "framework/SingletonForSceneObject.h"

// The framework bootstrap. It lives on an object that survives scene loads, so the bootstrap's steps still
// run when the scene that started it goes.
class VornalisDK : public SingletonForSceneObject<VornalisDK> {
  public:
    static constexpr const char* SDK_VERSION = "1.6.4";

    // The registered bootstrap; when there is none, a new one on an object kept across scene loads.
    static VornalisDK* Instance();

    // Fixed step, the lobby scene, localisation, fonts, table bundles and design tables, then 60 frames per
    // second and onComplete_.
    static void Initialize(std::function<void()> onComplete_);

  private:
    void SetCDNServer();
    void OnAssetBundleInitialize();
    void OnLoadTable();

    std::function<void()> _onComplete;
};
