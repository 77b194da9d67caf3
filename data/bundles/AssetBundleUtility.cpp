/*
 * Builds the bundle folder paths and download addresses, and reads the 128-bit hash out of a
 * manifest text. The zero hash stands for a missing or malformed one, so callers get no separate
 * error.
 */
#include "data/bundles/AssetBundleUtility.h"

#include <fmt/format.h>

#include "engine/storage/Paths.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Hash128 Hash128::Parse(std::string_view hex) {
    // Lines are split at '\n' only, so a text with CRLF endings leaves a '\r' here.
    while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' '))
        hex.remove_suffix(1);
    if (hex.size() != 32) return {};
    Hash128 hash;
    for (size_t i = 0; i < 32; ++i) {
        int digit = HexDigit(hex[i]);
        if (digit < 0) return {};
        uint64_t& half = i < 16 ? hash.high : hash.low;
        // Each digit shifts in four bits, so 16 digits fill one half exactly: 15 zeros and "1",
        // then 15 zeros and "a", give high 1 and low 10.
        half = half << 4 | uint64_t(digit);
    }
    return hash;
}

std::string Hash128::ToString() const {
    return fmt::format("{:016x}{:016x}", high, low);
}

std::string AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH() {
    return engine::Paths::Join(engine::Paths::PersistentFolder(), "JsonData");
}

std::string AssetBundleUtility::BUNDLE_DOWNLOAD_RESOURCE_REAL_PATH() {
    return engine::Paths::Join(engine::Paths::PersistentFolder(), "AssetBundles");
}

std::string AssetBundleUtility::GetURL(std::string_view baseURL, std::string_view version,
                                       std::string_view bundleType, std::string_view os) {
    // No slash is put after the base, so it must bring its own.
    return fmt::format("{0}AssetBundles/{1}/{2}/{3}/", baseURL, version, bundleType, os);
}

Hash128 AssetBundleUtility::GetAssetBundleHash(std::string_view manifestText) {
    constexpr std::string_view prefix = "    Hash: ";
    size_t start = 0;
    while (start <= manifestText.size()) {
        size_t end = manifestText.find('\n', start);
        std::string_view line =
            manifestText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t at = line.find(prefix);
        if (at != std::string_view::npos) {
            // Text before the prefix is kept: six spaces of indent leave two, making 34 characters
            // and so the zero hash.
            std::string rest(line.substr(0, at));
            rest += line.substr(at + prefix.size());
            return Hash128::Parse(rest);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return Hash128::Parse({});
}
