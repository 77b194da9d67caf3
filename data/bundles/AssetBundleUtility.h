#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 128-bit bundle hash, as the manifest texts carry it (32 hex digits).
struct Hash128 {
    uint64_t high = 0;
    uint64_t low = 0;
    bool operator==(const Hash128&) const = default;
    // 32 hex digits; anything else gives the zero hash.
    static Hash128 Parse(std::string_view hex);
    std::string ToString() const;
};

// Constants and helpers of the bundle folders and addresses.
class AssetBundleUtility {
  public:
    static constexpr const char* PLATFORM_ANDROID = "Android";
    static constexpr const char* PLATFORM_IOS = "iOS";
    static constexpr const char* BUNDLE_EXPORT_ANDROID_JSON_DATA_PATH = "AssetBundles/{0}/JsonData/Android";
    static constexpr const char* BUNDLE_EXPORT_IOS_JSON_DATA_PATH = "AssetBundles/{0}/JsonData/iOS";
    static constexpr const char* BUNDLE_EXPORT_ANDROID_DOWNLOAD_RESOURCE_PATH =
        "AssetBundles/{0}/DownloadResource/Android";
    static constexpr const char* BUNDLE_EXPORT_IOS_DOWNLOAD_RESOURCE_PATH =
        "AssetBundles/{0}/DownloadResource/iOS";
    static constexpr const char* DOWNLOAD_RESOURCE_BUNDLE_EDITOR_LOCAL_PATH =
        "VornalisProject/WorkAssets/DownloadResource/";
    static constexpr const char* JSON_BUNDLE_EDITOR_LOCAL_PATH =
        "VornalisProject/WorkAssets/Table/v1.0.1/json/";
    // Where the packaged bundles lie inside the packaged folder.
    static constexpr const char* PACKAGED_JSON_DATA_FOLDER = "jsondata";

    // The installed folders in the current persistent folder.
    static std::string BUNDLE_JSON_DATA_REAL_PATH();
    static std::string BUNDLE_DOWNLOAD_RESOURCE_REAL_PATH();

    // "{0}AssetBundles/{1}/{2}/{3}/" of the four texts.
    static std::string GetURL(std::string_view baseURL, std::string_view version, std::string_view bundleType,
                              std::string_view os);
    // The hash of the first line holding "    Hash: "; the zero hash without one.
    static Hash128 GetAssetBundleHash(std::string_view manifestText);
};
