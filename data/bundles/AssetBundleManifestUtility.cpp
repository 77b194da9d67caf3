/*
 * Writes the text manifest of a bundle and reduces such a text to its asset lines. GetMinimal's
 * output is one string with "?" before each asset, and IsValid tells whether a piece of it names
 * an asset.
 */
#include "data/bundles/AssetBundleManifestUtility.h"

std::string AssetBundleManifestUtility::GetMinimal(std::string_view text) {
    constexpr std::string_view begin = "Assets:\n";
    constexpr std::string_view end = "\nDependencies:";
    size_t from = text.find(begin);
    size_t to = text.find(end);
    if (from == std::string_view::npos || to == std::string_view::npos) return {};
    from += begin.size();
    // With no asset lines the newline ending "Assets:" also begins the end marker, so to is one
    // less than from and the length below would wrap around.
    if (to < from) return {};
    std::string_view body = text.substr(from, to - from);
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        // "- Assets/a.json\n- Assets/b.json" becomes "?Assets/a.json?Assets/b.json".
        if (c == '-' && i + 1 < body.size() && body[i + 1] == ' ') {
            out += '?';
            ++i;
        } else if (c != '\n' && c != '\r' && c != ' ') {
            out += c;
        }
    }
    return out;
}

bool AssetBundleManifestUtility::IsValid(std::string_view line) {
    if (line.empty()) return false;
    for (auto ext : ASSET_EXTENSIONS)
        if (line.find(ext) != std::string_view::npos) return true;
    return false;
}

std::string AssetBundleManifestUtility::MakeManifestText(std::string_view hashHex,
                                                         const std::vector<std::string>& assetPaths,
                                                         const std::vector<std::string>& dependencies) {
    std::string text =
        "ManifestFileVersion: 0\nHashes:\n  AssetFileHash:\n    serializedVersion: 2\n    Hash: ";
    text += hashHex;
    text += "\nAssets:\n";
    for (auto& path : assetPaths)
        text += "- " + path + "\n";
    text += dependencies.empty() ? "Dependencies: []\n" : "Dependencies:\n";
    for (auto& dep : dependencies)
        text += "- " + dep + "\n";
    return text;
}
