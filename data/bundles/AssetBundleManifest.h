#pragma once

#include <string>
#include <string_view>
#include <vector>

// The platform manifest: every bundle of a build and its direct dependencies, in build order. It travels as
// the JSON text asset "assetbundlemanifest" of the platform manifest bundle:
//
//   {"AssetBundles":[{"name":"objecttables","dependencies":["stringtable"]}, ...]}
class AssetBundleManifest {
  public:
    static constexpr std::string_view ASSET_NAME = "assetbundlemanifest";

    struct Entry {
        std::string name;
        std::vector<std::string> dependencies;
    };

    // A bundle name that may name a file of the bundle folder: a plain file name that is not the platform
    // manifest's own, not a manifest text and not the staging folder.
    static bool IsValidBundleName(std::string_view name, std::string_view platform);

    // False (logged) for text that is not a manifest. Entries whose name is refused by IsValidBundleName,
    // repeated, or dependencies that are not listed bundles are dropped with a log line.
    static bool TryParse(std::string_view text, std::string_view platform, AssetBundleManifest& out);
    std::string ToText() const;

    void Add(Entry entry) { entries_.push_back(std::move(entry)); }
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};
