#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Cipher.h"

class AssetBundle;
class AssetBundleData;

// The general bundle loader: a registry of bundles by name, a map from asset name to bundle name, and the
// cipher of the installed copies.
class AssetBundleLoaderBase {
  public:
    enum class E_AssetBundleType { JSON_DATA = 0, RESOURCE = 1 };

    // The password of the installed copies unless SetDecriptKey sets another.
    static constexpr const char* DEFAULT_DECRIPT_KEY = "vkrm37%^";

    AssetBundleLoaderBase();
    virtual ~AssetBundleLoaderBase();
    AssetBundleLoaderBase(const AssetBundleLoaderBase&) = delete;
    AssetBundleLoaderBase& operator=(const AssetBundleLoaderBase&) = delete;

    virtual void Initialize();
    virtual void CheckVersionAssetBundle();
    virtual void RetryCheckVersion() {}
    // Calls onDone when the download has ended, at once when there is nothing to fetch.
    virtual void DownloadAssetBundle(std::function<void()> onDone);
    virtual void RetryDownLoadAssetBundle() {}

    // The text asset by name, its bundle found through the asset-name map; false when there is none.
    bool GetAssetFromAssetBundle(const std::string& assetName, bool autoLoad, bool withDependencies,
                                 std::string& out);
    bool GetAssetFromAssetBundle(const std::string& bundleName, const std::string& assetName, bool autoLoad,
                                 bool withDependencies, std::string& out);
    AssetBundleData* GetAssetBundleData(const std::string& bundleName);
    // A bundle already deciphered by a start-up check, so it is not deciphered again; none by default.
    virtual std::shared_ptr<AssetBundle> TakeCheckedBundle(const std::string& bundleName) { return nullptr; }
    const std::string& GetLocalPath() const { return _strLocalPath; }
    E_AssetBundleType GetAssetBundleType() const { return _eAssetBundleType; }
    // The bundle name of an asset; false when the asset is not mapped.
    [[nodiscard]] bool TryGetBundleNameOfAsset(const std::string& assetName, std::string& out) const;
    std::vector<std::string> GetRegisteredBundleNames() const;

    bool UnloadAsset(const std::string& assetName);
    void UnloadAllAssetBundle(bool bUnloadWithAuto);

    // The whole file is one AES-128-CBC stream; key and IV are the password's UTF-16LE bytes.
    static bool EncryptFile(std::span<const uint8_t> bytes, const std::string& outputFile);
    static std::optional<engine::Bytes> DecryptFile(const std::string& inputFile);
    // Eight characters whose UTF-16LE form is 16 bytes; anything else is refused (logged, never echoed) and
    // the password stays as it was.
    static bool SetDecriptKey(std::string_view password);
    static bool TryMakeCipherKey(std::string_view password, engine::CipherKey& out);

  protected:
    AssetBundleData* AddAssetBundleData(const std::string& name);
    void ClearRegistry();

    bool _bInit = false;
    std::string _strBundleURL;
    std::string _strPlatform;
    std::string _strLocalPath;
    std::string _strEditorLocalPath;
    E_AssetBundleType _eAssetBundleType = E_AssetBundleType::JSON_DATA;
    // In registration order.
    std::vector<std::unique_ptr<AssetBundleData>> _dicAssetBundleData;
    std::vector<AssetBundleData*> _listDownloadAssetBundleData;
    std::map<std::string, std::string, std::less<>> _dicAssetBundleName;

    static std::string _strDecriptKey;
};
