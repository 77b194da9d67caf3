#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/bundles/AssetBundleLoaderBase.h"

class AssetBundle;
class AssetBundleManifest;

// The loader of the table bundles: installs the packaged bundles enciphered into "JsonData" of the
// persistent folder, registers them from the platform manifest and maps asset names to bundles.
class AssetBundleLoaderJsonData : public AssetBundleLoaderBase,
                                  public std::enable_shared_from_this<AssetBundleLoaderJsonData> {
  public:
    static constexpr const char* APP_VERSION_KEY = "appVersion";
    static constexpr const char* BUNDLE_VERSION = "1.0.1";
    static constexpr const char* DEFAULT_APP_VERSION = "0.0.0";
    static constexpr const char* MANIFEST_SUFFIX = ".manifest";
    static constexpr const char* TEMP_FOLDER = "temp";

    // The bundle server's base address ("" by default: no server, nothing is fetched).
    static void SetBundleServer(std::string baseURL);
    static const std::string& GetBundleServer();

    void Initialize() override;
    void CheckVersionAssetBundle() override;
    void DownloadAssetBundle(std::function<void()> onDone) override;

    // The whole installation: copy when the bundle version changed, register, fetch what is missing, map the
    // asset names; then onComplete, always exactly once (before this returns unless a download runs).
    void SaveAndCheckAssetBundle(std::function<void()> onComplete);

    // Copies every packaged bundle and its manifest text enciphered, then the platform manifest as it is.
    // False (logged) when the packaged platform manifest cannot be read or a file cannot be written.
    bool CopyAllFilesFromStreamAssets();
    // One packaged file into the installed folder under name, enciphered when asked; replaced whole.
    [[nodiscard]] bool SaveStreamingAssetsToPersistentDataPath(const std::string& sourcePath,
                                                               const std::string& name, bool bEncrypt);
    // Checks every installed bundle against the packaged platform manifest: it deciphers, is a whole
    // bundle, its manifest text deciphers, names at least one of its assets, lists only assets it holds and
    // carries its hash. A damaged one (also a missing one, or a file where the folder should be) is
    // installed again from the packaged folder; one summary line tells what was repaired. The bundles that
    // pass are kept deciphered for their first load. Returns how many were installed again.
    int RepairInstalledBundles();
    // The bundle deciphered by the check, handed out once; none when there is none.
    std::shared_ptr<AssetBundle> TakeCheckedBundle(const std::string& bundleName) override;

    void SetList();
    bool SetAssetBundleNameDictionaryByStream();
    void AddAssetBundleDictionary(const std::string& text, const std::string& bundleName);

    // The packaged bundle folder: "<packaged folder>/jsondata".
    static std::string PackagedFolder();
    static bool TryReadPlatformManifest(const std::string& path, const std::string& platform,
                                        AssetBundleManifest& out);

  private:
    struct Download;
    static void FetchNext(std::shared_ptr<Download> download);
    static void FinishDownload(std::shared_ptr<Download> download, bool fetched);
    bool CheckDownloaded(const std::string& tempFolder, const std::string& name);
    // One installed bundle and its manifest text (which must be expectedManifest unless that is empty);
    // "" when whole, else what is wrong.
    std::string CheckInstalled(const std::string& name, std::string_view expectedManifest,
                               std::shared_ptr<AssetBundle>& bundle, std::string& manifestText);

    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> _checkedBundles;
    std::map<std::string, std::string, std::less<>> _checkedManifestTexts;
};
