/*
 * Builds a complete folder of table bundles from JSON sources. For each bundle of the layout, Pack
 * reads and checks its tables, packs them, hashes the packed bytes and writes the bundle with its
 * manifest text. The names and dependencies gathered on the way become the platform manifest,
 * itself a bundle with one text asset. The first failure ends the run and leaves the files written
 * so far in place.
 */
#include "data/bundles/TableBundlePacker.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include "data/bundles/AssetBundle.h"
#include "data/bundles/AssetBundleManifest.h"
#include "data/bundles/AssetBundleManifestUtility.h"
#include "data/bundles/AssetBundleUtility.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Paths.h"

namespace {

// A 16-byte digest gives the 32 hex digits that Hash128::Parse expects. When hashing fails the
// result is 32 zeros, which parse to the zero hash.
std::string Md5Hex(const std::vector<uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return std::string(32, '0');
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// Copies by range, so zero bytes inside a bundle do not cut the text short.
std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

const std::vector<TableBundlePacker::BundleLayout>& TableBundlePacker::DefaultLayout() {
    // Built at the first call and kept, so the returned reference stays valid.
    static const std::vector<BundleLayout> layout = {
        {"stringtable", {"stringTable"}, {}},
        {"objecttables",
         {"ChainSpec", "ChestSpec", "ObjectConsumableSpec", "ObjectEggMergeSpec", "ObjectGeneralSpec",
          "ObjectHarvestSpec", "ObjectHouseSpec", "ObjectNestSpec", "ObjectSpawnSpec", "ObjectTapSpec"},
         {"stringtable"}},
        {"worldtables",
         {"CreatureChainSpec", "CreatureGeneralSpec", "LandData", "LandUnlockData", "MissionData"},
         {"stringtable"}},
    };
    return layout;
}

bool TableBundlePacker::Pack(const std::string& sourceFolder, const std::vector<BundleLayout>& layout,
                             const std::string& outFolder, const std::string& platform) {
    if (!engine::Paths::EnsureFolder(outFolder)) {
        engine::Log::Error("TableBundlePacker: cannot create " + outFolder);
        return false;
    }
    AssetBundleManifest manifest;
    for (auto& bundle : layout) {
        if (!AssetBundleManifest::IsValidBundleName(bundle.name, platform)) {
            engine::Log::Error("TableBundlePacker: bad bundle name \"" + bundle.name + "\"");
            return false;
        }
        std::vector<AssetBundle::Asset> assets;
        std::vector<std::string> paths;
        for (auto& table : bundle.tables) {
            std::string text;
            std::string source = engine::Paths::Join(sourceFolder, table + ".json");
            // The name is tested first, so a table name that is not a plain file name is never
            // read.
            if (!engine::Paths::IsPlainFileName(table) || !engine::AtomicFile::Read(source, text)) {
                engine::Log::Error("TableBundlePacker: no source for table \"" + table + "\"");
                return false;
            }
            engine::Json json;
            // Parsed only as a check: the source text itself is packed, with its formatting and
            // key order unchanged.
            if (!engine::ParseJsonText(text, json, source)) return false;
            assets.emplace_back(table, text);
            paths.push_back(fmt::format("Assets/{}{}/{}.json",
                                        AssetBundleUtility::JSON_BUNDLE_EDITOR_LOCAL_PATH, bundle.name,
                                        table));
        }
        std::vector<uint8_t> bytes;
        if (!AssetBundle::TryPack(assets, bytes)) {
            engine::Log::Error("TableBundlePacker: repeated table in bundle " + bundle.name);
            return false;
        }
        // The hash is taken over the very bytes written below, so it must be computed after
        // packing and again whenever they change.
        std::string manifestText =
            AssetBundleManifestUtility::MakeManifestText(Md5Hex(bytes), paths, bundle.dependencies);
        if (!engine::AtomicFile::Write(engine::Paths::Join(outFolder, bundle.name), AsText(bytes)) ||
            !engine::AtomicFile::Write(engine::Paths::Join(outFolder, bundle.name + ".manifest"),
                                       manifestText))
            return false;
        // Layout order becomes manifest order. Dependencies are copied unchecked here;
        // AssetBundleManifest::TryParse drops those that name no listed bundle.
        manifest.Add({bundle.name, bundle.dependencies});
    }
    std::vector<uint8_t> platformBytes;
    AssetBundle::TryPack({{std::string(AssetBundleManifest::ASSET_NAME), manifest.ToText()}}, platformBytes);
    // Written last, so a run that fails on a bundle never puts out a platform manifest listing it.
    return engine::AtomicFile::Write(engine::Paths::Join(outFolder, platform), AsText(platformBytes));
}
