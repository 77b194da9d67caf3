#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text manifest beside each bundle:
//
//   ManifestFileVersion: 0
//   Hashes:
//     AssetFileHash:
//       serializedVersion: 2
//       Hash: <32 hex digits>
//   Assets:
//   - Assets/<editor folder>/<bundle>/<Table>.json
//   Dependencies:
//   - <dependency bundle>
class AssetBundleManifestUtility {
  public:
    // Asset lines whose extension is one of these are assets of the bundle (".template" is our scene-object
    // template file).
    static constexpr std::string_view ASSET_EXTENSIONS[] = {".template", ".ogg", ".wav", ".otf", ".json"};

    // The text between the first "Assets:\n" and the first "\nDependencies:", with every "- " turned into
    // "?" and all line breaks and spaces removed; empty when a marker is missing.
    static std::string GetMinimal(std::string_view text);
    // Not empty and holding one of the asset extensions.
    static bool IsValid(std::string_view line);

    static std::string MakeManifestText(std::string_view hashHex, const std::vector<std::string>& assetPaths,
                                        const std::vector<std::string>& dependencies);
};
