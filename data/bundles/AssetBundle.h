#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Our table bundle: an archive of named assets.
//
//   "TSLBNDL1"                      8 bytes
//   asset count                     uint32, little-endian
//   per asset, in order:
//     name length, name bytes       uint32 + UTF-8, the asset name (a file name up to its first ".")
//     data length, data bytes       uint32 + raw bytes
//
// Nothing may follow the last asset; names are unique.
class AssetBundle {
  public:
    static constexpr std::string_view MAGIC = "TSLBNDL1";
    static constexpr uint32_t MAX_ASSETS = 4096;

    using Asset = std::pair<std::string, std::string>;

    // False (with a log line naming `what`) for bytes that are not a whole bundle.
    static bool TryLoadFromMemory(std::span<const uint8_t> bytes, std::string_view what, AssetBundle& out);
    // Like TryLoadFromMemory, without a log line: the reason goes into `reason`.
    static bool TryParse(std::span<const uint8_t> bytes, AssetBundle& out, std::string& reason);
    static bool TryLoadFromFile(const std::string& path, AssetBundle& out);

    // The bytes of a bundle holding these assets; false for an empty or repeated name.
    static bool TryPack(const std::vector<Asset>& assets, std::vector<uint8_t>& out);

    [[nodiscard]] bool TryGetText(std::string_view assetName, std::string& out) const;
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;

  private:
    std::vector<Asset> assets_;
};
