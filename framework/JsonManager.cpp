#include "framework/JsonManager.h"

#include "data/AssetBundleLoaderJsonData.h"
#include "data/AssetBundleManager.h"

namespace Vornalis {

bool JsonManager::TryTakeText(const std::string& assetName, std::string& out) {
    if (!AssetBundleManager::HasInstance()) return false;
    auto loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData;
    return loader && loader->GetAssetFromAssetBundle(assetName, true, false, out);
}

void JsonManager::ReleaseText(const std::string& assetName) {
    if (!AssetBundleManager::HasInstance()) return;
    if (auto loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData)
        loader->UnloadAsset(assetName);
}

}  // namespace Vornalis
