/*
 * Turns the platform manifest's JSON text into a checked list of bundles and back. Parsing takes
 * two passes: the first collects entries with acceptable, unrepeated names, the second drops
 * dependencies that match no collected entry. A bad entry costs only itself, while text without an
 * "AssetBundles" array fails as a whole. The lookups then scan the entries in their listed order.
 */
#include "data/bundles/AssetBundleManifest.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Paths.h"

namespace {

constexpr std::string_view MANIFEST_SUFFIX = ".manifest";
constexpr std::string_view STAGING_FOLDER = "temp";

}  // namespace

bool AssetBundleManifest::IsValidBundleName(std::string_view name, std::string_view platform) {
    if (!engine::Paths::IsPlainFileName(name)) return false;
    // These two names are already taken in a bundle folder, by the platform manifest and the
    // staging folder.
    if (name == platform || name == STAGING_FOLDER) return false;
    // A bundle "a.manifest" would share its file name with the manifest text of bundle "a".
    if (name.size() >= MANIFEST_SUFFIX.size() &&
        name.substr(name.size() - MANIFEST_SUFFIX.size()) == MANIFEST_SUFFIX)
        return false;
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and be
    // refused as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == ':' || c == '?' || c == '#' || c == '%')
            return false;
    return true;
}

bool AssetBundleManifest::TryParse(std::string_view text, std::string_view platform,
                                   AssetBundleManifest& out) {
    engine::Json json;
    if (!engine::ParseJsonText(text, json, "the platform manifest")) return false;
    if (!json.is_object() || !json.contains("AssetBundles") || !json["AssetBundles"].is_array()) {
        engine::Log::Error("AssetBundleManifest: no \"AssetBundles\" list");
        return false;
    }
    // Filled locally and moved to out at the end, so out keeps its old content when parsing fails.
    AssetBundleManifest manifest;
    // Reads the entries collected so far: during the first pass that means the earlier ones, which
    // finds repeats, and during the second the full list.
    auto isListed = [&](const std::string& name) {
        for (auto& e : manifest.entries_)
            if (e.name == name) return true;
        return false;
    };
    for (auto& item : json["AssetBundles"]) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            engine::Log::Error("AssetBundleManifest: an entry without a name is skipped");
            continue;
        }
        Entry entry;
        entry.name = item["name"].get<std::string>();
        if (!IsValidBundleName(entry.name, platform)) {
            engine::Log::Error(fmt::format("AssetBundleManifest: refused bundle name \"{}\"", entry.name));
            continue;
        }
        if (isListed(entry.name)) {
            engine::Log::Error(fmt::format("AssetBundleManifest: bundle \"{}\" is listed twice", entry.name));
            continue;
        }
        if (item.contains("dependencies") && item["dependencies"].is_array())
            for (auto& dep : item["dependencies"])
                if (dep.is_string()) entry.dependencies.push_back(dep.get<std::string>());
        manifest.entries_.push_back(std::move(entry));
    }
    // Runs after all names are known, since a bundle may be listed before the one it depends on.
    // With "b" needing "a" and "a" listed second, checking inside the first loop would drop a good
    // dependency.
    for (auto& entry : manifest.entries_) {
        std::vector<std::string> kept;
        for (auto& dep : entry.dependencies) {
            if (dep != entry.name && isListed(dep))
                kept.push_back(dep);
            else
                engine::Log::Error(fmt::format(
                    "AssetBundleManifest: dependency \"{}\" of \"{}\" is not a bundle", dep, entry.name));
        }
        entry.dependencies = std::move(kept);
    }
    out = std::move(manifest);
    return true;
}

std::string AssetBundleManifest::ToText() const {
    engine::Json list = engine::Json::array();
    for (auto& entry : entries_) {
        engine::Json item = engine::Json::object();
        item["name"] = entry.name;
        item["dependencies"] = entry.dependencies;
        list.push_back(std::move(item));
    }
    engine::Json json = engine::Json::object();
    json["AssetBundles"] = std::move(list);
    return engine::DumpJsonText(json);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (auto& entry : entries_)
        names.push_back(entry.name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
    // An unknown bundle gives the same empty list as a bundle without dependencies.
    for (auto& entry : entries_)
        if (entry.name == bundleName) return entry.dependencies;
    return {};
}
