/*
 * Feeds JSON table text from the bundle loader to the JSON manager. Constructing the manager
 * registers the text source, and the source asks for the live manager's loader at each call, so a
 * loader replaced by another Initialize is used without registering again.
 */
#include "data/bundles/AssetBundleManager.h"

#include "data/bundles/AssetBundleLoaderJsonData.h"
#include "framework/JsonManager.h"

namespace {

// The text assets of the JSON bundle loader of the live manager.
class BundleTextSource : public Vornalis::JsonTextSource {
  public:
    bool TryTakeText(const std::string& assetName, std::string& out) override {
        if (!AssetBundleManager::HasInstance()) return false;
        auto loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData;
        return loader && loader->GetAssetFromAssetBundle(assetName, true, false, out);
    }
    void ReleaseText(const std::string& assetName) override {
        if (!AssetBundleManager::HasInstance()) return;
        if (auto loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData)
            loader->UnloadAsset(assetName);
    }
};

// Lives as long as the program, so the registered pointer outlasts any manager.
BundleTextSource bundleTextSource;

}  // namespace

AssetBundleManager::AssetBundleManager() {
    Vornalis::JsonManager::SetTextSource(&bundleTextSource);
}
AssetBundleManager::~AssetBundleManager() = default;

void AssetBundleManager::Initialize(std::function<void()> onComplete) {
    // Stored before the installation starts, because onComplete may run inside
    // SaveAndCheckAssetBundle and read tables through this member.
    assetBundleLoaderJsonData = std::make_shared<AssetBundleLoaderJsonData>();
    assetBundleLoaderJsonData->Initialize();
    assetBundleLoaderJsonData->SaveAndCheckAssetBundle(std::move(onComplete));
}

void AssetBundleManager::UnloadAll() {
    if (assetBundleLoaderJsonData) assetBundleLoaderJsonData->UnloadAllAssetBundle(true);
}
