/*
 * Keeps a registry of bundles and a map from asset name to bundle name, and enciphers or deciphers
 * bundle files with one shared password. A request for an asset goes through the map to a bundle
 * name, then to the registry entry, and that entry hands out the text. Nothing here fills the map,
 * and the registry grows only through AddAssetBundleData, so a derived loader does both before
 * lookups can succeed. The file methods first turn the password into key bytes through
 * TryMakeCipherKey.
 */
#include "data/bundles/AssetBundleLoaderBase.h"

#include "data/bundles/AssetBundleData.h"
#include "data/bundles/AssetBundleUtility.h"
#include "engine/services/Services.h"
#include "framework/Debug.h"

// Static, so a password set through SetDecriptKey applies to every loader in the process and to
// the static file methods.
std::string AssetBundleLoaderBase::_strDecriptKey = AssetBundleLoaderBase::DEFAULT_DECRIPT_KEY;

AssetBundleLoaderBase::AssetBundleLoaderBase() = default;
AssetBundleLoaderBase::~AssetBundleLoaderBase() = default;

void AssetBundleLoaderBase::Initialize() {
    if (_bInit) return;
    _bInit = true;
    _strPlatform = AssetBundleUtility::PLATFORM_ANDROID;
    _dicAssetBundleName.clear();
}

void AssetBundleLoaderBase::CheckVersionAssetBundle() {
    _listDownloadAssetBundleData.clear();
    ClearRegistry();
}

void AssetBundleLoaderBase::DownloadAssetBundle(std::function<void()> onDone) {
    if (onDone) onDone();
}

bool AssetBundleLoaderBase::GetAssetFromAssetBundle(const std::string& assetName, bool autoLoad,
                                                    bool withDependencies, std::string& out) {
    std::string bundleName;
    if (!TryGetBundleNameOfAsset(assetName, bundleName) || bundleName.empty()) return false;
    return GetAssetFromAssetBundle(bundleName, assetName, autoLoad, withDependencies, out);
}

bool AssetBundleLoaderBase::GetAssetFromAssetBundle(const std::string& bundleName,
                                                    const std::string& assetName, bool autoLoad,
                                                    bool withDependencies, std::string& out) {
    AssetBundleData* data = GetAssetBundleData(bundleName);
    if (!data) {
        Vornalis::Debug::LogError("AssetBundleData is null [ assetBundleName = " + bundleName);
        return false;
    }
    return data->GetAsset(assetName, autoLoad, withDependencies, out);
}

AssetBundleData* AssetBundleLoaderBase::GetAssetBundleData(const std::string& bundleName) {
    // A linear search in registration order, so of two entries with one name the first is found.
    // The registry keeps ownership; the pointer is dead after ClearRegistry.
    for (auto& data : _dicAssetBundleData)
        if (data->assetBundleName == bundleName) return data.get();
    return nullptr;
}

bool AssetBundleLoaderBase::TryGetBundleNameOfAsset(const std::string& assetName, std::string& out) const {
    auto it = _dicAssetBundleName.find(assetName);
    if (it == _dicAssetBundleName.end()) return false;
    out = it->second;
    return true;
}

std::vector<std::string> AssetBundleLoaderBase::GetRegisteredBundleNames() const {
    std::vector<std::string> names;
    for (auto& data : _dicAssetBundleData)
        names.push_back(data->assetBundleName);
    return names;
}

bool AssetBundleLoaderBase::UnloadAsset(const std::string& assetName) {
    std::string bundleName;
    if (!TryGetBundleNameOfAsset(assetName, bundleName)) return false;
    AssetBundleData* data = GetAssetBundleData(bundleName);
    return data && data->UnloadAsset(assetName);
}

void AssetBundleLoaderBase::UnloadAllAssetBundle(bool bUnloadWithAuto) {
    if (!bUnloadWithAuto) return;
    for (auto& data : _dicAssetBundleData)
        data->Unload();
}

AssetBundleData* AssetBundleLoaderBase::AddAssetBundleData(const std::string& name) {
    // Entries are held by unique_ptr, so growth of the vector moves the pointers and not the
    // entries; the returned address stays valid until ClearRegistry.
    _dicAssetBundleData.push_back(std::make_unique<AssetBundleData>(name, this));
    return _dicAssetBundleData.back().get();
}

void AssetBundleLoaderBase::ClearRegistry() {
    // These are raw pointers into the registry, so they are dropped before the entries they point
    // to are destroyed.
    _listDownloadAssetBundleData.clear();
    _dicAssetBundleData.clear();
}

bool AssetBundleLoaderBase::TryMakeCipherKey(std::string_view password, engine::CipherKey& out) {
    // UTF-8 to UTF-16LE.
    std::vector<uint8_t> bytes;
    size_t characters = 0;
    for (size_t i = 0; i < password.size();) {
        unsigned char c = static_cast<unsigned char>(password[i]);
        uint32_t cp = 0;
        size_t extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + extra, so a sequence cut off by the end of the
        // password is refused before its bytes are read.
        if (i + extra >= password.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(password[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0x03 << 6 |
            // 0x29 = 0xE9, stored as E9 00.
            cp = cp << 6 | (next & 0x3F);
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
        ++characters;
        auto put = [&](uint32_t unit) {
            bytes.push_back(uint8_t(unit & 0xFF));
            bytes.push_back(uint8_t(unit >> 8));
        };
        if (cp >= 0x10000) {
            // Above 0xFFFF a character takes two units: U+1F600 leaves 0xF600, which gives 0xD83D
            // and 0xDE00, stored low byte first as 3D D8 00 DE.
            cp -= 0x10000;
            put(0xD800 | (cp >> 10));
            put(0xDC00 | (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    // Both tests are needed: six one-unit characters and one surrogate pair make 6 * 2 + 4 = 16
    // bytes but only 7 characters, while eight characters with one pair make 18 bytes.
    if (characters != 8 || bytes.size() != out.size()) return false;
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return true;
}

bool AssetBundleLoaderBase::SetDecriptKey(std::string_view password) {
    engine::CipherKey key;
    if (!TryMakeCipherKey(password, key)) {
        Vornalis::Debug::LogError(
            "the table password must be 8 characters of 16 UTF-16 bytes; kept the old one");
        return false;
    }
    // Reached only after the conversion has succeeded. Files enciphered before the change still
    // need the earlier password.
    _strDecriptKey = std::string(password);
    return true;
}

bool AssetBundleLoaderBase::EncryptFile(std::span<const uint8_t> bytes, const std::string& outputFile) {
    engine::CipherKey key;
    if (!TryMakeCipherKey(_strDecriptKey, key)) return false;
    if (engine::Services::Cipher().EncryptToFile(bytes, outputFile, key, key)) return true;
    Vornalis::Debug::LogError("json에셋번들 암호화 진행중에 에러가 발생했습니다. :: could not write " +
                              outputFile);
    return false;
}

std::optional<engine::Bytes> AssetBundleLoaderBase::DecryptFile(const std::string& inputFile) {
    engine::CipherKey key;
    if (!TryMakeCipherKey(_strDecriptKey, key)) return std::nullopt;
    auto plain = engine::Services::Cipher().DecryptFile(inputFile, key, key);
    if (!plain)
        Vornalis::Debug::LogError("json에셋번들 복호화 진행중에 에러가 발생했습니다. strInputFile : " +
                                  inputFile + ", exception :  missing file or bad padding");
    return plain;
}
