/*
 * Reads and writes the bundle archive format. Loading from a file or from memory ends in TryParse,
 * which walks the bytes with one cursor, `at`, that ReadU32 and ReadBlock check and advance.
 * TryPack writes the same layout and refuses empty names, repeated names and too many assets, as
 * the parser does. Both build their result in a local and move it to `out` at the end, so a
 * failure leaves the caller's object as it was.
 */
#include "data/bundles/AssetBundle.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {

// Needs at <= bytes.size(), since the unsigned subtraction would wrap otherwise. The bytes are
// widened before shifting so that a high top byte cannot reach an int's sign bit. Bytes 05 01 00
// 00 read as 5 + 256 = 261.
bool ReadU32(std::span<const uint8_t> bytes, size_t& at, uint32_t& out) {
    if (bytes.size() - at < 4) return false;
    out = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
          uint32_t(bytes[at + 3]) << 24;
    at += 4;
    return true;
}

bool ReadBlock(std::span<const uint8_t> bytes, size_t& at, std::string& out) {
    uint32_t length = 0;
    // The length is compared with what remains before anything is copied, so an oversized length
    // cannot cause a read past the end or a huge allocation.
    if (!ReadU32(bytes, at, length) || bytes.size() - at < length) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
    at += length;
    return true;
}

void WriteU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void WriteBlock(std::vector<uint8_t>& out, std::string_view block) {
    WriteU32(out, uint32_t(block.size()));
    out.insert(out.end(), block.begin(), block.end());
}

}  // namespace

bool AssetBundle::TryLoadFromMemory(std::span<const uint8_t> bytes, std::string_view what, AssetBundle& out) {
    std::string reason;
    if (TryParse(bytes, out, reason)) return true;
    engine::Log::Error(fmt::format("AssetBundle: {} is not a bundle ({})", what, reason));
    return false;
}

bool AssetBundle::TryParse(std::span<const uint8_t> bytes, AssetBundle& out, std::string& reason) {
    auto fail = [&](std::string_view why) {
        reason = std::string(why);
        return false;
    };
    if (bytes.size() < MAGIC.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), MAGIC.size()) != MAGIC)
        return fail("no bundle mark");
    size_t at = MAGIC.size();
    uint32_t count = 0;
    if (!ReadU32(bytes, at, count)) return fail("truncated");
    // Exactly MAX_ASSETS is still accepted.
    if (count > MAX_ASSETS) return fail("too many assets");
    AssetBundle bundle;
    for (uint32_t i = 0; i < count; ++i) {
        Asset asset;
        if (!ReadBlock(bytes, at, asset.first) || !ReadBlock(bytes, at, asset.second))
            return fail("truncated");
        // The name must not be empty, but the data may be.
        if (asset.first.empty()) return fail("an asset without a name");
        if (bundle.Contains(asset.first)) return fail("repeated asset " + asset.first);
        bundle.assets_.push_back(std::move(asset));
    }
    if (at != bytes.size()) return fail("bytes after the last asset");
    out = std::move(bundle);
    return true;
}

bool AssetBundle::TryLoadFromFile(const std::string& path, AssetBundle& out) {
    std::string content;
    if (!engine::AtomicFile::Read(path, content)) return false;
    // The span views `content`, which has to live through the call; the parser copies the assets
    // into strings of their own.
    auto data = reinterpret_cast<const uint8_t*>(content.data());
    return TryLoadFromMemory(std::span<const uint8_t>(data, content.size()), path, out);
}

// One asset "ab" with data "x" packs into 23 bytes: 8 for the mark, 4 for the count, 4 + 2 for the
// name and 4 + 1 for the data.
bool AssetBundle::TryPack(const std::vector<Asset>& assets, std::vector<uint8_t>& out) {
    if (assets.size() > MAX_ASSETS) return false;
    std::vector<uint8_t> bytes(MAGIC.begin(), MAGIC.end());
    WriteU32(bytes, uint32_t(assets.size()));
    for (size_t i = 0; i < assets.size(); ++i) {
        if (assets[i].first.empty()) return false;
        for (size_t j = 0; j < i; ++j)
            if (assets[j].first == assets[i].first) return false;
        WriteBlock(bytes, assets[i].first);
        WriteBlock(bytes, assets[i].second);
    }
    out = std::move(bytes);
    return true;
}

bool AssetBundle::TryGetText(std::string_view assetName, std::string& out) const {
    for (auto& [name, data] : assets_)
        if (name == assetName) {
            // An asset with empty data still returns true, so the result, not the text, tells
            // whether it exists.
            out = data;
            return true;
        }
    return false;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    for (auto& asset : assets_)
        if (asset.first == assetName) return true;
    return false;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (auto& asset : assets_)
        names.push_back(asset.first);
    return names;
}
