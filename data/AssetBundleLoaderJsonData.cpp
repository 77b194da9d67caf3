/*
 * Installs the packaged table bundles into a local folder, downloads the ones that cannot be used
 * there, and builds the map from asset name to bundle name. Initialize must come first because it
 * sets the paths and the address; SaveAndCheckAssetBundle then runs copy, check, download and
 * SetList in that order. Bundles and their own manifests are stored encrypted, while the platform
 * manifest is stored as plain bytes. A failed download still runs the completion callback, so the
 * start goes on with the files already installed.
 */
#include "data/AssetBundleLoaderJsonData.h"

#include <fmt/format.h>
#include <filesystem>
#include <vector>

#include "data/AssetBundle.h"
#include "data/AssetBundleData.h"
#include "data/AssetBundleManifest.h"
#include "data/AssetBundleManifestUtility.h"
#include "data/AssetBundleUtility.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/WebClient.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/Debug.h"

namespace fs = std::filesystem;

namespace {

// Built at the first call, so it can be used however early another source file asks for it.
std::string& BundleServer() {
    static std::string base;
    return base;
}

// The span only borrows the text, so the string must outlive it and stay unchanged meanwhile.
std::span<const uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// One asset path of a manifest: refused when it could lead out of its bundle folder.
bool IsSafeAssetPath(std::string_view path) {
    // A string_view may hold a zero character in its middle, which file functions taking a C
    // string would read as the end of the path.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a whole part counts: "a/../b" is refused, "a/..b" is not.
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

// State of one download run, shared by the web callbacks through a shared_ptr. The loader is held
// weakly, so a pending request does not keep it alive, and the names are copies, so the run does
// not depend on the loader's own list.
struct AssetBundleLoaderJsonData::Download {
    std::weak_ptr<AssetBundleLoaderJsonData> loader;
    std::vector<std::string> names;
    size_t next = 0;
    bool manifestNext = false;
    std::string tempFolder;
    std::function<void()> onDone;
};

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
    if (_bInit) return;
    _eAssetBundleType = E_AssetBundleType::JSON_DATA;
    AssetBundleLoaderBase::Initialize();
    // The server address is built into the URL here, so SetBundleServer has to run before
    // Initialize; a later call does not change the URL of this loader.
    _strBundleURL = AssetBundleUtility::GetURL(GetBundleServer(), BUNDLE_VERSION, "JsonData", _strPlatform);
    _strLocalPath = AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH();
    if (!engine::Paths::EnsureFolder(_strLocalPath))
        Vornalis::Debug::LogError("could not create the table bundle folder " + _strLocalPath);
    _strEditorLocalPath = AssetBundleUtility::JSON_BUNDLE_EDITOR_LOCAL_PATH;
}

void AssetBundleLoaderJsonData::SaveAndCheckAssetBundle(std::function<void()> onComplete) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Any difference starts a new copy, an older version as well as a newer one.
    if (prefs.GetString(APP_VERSION_KEY, DEFAULT_APP_VERSION) != BUNDLE_VERSION) {
        // The version is kept only for a complete copy, so a failed one is tried again at the next start.
        if (CopyAllFilesFromStreamAssets()) {
            prefs.SetString(APP_VERSION_KEY, BUNDLE_VERSION);
            prefs.Save();
        }
    }
    // Runs after the copy because it reads the platform manifest that the copy has just written.
    CheckVersionAssetBundle();
    // The loader must be owned by a shared_ptr; otherwise this pointer is empty and SetList is
    // skipped. onComplete runs even when the loader is gone, and otherwise only after SetList has
    // filled the name map.
    std::weak_ptr<AssetBundleLoaderJsonData> self = weak_from_this();
    DownloadAssetBundle([self, onComplete]() {
        if (auto loader = self.lock()) loader->SetList();
        if (onComplete) onComplete();
    });
}

bool AssetBundleLoaderJsonData::TryReadPlatformManifest(const std::string& path, const std::string& platform,
                                                        AssetBundleManifest& out) {
    AssetBundle bundle;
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
        // The call stands before "&& ok", so one failed file does not stop the others from being
        // copied, yet the result stays false.
        ok = SaveStreamingAssetsToPersistantDataPath(engine::Paths::Join(folder, name), name, true) && ok;
        std::string manifestName = name + MANIFEST_SUFFIX;
        ok = SaveStreamingAssetsToPersistantDataPath(engine::Paths::Join(folder, manifestName), manifestName,
                                                     true) &&
             ok;
    }
    // Copied without encryption because TryReadPlatformManifest loads this file directly, without
    // decrypting it. It is written even when an earlier file failed.
    ok = SaveStreamingAssetsToPersistantDataPath(platformPath, _strPlatform, false) && ok;
    engine::Log::Info(fmt::format("AssetBundleLoaderJsonData: installed {} table bundles into {}{}",
                                  manifest.GetAllAssetBundles().size(), _strLocalPath,
                                  ok ? "" : " (with errors)"));
    return ok;
}

bool AssetBundleLoaderJsonData::SaveStreamingAssetsToPersistantDataPath(const std::string& sourcePath,
                                                                        const std::string& name,
                                                                        bool bEncrypt) {
    std::string target;
    // The name comes from a manifest, so a target that the join refuses is not written, and the
    // whole copy then counts as incomplete.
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
    AssetBundleLoaderBase::CheckVersionAssetBundle();
    std::string platformPath = engine::Paths::Join(_strLocalPath, _strPlatform);
    AssetBundleManifest manifest;
    // An unreadable installed manifest is repaired once from the packaged files. If that fails
    // too, no bundle is registered or queued here.
    if (!TryReadPlatformManifest(platformPath, _strPlatform, manifest)) {
        CopyAllFilesFromStreamAssets();
        if (!TryReadPlatformManifest(platformPath, _strPlatform, manifest)) {
            Vornalis::Debug::LogError("the installed platform manifest cannot be read: " + platformPath);
            return;
        }
    }
    for (auto& entry : manifest.Entries()) {
        AssetBundleData* data = AddAssetBundleData(entry.name);
        data->dependencyNames = entry.dependencies;
        std::string manifestPath = engine::Paths::Join(_strLocalPath, entry.name + MANIFEST_SUFFIX);
        // A bundle is queued when its own manifest is absent or does not decrypt; the decrypted
        // bytes are not used here.
        if (!engine::AtomicFile::Exists(manifestPath) || !DecryptFile(manifestPath))
            _listDownloadAssetBundleData.push_back(data);
    }
}

// Each way out ends in onDone. With nothing to fetch or no server it runs before this method
// returns, so the caller must have its state ready before the call.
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
    for (auto* data : _listDownloadAssetBundleData)
        download->names.push_back(data->assetBundleName);
    download->tempFolder = engine::Paths::Join(_strLocalPath, TEMP_FOLDER);
    download->onDone = std::move(onDone);
    std::error_code ec;
    // Clears what an interrupted run may have left. The error_code form reports a failure without
    // throwing, and a folder that does not exist is no error.
    fs::remove_all(download->tempFolder, ec);
    if (!engine::Paths::EnsureFolder(download->tempFolder)) {
        FinishDownload(download, false);
        return;
    }
    FetchNext(download);
}

// Sends one request at a time; the response handler calls this again until the names run out. The
// handler holds the shared_ptr, which keeps the state alive between requests. If the loader is
// gone, the run ends without installing anything.
void AssetBundleLoaderJsonData::FetchNext(std::shared_ptr<Download> download) {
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
            // A transport success can still carry an HTTP error or redirect status, so both are
            // tested.
            if (r.result != engine::WebResult::Success || r.statusCode >= 300) {
                Vornalis::Debug::LogError("table bundle download failed: " + url);
                FinishDownload(download, false);
                return;
            }
            // Only the bundle can be loaded as a trial here; its manifest is text and is examined
            // later in CheckDownloaded.
            if (!download->manifestNext) {
                AssetBundle bundle;
                if (!AssetBundle::TryLoadFromMemory(r.body, url, bundle)) {
                    FinishDownload(download, false);
                    return;
                }
            }
            // Stored in the same encrypted form as the installed files, so FinishDownload can copy
            // the bytes as they are.
            if (!EncryptFile(r.body, engine::Paths::Join(download->tempFolder, name))) {
                FinishDownload(download, false);
                return;
            }
            // Each name takes two rounds, the bundle and then its manifest. For one name, next and
            // manifestNext go from 0/false to 0/true to 1/false, and next then equals the name
            // count, which ends the run.
            if (download->manifestNext) ++download->next;
            download->manifestNext = !download->manifestNext;
            FetchNext(download);
        });
}

// Reads both files back from the temporary folder, so the check covers what was really written and
// not just what arrived.
bool AssetBundleLoaderJsonData::CheckDownloaded(const std::string& tempFolder, const std::string& name) {
    auto bundleBytes = DecryptFile(engine::Paths::Join(tempFolder, name));
    auto manifestBytes = DecryptFile(engine::Paths::Join(tempFolder, name + MANIFEST_SUFFIX));
    AssetBundle bundle;
    if (!bundleBytes || !manifestBytes || !AssetBundle::TryLoadFromMemory(*bundleBytes, name, bundle))
        return false;
    std::string text(manifestBytes->begin(), manifestBytes->end());
    std::string minimal = AssetBundleManifestUtility::GetMinimal(text);
    // A manifest that yields no asset text could not be compared with the bundle, so it counts as
    // a failure.
    if (minimal.empty()) return false;
    // Every asset the manifest names must be in the bundle.
    size_t start = 0;
    while (start <= minimal.size()) {
        size_t end = minimal.find('?', start);
        std::string piece = minimal.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (AssetBundleManifestUtility::IsValid(piece)) {
            // Takes the file name up to its first dot: "Assets/items/Item.json" gives "Item".
            // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole piece is
            // used.
            std::string file = piece.substr(piece.rfind('/') + 1);
            if (!bundle.Contains(file.substr(0, file.find('.')))) return false;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

// Common end of each download run, successful or not: it checks, installs, removes the temporary
// folder and calls onDone.
void AssetBundleLoaderJsonData::FinishDownload(std::shared_ptr<Download> download, bool fetched) {
    auto loader = download->loader.lock();
    if (loader && fetched) {
        bool passed = true;
        for (auto& name : download->names)
            if (!loader->CheckDownloaded(download->tempFolder, name)) {
                Vornalis::Debug::LogError("downloaded table bundle failed its check: " + name);
                passed = false;
                break;
            }
        // Installing starts only after each name has passed, so one bad bundle leaves all the
        // installed files as they were.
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
    if (!download->tempFolder.empty()) fs::remove_all(download->tempFolder, ec);
    if (download->onDone) {
        // Moved out and cleared before the call, so the run cannot call it a second time.
        auto onDone = std::move(download->onDone);
        download->onDone = nullptr;
        onDone();
    }
}

// Fills the name map from the installed manifests. If one does not decrypt, the packaged files are
// installed again and the reading is repeated once.
void AssetBundleLoaderJsonData::SetList() {
    if (!SetAssetBundleNameDictionaryByStream()) {
        CopyAllFilesFromStreamAssets();
        // A fresh map, so the second reading does not see the first one's names as repeated.
        _dicAssetBundleName.clear();
        SetAssetBundleNameDictionaryByStream();
    }
    _listDownloadAssetBundleData.clear();
}

// Stops at the first manifest that does not decrypt; names added before it stay in the map.
bool AssetBundleLoaderJsonData::SetAssetBundleNameDictionaryByStream() {
    for (auto& data : _dicAssetBundleData) {
        auto bytes = DecryptFile(engine::Paths::Join(_strLocalPath, data->assetBundleName + MANIFEST_SUFFIX));
        if (!bytes) return false;
        std::string text;
        for (uint8_t b : *bytes)
            text += b < 0x80 ? char(b) : '?';
        AddAssetBundleDictionary(text, data->assetBundleName);
    }
    return true;
}

// Maps each asset of one manifest to its bundle. For bundle "items", the piece
// "Assets/items/Item.json" splits into "Assets", "items" and "Item.json"; the folder before the
// file matches the bundle, so "Item" is mapped to "items".
void AssetBundleLoaderJsonData::AddAssetBundleDictionary(const std::string& text,
                                                         const std::string& bundleName) {
    std::string minimal = AssetBundleManifestUtility::GetMinimal(text);
    size_t start = 0;
    while (start <= minimal.size()) {
        size_t end = minimal.find('?', start);
        std::string piece = minimal.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Moved on before the tests, since each "continue" below would otherwise repeat the same
        // piece forever. After the last piece, size + 1 ends the loop.
        start = end == std::string::npos ? minimal.size() + 1 : end + 1;
        if (!AssetBundleManifestUtility::IsValid(piece)) continue;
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
        // Skipped without a log: the asset must lie directly in a folder named like the bundle.
        if (parts.size() < 2 || parts[parts.size() - 2] != bundleName) continue;
        std::string assetName = parts.back().substr(0, parts.back().find('.'));
        // A file name that starts with a dot, such as ".json", leaves no name to look up.
        if (assetName.empty()) {
            engine::Log::Error("AssetBundleLoaderJsonData: refused asset path " + piece + " of " +
                               bundleName);
            continue;
        }
        // Asset names are unique across all bundles; the first bundle keeps the name and the later
        // one is logged and skipped.
        if (_dicAssetBundleName.count(assetName)) {
            Vornalis::Debug::LogError("동일한 에셋이름을 사용하고 있습니다. [ AssetName: " + assetName +
                                      ", AssetBundleName: " + bundleName);
            continue;
        }
        _dicAssetBundleName[assetName] = bundleName;
    }
}
