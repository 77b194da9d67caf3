#pragma once

#include <functional>
#include <memory>

#include "framework/SingletonForSceneObject.h"

class AssetBundleLoaderJsonData;

// The entry of the table bundles.
class AssetBundleManager : public SingletonForSceneObject<AssetBundleManager> {
  public:
    AssetBundleManager();
    ~AssetBundleManager() override;

    // A new loader each call: installs the bundles when needed, registers and maps them, then onComplete
    // (always called exactly once).
    void Initialize(std::function<void()> onComplete);
    void UnloadAll();

    // The loader of the last Initialize; none before.
    std::shared_ptr<AssetBundleLoaderJsonData> assetBundleLoaderJsonData;
};

// Read by nothing; kept as the switch of where the tables come from.
struct AssetBundleManageInfo {
    static constexpr bool JSON_ASSETBUNDLE_USE_CLOUD = false;
};
