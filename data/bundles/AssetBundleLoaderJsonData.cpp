/*
 * Installs the packaged table bundles into a local folder in enciphered form, checks and repairs
 * them, fetches bundles from a server when one is set, and maps asset names to bundles. Initialize
 * must run first, since it sets the platform and the local path; SaveAndCheckAssetBundle then runs
 * copy, repair, registration, download and mapping in that order. The repair step leaves the
 * bundles and manifest texts that passed in two caches, so that later steps need not decipher them
 * again. The platform manifest, which lists the bundles, is stored plain, while bundles and their
 * own manifests are enciphered.
 */
#include "data/bundles/AssetBundleLoaderJsonData.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <filesystem>
#include <vector>

#include "data/bundles/AssetBundle.h"
#include "data/bundles/AssetBundleData.h"
#include "data/bundles/AssetBundleManifest.h"
#include "data/bundles/AssetBundleManifestUtility.h"
#include "data/bundles/AssetBundleUtility.h"
#include "data/saves/SaveFileStore.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/WebClient.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/Debug.h"

namespace fs = std::filesystem;

namespace {

std::string& BundleServer() {
    // Built at the first call, so it can be used whatever the order of static initialization. An
    // empty string means that no server is set.
    static std::string base;
    return base;
}

std::span<const uint8_t> AsBytes(const std::string& text) {
    // The span only points into the string, so the string must outlive it and stay unchanged.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// One asset path of a manifest: refused when it could lead out of its bundle folder.
bool IsSafeAssetPath(std::string_view path) {
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // Whole parts between slashes are compared, so "a/../b" is refused while "a/..b/c" passes.
    // After a trailing slash, start equals the size and one last empty part is read.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

namespace {

std::string Md5Of(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty string instead of a partial one.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    std::string hex;
    // Two digits for each byte keep leading zeros: 0x0a gives "0a", so the 16 bytes of an MD5 make
    // 32 digits.
    for (unsigned int i = 0; i < length; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// The platform manifest of a file, without log lines for a damaged one.
bool TryReadPlatformManifestQuietly(const std::string& path, const std::string& platform,
                                    AssetBundleManifest& out) {
    std::string bytes;
    if (!engine::AtomicFile::Exists(path) || !engine::AtomicFile::Read(path, bytes, 16u << 20)) return false;
    AssetBundle bundle;
    std::string reason, text;
    // The tests run from left to right and stop at the first failure, so text that fails the depth
    // test does not reach the manifest parser.
    return AssetBundle::TryParse(AsBytes(bytes), bundle, reason) &&
           bundle.TryGetText(std::string(AssetBundleManifest::ASSET_NAME), text) &&
           engine::JsonDepthWithin(text) && AssetBundleManifest::TryParse(text, platform, out);
}

bool SameBundles(const AssetBundleManifest& a, const AssetBundleManifest& b) {
    // Equal sizes keep the index valid for both lists. The comparison depends on order: the same
    // bundles or dependencies listed in another order count as different.
    if (a.Entries().size() != b.Entries().size()) return false;
    for (size_t i = 0; i < a.Entries().size(); ++i)
        if (a.Entries()[i].name != b.Entries()[i].name ||
            a.Entries()[i].dependencies != b.Entries()[i].dependencies)
            return false;
    return true;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundleLoaderJsonData::TakeCheckedBundle(const std::string& bundleName) {
    auto it = _checkedBundles.find(bundleName);
    if (it == _checkedBundles.end()) return nullptr;
    // Moved out before erase destroys the entry. A bundle is handed over once; a second call for
    // the same name gives null, and the caller decides how long the bundle lives.
    std::shared_ptr<AssetBundle> bundle = std::move(it->second);
    _checkedBundles.erase(it);
    return bundle;
}

// Returns an empty string when the installed bundle is sound, otherwise the reason as text for the
// log. The two output arguments are written only at the very end, so after a failure they hold
// what the caller put in.
std::string AssetBundleLoaderJsonData::CheckInstalled(const std::string& name,
                                                      std::string_view expectedManifest,
                                                      std::shared_ptr<AssetBundle>& bundle,
                                                      std::string& manifestText) {
    engine::CipherKey key;
    if (!TryMakeCipherKey(_strDecriptKey, key)) return "the table password is not usable";
    const std::string path = engine::Paths::Join(_strLocalPath, name);
    auto bytes = engine::Services::Cipher().DecryptFile(path, key, key);
    if (!bytes) return "missing or not deciphering";
    auto parsed = std::make_shared<AssetBundle>();
    std::string reason;
    if (!AssetBundle::TryParse(*bytes, *parsed, reason)) return "not a bundle: " + reason;
    auto manifestBytes = engine::Services::Cipher().DecryptFile(path + MANIFEST_SUFFIX, key, key);
    if (!manifestBytes) return "its manifest is missing or not deciphering";
    // Compared byte for byte, before the text conversion below. An empty expectedManifest skips
    // the comparison.
    if (!expectedManifest.empty() && std::string_view(reinterpret_cast<const char*>(manifestBytes->data()),
                                                      manifestBytes->size()) != expectedManifest)
        return "its manifest differs from the packaged one";
    std::string text;
    for (uint8_t b : *manifestBytes)
        text += b < 0x80 ? char(b) : '?';
    const Hash128 expected = AssetBundleUtility::GetAssetBundleHash(text);
    if (expected == Hash128{}) return "its manifest carries no hash";
    // The hash covers the deciphered bytes, so it does not depend on the password. Correct padding
    // alone does not prove that the contents are undamaged, hence this second test.
    if (!(Hash128::Parse(Md5Of(*bytes)) == expected)) return "its bytes do not match its manifest's hash";
    const std::string minimal = AssetBundleManifestUtility::GetMinimal(text);
    int listed = 0;
    size_t start = 0;
    while (start <= minimal.size()) {
        size_t end = minimal.find('?', start);
        std::string piece = minimal.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Moved on before the tests below, so that continue cannot repeat a piece. After the last
        // piece, start is size + 1 and the loop ends.
        start = end == std::string::npos ? minimal.size() + 1 : end + 1;
        if (!AssetBundleManifestUtility::IsValid(piece)) continue;
        // The owner is the folder directly above the file. In "Assets/Tables/items/Item.json"
        // slash is 19 and folder is 13, so 19 - 14 = 5 characters from 14 give "items". For
        // "items/Item.json" there is no second slash and the part starts at 0. The test for slash
        // == 0 keeps slash - 1 from wrapping around.
        const size_t slash = piece.rfind('/');
        const size_t folder =
            slash == std::string::npos || slash == 0 ? std::string::npos : piece.rfind('/', slash - 1);
        const std::string owner = slash == std::string::npos
                                      ? ""
                                      : piece.substr(folder == std::string::npos ? 0 : folder + 1,
                                                     slash - (folder == std::string::npos ? 0 : folder + 1));
        if (owner != name) return "its manifest is another bundle's";
        std::string file = piece.substr(slash + 1);
        // Assets are looked up without extension, cut at the first dot: "Item.v2.json" becomes
        // "Item". Without a dot the whole name is used.
        if (!parsed->Contains(file.substr(0, file.find('.')))) return "it lacks an asset its manifest names";
        ++listed;
    }
    // Without this count a manifest with no valid path would pass, because the loop would have had
    // nothing to object to.
    if (listed == 0) return "its manifest names none of its assets";
    bundle = std::move(parsed);
    manifestText = std::move(text);
    return "";
}

int AssetBundleLoaderJsonData::RepairInstalledBundles() {
    // Results of an earlier run are dropped first, since CheckVersionAssetBundle and
    // SetAssetBundleNameDictionaryByStream rely on these caches without looking at the files
    // again.
    _checkedBundles.clear();
    _checkedManifestTexts.clear();
    std::vector<std::string> repaired, failed;
    std::error_code ec;
    // symlink_status looks at a link itself, so even a link that leads nowhere counts as something
    // in the way, while is_directory follows it and accepts a link to a folder.
    if (fs::exists(fs::symlink_status(_strLocalPath, ec)) && !fs::is_directory(_strLocalPath, ec)) {
        std::string aside = SaveFileStore::SetAsideQuietly(_strLocalPath);
        repaired.push_back(fmt::format("the folder itself (a file was in its place, {})",
                                       aside.empty() ? "left there" : "kept as " + aside));
    }
    // Comes after the step above, because a folder cannot be created where a file of that name
    // still stands.
    if (!engine::Paths::EnsureFolder(_strLocalPath)) return 0;

    const std::string folder = PackagedFolder();
    const std::string packagedPlatform = engine::Paths::Join(folder, _strPlatform);
    AssetBundleManifest packaged;
    // The packaged platform manifest supplies the list of bundles to check, so without it nothing
    // can be checked and both caches stay empty.
    if (!TryReadPlatformManifestQuietly(packagedPlatform, _strPlatform, packaged)) {
        Vornalis::Debug::LogError(
            "the installed table bundles cannot be checked: the packaged platform manifest "
            "cannot be read: " +
            packagedPlatform);
        return 0;
    }
    // With a bundle server, what is damaged is fetched again by the download instead.
    const bool repair = GetBundleServer().empty();
    AssetBundleManifest installed;
    const std::string installedPlatform = engine::Paths::Join(_strLocalPath, _strPlatform);
    // The second test runs only when the installed manifest could be read. If the package lists
    // two bundles and the installed manifest only one of them, the packaged manifest replaces it.
    if (repair && (!TryReadPlatformManifestQuietly(installedPlatform, _strPlatform, installed) ||
                   !SameBundles(installed, packaged))) {
        if (SaveStreamingAssetsToPersistentDataPath(packagedPlatform, _strPlatform, false))
            repaired.push_back("the platform manifest");
        else
            failed.push_back("the platform manifest");
    }
    const auto names = packaged.GetAllAssetBundles();
    for (const std::string& name : names) {
        std::shared_ptr<AssetBundle> bundle;
        std::string text, packagedManifest;
        // Installed from the packaged folder, its manifest is the packaged one to the byte.
        if (repair)
            engine::AtomicFile::Read(engine::Paths::Join(folder, name + MANIFEST_SUFFIX), packagedManifest);
        std::string problem = CheckInstalled(name, packagedManifest, bundle, text);
        if (!problem.empty() && repair) {
            // A folder under the name of a bundle or its manifest would block the writing of the
            // file, so it is moved aside before the copy. What happened is added to the reason
            // that is logged.
            for (const std::string& file : {name, name + MANIFEST_SUFFIX}) {
                std::string aside;
                if (SaveFileStore::SetAsideFolder(engine::Paths::Join(_strLocalPath, file), aside))
                    problem += fmt::format("; a folder was in the place of {}, {}", file,
                                           aside.empty() ? "left there" : "kept as " + aside);
            }
            // The manifest is copied only if its bundle was.
            const bool copied =
                SaveStreamingAssetsToPersistentDataPath(engine::Paths::Join(folder, name), name, true) &&
                SaveStreamingAssetsToPersistentDataPath(engine::Paths::Join(folder, name + MANIFEST_SUFFIX),
                                                        name + MANIFEST_SUFFIX, true);
            // The fresh copy has to pass the same check, which also fills bundle and text for the
            // caches below.
            std::string again =
                copied ? CheckInstalled(name, packagedManifest, bundle, text) : "it could not be copied";
            if (again.empty())
                repaired.push_back(fmt::format("{} ({})", name, problem));
            else
                failed.push_back(fmt::format("{} ({}; the packaged copy: {})", name, problem, again));
        }
        // Set only when the first or the second check passed, so a bundle that failed does not
        // enter the caches.
        if (bundle) {
            _checkedBundles[name] = std::move(bundle);
            _checkedManifestTexts[name] = std::move(text);
        }
    }
    auto list = [](const std::vector<std::string>& items) {
        std::string joined;
        for (const std::string& item : items)
            joined += (joined.empty() ? "" : ", ") + item;
        return joined;
    };
    if (!repaired.empty())
        engine::Log::Warning(
            fmt::format("AssetBundleLoaderJsonData: damaged table bundles installed again from the "
                        "packaged folder ({} of {} bundles checked): {}",
                        repaired.size(), names.size(), list(repaired)));
    if (!failed.empty())
        engine::Log::Error(
            fmt::format("AssetBundleLoaderJsonData: damaged table bundles that could not be "
                        "installed again: {}",
                        list(failed)));
    // Counts the folder and the platform manifest as well as bundles: one bundle and the platform
    // manifest repaired give 2.
    return static_cast<int>(repaired.size());
}

// The state of one running download. It is shared by the web callbacks, which keep it alive
// between requests. The loader is held weakly, so a download does not prolong its life; once the
// loader is gone, the next step ends the download.
struct AssetBundleLoaderJsonData::Download {
    std::weak_ptr<AssetBundleLoaderJsonData> loader;
    std::vector<std::string> names;
    // Together with manifestNext this tells which file is due. For two names the pairs run (0,
    // false), (0, true), (1, false), (1, true): each bundle, then its manifest.
    size_t next = 0;
    bool manifestNext = false;
    std::string tempFolder;
    std::function<void()> onDone;
};

// Set this before Initialize, which builds the download URL from it once. Whether a server is set
// at all is asked again at each repair and download.
void AssetBundleLoaderJsonData::SetBundleServer(std::string baseURL) {
    BundleServer() = std::move(baseURL);
}
const std::string& AssetBundleLoaderJsonData::GetBundleServer() {
    return BundleServer();
}

std::string AssetBundleLoaderJsonData::PackagedFolder() {
    return engine::Paths::Join(engine::Paths::PackagedFolder(),
                               AssetBundleUtility::PACKAGED_JSON_DATA_FOLDER);
}

void AssetBundleLoaderJsonData::Initialize() {
    // Tested here as well because the base method sets the flag; a repeated call would otherwise
    // compute the paths again.
    if (_bInit) return;
    _eAssetBundleType = E_AssetBundleType::JSON_DATA;
    // Must come before the URL is built, since it sets the platform name that GetURL receives.
    AssetBundleLoaderBase::Initialize();
    _strBundleURL = AssetBundleUtility::GetURL(GetBundleServer(), BUNDLE_VERSION, "JsonData", _strPlatform);
    _strLocalPath = AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH();
    // A failure is only logged; RepairInstalledBundles tries to create the folder again.
    if (!engine::Paths::EnsureFolder(_strLocalPath))
        Vornalis::Debug::LogError("could not create the table bundle folder " + _strLocalPath);
    _strEditorLocalPath = AssetBundleUtility::JSON_BUNDLE_EDITOR_LOCAL_PATH;
}

void AssetBundleLoaderJsonData::SaveAndCheckAssetBundle(std::function<void()> onComplete) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    // A plain inequality, so a change to a lower version also installs the packaged files again.
    if (prefs.GetString(APP_VERSION_KEY, DEFAULT_APP_VERSION) != BUNDLE_VERSION) {
        // The version is kept only for a complete copy, so a failed one is tried again at the next start.
        if (CopyAllFilesFromStreamAssets()) {
            prefs.SetString(APP_VERSION_KEY, BUNDLE_VERSION);
            prefs.Save();
        }
    }
    // Runs before the registration, which skips the manifest test for bundles whose text is in the
    // cache filled here.
    RepairInstalledBundles();
    CheckVersionAssetBundle();
    // The loader must be owned by a shared_ptr; otherwise this pointer is empty and SetList is
    // skipped.
    std::weak_ptr<AssetBundleLoaderJsonData> self = weak_from_this();
    DownloadAssetBundle([self, onComplete]() {
        // The mapping waits for the end of the download because it reads the installed manifests.
        // onComplete is called even when the loader is gone or the download failed.
        if (auto loader = self.lock()) loader->SetList();
        if (onComplete) onComplete();
    });
}

bool AssetBundleLoaderJsonData::TryReadPlatformManifest(const std::string& path, const std::string& platform,
                                                        AssetBundleManifest& out) {
    AssetBundle bundle;
    // A file that does not exist gives false without a log line from this method; the callers
    // decide whether that is an error.
    if (!engine::AtomicFile::Exists(path) || !AssetBundle::TryLoadFromFile(path, bundle)) return false;
    std::string text;
    if (!bundle.TryGetText(std::string(AssetBundleManifest::ASSET_NAME), text)) {
        engine::Log::Error("AssetBundleLoaderJsonData: " + path + " holds no platform manifest");
        return false;
    }
    return AssetBundleManifest::TryParse(text, platform, out);
}

bool AssetBundleLoaderJsonData::CopyAllFilesFromStreamAssets() {
    std::string folder = PackagedFolder();
    std::string platformPath = engine::Paths::Join(folder, _strPlatform);
    AssetBundleManifest manifest;
    if (!TryReadPlatformManifest(platformPath, _strPlatform, manifest)) {
        Vornalis::Debug::LogError("the packaged platform manifest cannot be read: " + platformPath);
        return false;
    }
    bool ok = true;
    for (auto& name : manifest.GetAllAssetBundles()) {
        // The call stands to the left of && ok, so the remaining files are still copied after a
        // failure. With the operands swapped, the first failure would skip them all.
        ok = SaveStreamingAssetsToPersistentDataPath(engine::Paths::Join(folder, name), name, true) && ok;
        std::string manifestName = name + MANIFEST_SUFFIX;
        ok = SaveStreamingAssetsToPersistentDataPath(engine::Paths::Join(folder, manifestName), manifestName,
                                                     true) &&
             ok;
    }
    // Written after the files it lists, and plain, because TryReadPlatformManifest reads it
    // without deciphering.
    ok = SaveStreamingAssetsToPersistentDataPath(platformPath, _strPlatform, false) && ok;
    engine::Log::Info(fmt::format("AssetBundleLoaderJsonData: installed {} table bundles into {}{}",
                                  manifest.GetAllAssetBundles().size(), _strLocalPath,
                                  ok ? "" : " (with errors)"));
    return ok;
}

bool AssetBundleLoaderJsonData::SaveStreamingAssetsToPersistentDataPath(const std::string& sourcePath,
                                                                        const std::string& name,
                                                                        bool bEncrypt) {
    std::string target;
    // The name can come from a manifest, so the target goes through TryJoinInside; a refusal ends
    // the call before the source is read.
    if (!engine::Paths::TryJoinInside(_strLocalPath, name, target)) return false;
    std::string bytes;
    if (!engine::AtomicFile::Read(sourcePath, bytes)) {
        Vornalis::Debug::LogError("the packaged table file cannot be read: " + sourcePath);
        return false;
    }
    if (bEncrypt) return EncryptFile(AsBytes(bytes), target);
    return engine::AtomicFile::Write(target, bytes);
}

void AssetBundleLoaderJsonData::CheckVersionAssetBundle() {
    // Empties the registry first; a second run would otherwise register each bundle twice.
    AssetBundleLoaderBase::CheckVersionAssetBundle();
    std::string platformPath = engine::Paths::Join(_strLocalPath, _strPlatform);
    AssetBundleManifest manifest;
    if (!TryReadPlatformManifest(platformPath, _strPlatform, manifest)) {
        // One new attempt with the packaged files. If the manifest still cannot be read, the
        // registry and the download list stay empty, and DownloadAssetBundle then calls its
        // callback at once.
        CopyAllFilesFromStreamAssets();
        if (!TryReadPlatformManifest(platformPath, _strPlatform, manifest)) {
            Vornalis::Debug::LogError("the installed platform manifest cannot be read: " + platformPath);
            return;
        }
    }
    for (auto& entry : manifest.Entries()) {
        AssetBundleData* data = AddAssetBundleData(entry.name);
        data->dependencyNames = entry.dependencies;
        // The manifest of this bundle was already deciphered and checked by
        // RepairInstalledBundles.
        if (_checkedManifestTexts.count(entry.name)) continue;
        std::string manifestPath = engine::Paths::Join(_strLocalPath, entry.name + MANIFEST_SUFFIX);
        if (!engine::AtomicFile::Exists(manifestPath) || !DecryptFile(manifestPath))
            _listDownloadAssetBundleData.push_back(data);
    }
}

void AssetBundleLoaderJsonData::DownloadAssetBundle(std::function<void()> onDone) {
    if (_listDownloadAssetBundleData.empty()) {
        if (onDone) onDone();
        return;
    }
    if (GetBundleServer().empty()) {
        engine::Log::Warning(
            fmt::format("AssetBundleLoaderJsonData: {} bundles need a download but no bundle server "
                        "is set",
                        _listDownloadAssetBundleData.size()));
        if (onDone) onDone();
        return;
    }
    auto download = std::make_shared<Download>();
    download->loader = weak_from_this();
    // Names are copied instead of the entry pointers, because the registry could be cleared while
    // a request is still running.
    for (auto* data : _listDownloadAssetBundleData)
        download->names.push_back(data->assetBundleName);
    download->tempFolder = engine::Paths::Join(_strLocalPath, TEMP_FOLDER);
    download->onDone = std::move(onDone);
    std::error_code ec;
    // Removes what an interrupted download left behind, so that old files are not taken for new
    // ones. With the error code, a folder that is not there raises no exception.
    fs::remove_all(download->tempFolder, ec);
    if (!engine::Paths::EnsureFolder(download->tempFolder)) {
        // Ends through FinishDownload even here, so that onDone is still called.
        FinishDownload(download, false);
        return;
    }
    FetchNext(download);
}

void AssetBundleLoaderJsonData::FetchNext(std::shared_ptr<Download> download) {
    // Locked again for each file, since the loader may have been destroyed while the last request
    // ran. Only one request is under way at a time: the next starts from the callback of the
    // previous one.
    auto loader = download->loader.lock();
    if (!loader) {
        FinishDownload(download, false);
        return;
    }
    if (download->next >= download->names.size()) {
        FinishDownload(download, true);
        return;
    }
    std::string name = download->names[download->next];
    if (download->manifestNext) name += MANIFEST_SUFFIX;
    std::string url = loader->_strBundleURL + name;
    engine::Services::Web().Send(
        engine::WebRequest::Get(url), [download, name, url](const engine::WebResponse& r) {
            if (r.result != engine::WebResult::Success || r.statusCode >= 300) {
                Vornalis::Debug::LogError("table bundle download failed: " + url);
                FinishDownload(download, false);
                return;
            }
            // The flag still describes the file just received, because it is flipped further down.
            // Only a bundle is parsed here; manifests are read in CheckDownloaded.
            if (!download->manifestNext) {
                AssetBundle bundle;
                if (!AssetBundle::TryLoadFromMemory(r.body, url, bundle)) {
                    FinishDownload(download, false);
                    return;
                }
            }
            // Enciphered already in the temporary folder, so FinishDownload can copy the bytes as
            // they are.
            if (!EncryptFile(r.body, engine::Paths::Join(download->tempFolder, name))) {
                FinishDownload(download, false);
                return;
            }
            // Must read the flag before the next line flips it: the index moves on only after a
            // manifest.
            if (download->manifestNext) ++download->next;
            download->manifestNext = !download->manifestNext;
            FetchNext(download);
        });
}

bool AssetBundleLoaderJsonData::CheckDownloaded(const std::string& tempFolder, const std::string& name) {
    auto bundleBytes = DecryptFile(engine::Paths::Join(tempFolder, name));
    auto manifestBytes = DecryptFile(engine::Paths::Join(tempFolder, name + MANIFEST_SUFFIX));
    AssetBundle bundle;
    if (!bundleBytes || !manifestBytes || !AssetBundle::TryLoadFromMemory(*bundleBytes, name, bundle))
        return false;
    std::string text(manifestBytes->begin(), manifestBytes->end());
    std::string minimal = AssetBundleManifestUtility::GetMinimal(text);
    // A manifest that names nothing is refused, as there would be nothing to compare with the
    // bundle.
    if (minimal.empty()) return false;
    // Every asset the manifest names must be in the bundle.
    size_t start = 0;
    while (start <= minimal.size()) {
        size_t end = minimal.find('?', start);
        std::string piece = minimal.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (AssetBundleManifestUtility::IsValid(piece)) {
            // "Assets/items/Item.json" gives "Item.json" and then "Item". Without a slash, npos +
            // 1 wraps to 0 and the whole piece is kept.
            std::string file = piece.substr(piece.rfind('/') + 1);
            if (!bundle.Contains(file.substr(0, file.find('.')))) return false;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

void AssetBundleLoaderJsonData::FinishDownload(std::shared_ptr<Download> download, bool fetched) {
    auto loader = download->loader.lock();
    if (loader && fetched) {
        bool passed = true;
        // All bundles are checked before the first one is copied, so a single bad bundle leaves
        // the installed files untouched.
        for (auto& name : download->names)
            if (!loader->CheckDownloaded(download->tempFolder, name)) {
                Vornalis::Debug::LogError("downloaded table bundle failed its check: " + name);
                passed = false;
                break;
            }
        if (passed) {
            for (auto& name : download->names)
                for (std::string file : {name, name + MANIFEST_SUFFIX}) {
                    std::string bytes;
                    if (engine::AtomicFile::Read(engine::Paths::Join(download->tempFolder, file), bytes))
                        engine::AtomicFile::Write(engine::Paths::Join(loader->_strLocalPath, file), bytes);
                }
            engine::Log::Info(fmt::format("AssetBundleLoaderJsonData: downloaded {} table bundles",
                                          download->names.size()));
        }
    }
    std::error_code ec;
    // The temporary folder goes after success and failure alike.
    if (!download->tempFolder.empty()) fs::remove_all(download->tempFolder, ec);
    if (download->onDone) {
        // Moved out and cleared before the call, so the callback runs at most once even if it
        // leads back here.
        auto onDone = std::move(download->onDone);
        download->onDone = nullptr;
        onDone();
    }
}

void AssetBundleLoaderJsonData::SetList() {
    // One unreadable manifest leads to a new copy of the packaged files and a second reading. If
    // that fails too, the names mapped up to then remain.
    if (!SetAssetBundleNameDictionaryByStream()) {
        CopyAllFilesFromStreamAssets();
        // A fresh map, so the second reading does not see the first one's names as repeated.
        _dicAssetBundleName.clear();
        SetAssetBundleNameDictionaryByStream();
    }
    _listDownloadAssetBundleData.clear();
}

bool AssetBundleLoaderJsonData::SetAssetBundleNameDictionaryByStream() {
    for (auto& data : _dicAssetBundleData) {
        // Texts kept by the repair step save a second deciphering; the other manifests are read
        // from the local folder.
        if (auto checked = _checkedManifestTexts.find(data->assetBundleName);
            checked != _checkedManifestTexts.end()) {
            AddAssetBundleDictionary(checked->second, data->assetBundleName);
            continue;
        }
        auto bytes = DecryptFile(engine::Paths::Join(_strLocalPath, data->assetBundleName + MANIFEST_SUFFIX));
        // Stops at the first manifest that cannot be read. Names already added stay in the map,
        // which is why SetList empties it before trying again.
        if (!bytes) return false;
        std::string text;
        for (uint8_t b : *bytes)
            text += b < 0x80 ? char(b) : '?';
        AddAssetBundleDictionary(text, data->assetBundleName);
    }
    return true;
}

void AssetBundleLoaderJsonData::AddAssetBundleDictionary(const std::string& text,
                                                         const std::string& bundleName) {
    std::string minimal = AssetBundleManifestUtility::GetMinimal(text);
    size_t start = 0;
    while (start <= minimal.size()) {
        size_t end = minimal.find('?', start);
        std::string piece = minimal.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? minimal.size() + 1 : end + 1;
        if (!AssetBundleManifestUtility::IsValid(piece)) continue;
        // Tested on the whole path before it is split; a refused path is logged and the rest of
        // the manifest is still read.
        if (!IsSafeAssetPath(piece)) {
            engine::Log::Error("AssetBundleLoaderJsonData: refused asset path " + piece + " of " +
                               bundleName);
            continue;
        }
        std::vector<std::string> parts;
        size_t from = 0;
        while (true) {
            size_t slash = piece.find('/', from);
            parts.push_back(
                piece.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        // The last folder must be the bundle: "Assets/items/Item.json" splits into three parts,
        // and parts[1] is "items". The size test comes first, since size - 2 would wrap around for
        // a single part.
        if (parts.size() < 2 || parts[parts.size() - 2] != bundleName) continue;
        std::string assetName = parts.back().substr(0, parts.back().find('.'));
        // A file name that begins with a dot, such as ".json", leaves nothing before the first
        // dot.
        if (assetName.empty()) {
            engine::Log::Error("AssetBundleLoaderJsonData: refused asset path " + piece + " of " +
                               bundleName);
            continue;
        }
        // Assets are found by name alone, so a name can belong to one bundle only. The first
        // bundle in registration order keeps it; later ones are logged and skipped.
        if (_dicAssetBundleName.count(assetName)) {
            Vornalis::Debug::LogError("동일한 에셋이름을 사용하고 있습니다. [ AssetName: " + assetName +
                                      ", AssetBundleName: " + bundleName);
            continue;
        }
        _dicAssetBundleName[assetName] = bundleName;
    }
}
