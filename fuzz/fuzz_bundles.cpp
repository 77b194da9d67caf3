// Table bundles, the platform manifest and the manifest texts beside each bundle.
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "data/bundles/AssetBundle.h"
#include "data/bundles/AssetBundleManifest.h"
#include "data/bundles/AssetBundleManifestUtility.h"
#include "data/bundles/AssetBundleUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    // A view of the fuzzer's own buffer, not a copy, so it holds only for this call.
    std::span<const uint8_t> bytes(data, size);

    AssetBundle bundle;
    std::string reason;
    if (AssetBundle::TryParse(bytes, bundle, reason)) {
        std::string asset;
        // A name the bundle lists must also be readable as text.
        for (const std::string& name : bundle.GetAllAssetNames())
            if (!bundle.TryGetText(name, asset)) __builtin_trap();
        std::string manifestText;
        AssetBundleManifest fromBundle;
        // The result of this parse is ignored, because a bundle may carry a broken manifest; it
        // only must not crash.
        if (bundle.TryGetText(std::string(AssetBundleManifest::ASSET_NAME), manifestText))
            AssetBundleManifest::TryParse(manifestText, "Android", fromBundle);
    }

    AssetBundleManifest manifest;
    if (AssetBundleManifest::TryParse(text, "Android", manifest)) {
        AssetBundleManifest again;
        // What the manifest writes must be accepted again for the same platform. Only acceptance
        // is checked, the two are not compared.
        if (!AssetBundleManifest::TryParse(manifest.ToText(), "Android", again)) __builtin_trap();
        for (const std::string& name : manifest.GetAllAssetBundles())
            manifest.GetDirectDependencies(name);
    }

    // Both take the raw input even when nothing above could parse it.
    AssetBundleManifestUtility::GetMinimal(text);
    AssetBundleUtility::GetAssetBundleHash(text);
    return 0;
}
