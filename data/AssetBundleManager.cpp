/*
 * Creates the table bundle loader, starts it and unloads it; a shared_ptr holds the loader because
 * its callbacks find it through weak_from_this. Unloading before Initialize does nothing.
 */
#include "data/AssetBundleManager.h"

#include "data/AssetBundleLoaderJsonData.h"

AssetBundleManager::AssetBundleManager() = default;
AssetBundleManager::~AssetBundleManager() = default;

void AssetBundleManager::Initialize(std::function<void()> onComplete) {
    assetBundleLoaderJsonData = std::make_shared<AssetBundleLoaderJsonData>();
    assetBundleLoaderJsonData->Initialize();
    assetBundleLoaderJsonData->SaveAndCheckAssetBundle(std::move(onComplete));
}

void AssetBundleManager::UnloadAll() {
    if (assetBundleLoaderJsonData) assetBundleLoaderJsonData->UnloadAllAssetBundle(true);
}
