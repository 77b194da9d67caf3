/*
 * Keeps one named bundle in memory while something holds it. Holds come in three kinds: a direct
 * load, other bundles that depend on this one, and asset names requested through GetAsset. Loading
 * with dependencies gives them this bundle's name as the referrer, and unloading takes that name
 * back, so a release travels down the chain. If "ui" depends on "font", dropping "ui" also drops
 * "font" once nothing else holds it.
 */
#include "data/bundles/AssetBundleData.h"

#include <algorithm>

#include "data/bundles/AssetBundle.h"
#include "data/bundles/AssetBundleLoaderBase.h"
#include "engine/storage/Paths.h"
#include "framework/Debug.h"

namespace {

bool RemoveName(std::vector<std::string>& list, const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// A name counts once however often it is added, so a single RemoveName releases it.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

AssetBundleData::AssetBundleData(std::string name, AssetBundleLoaderBase* owner)
    : assetBundleName(std::move(name)),
      _assetBundleLoaderBase(owner),
      _dependencyAssetBundleLoadState(std::make_shared<DependencyAssetBundleLoadState>()) {}

AssetBundleData::~AssetBundleData() = default;

bool AssetBundleData::GetAsset(const std::string& assetName, bool autoLoad, bool withDependencies,
                               std::string& out) {
    if (autoLoad) LoadAssetBundle(withDependencies, {});
    // The load's result is not tested above; a failed load shows up here as a null bundle.
    if (!assetbundle) {
        Vornalis::Debug::LogError("AssetBundle is null [assetBundleName_ = " + assetBundleName);
        return false;
    }
    AddOnce(_listUsingAsset, assetName);
    return assetbundle->TryGetText(assetName, out);
}

bool AssetBundleData::LoadAssetBundle(bool withDependencies, const std::string& referrer) {
    if (assetBundleDataState == E_AssetBundleDataState::LOADED) {
        IncreaseReference(referrer);
        return true;
    }
    // This empties the reference list, so it has to run before the referrer is recorded.
    ReadyReferenceList();
    IncreaseReference(referrer);

    std::string path = engine::Paths::Join(_assetBundleLoaderBase->GetLocalPath(), assetBundleName);
    auto bundle = std::make_shared<AssetBundle>();
    bool loaded = false;
    if (auto checked = _assetBundleLoaderBase->TakeCheckedBundle(assetBundleName)) {
        bundle = std::move(checked);
        loaded = true;
    } else if (_assetBundleLoaderBase->GetAssetBundleType() ==
               AssetBundleLoaderBase::E_AssetBundleType::RESOURCE) {
        loaded = AssetBundle::TryLoadFromFile(path, *bundle);
    } else if (auto bytes = AssetBundleLoaderBase::DecryptFile(path)) {
        loaded = AssetBundle::TryLoadFromMemory(*bytes, path, *bundle);
    }
    if (!loaded) {
        // Nothing holds a bundle that could not be read.
        _listLoadedReference.clear();
        isLoadedByDependencies = false;
        return false;
    }
    assetbundle = std::move(bundle);
    // Set before the dependencies load, so that a dependency cycle ends: the second visit takes
    // the early return above.
    assetBundleDataState = E_AssetBundleDataState::LOADED;
    _listUsingAsset.clear();

    if (withDependencies)
        for (auto& dependency : dependencyNames)
            if (AssetBundleData* data = _assetBundleLoaderBase->GetAssetBundleData(dependency))
                data->LoadAssetBundle(true, assetBundleName);
    return true;
}

void AssetBundleData::ReadyReferenceList() {
    isLoadedByDependencies = true;
    _listLoadedReference.clear();
}

// An empty referrer stands for a direct load, which keeps the bundle until UnloadAsset or
// DecreaseReferenceSelf sets the flag back.
void AssetBundleData::IncreaseReference(const std::string& referrer) {
    if (referrer.empty())
        isLoadedByDependencies = false;
    else
        AddOnce(_listLoadedReference, referrer);
}

// True means that a bundle was loaded, not that it was dropped. With "a" and "b" in use, releasing
// "a" keeps the bundle; releasing "b" then drops it if no referrer is left.
bool AssetBundleData::UnloadAsset(const std::string& assetName) {
    if (!assetbundle) return false;
    RemoveName(_listUsingAsset, assetName);
    isLoadedByDependencies = true;
    if (IsValidUnload()) UnloadAssetBundle();
    return true;
}

void AssetBundleData::UnloadAssetBundle() {
    // Runs first so that a cycle leading back to this bundle stops at the state test in
    // UnloadDependencyAssetBundle.
    Unload();
    for (auto& dependency : dependencyNames)
        if (AssetBundleData* data = _assetBundleLoaderBase->GetAssetBundleData(dependency))
            data->UnloadDependencyAssetBundle(assetBundleName);
}

bool AssetBundleData::UnloadDependencyAssetBundle(const std::string& referrer) {
    if (assetBundleDataState != E_AssetBundleDataState::LOADED) return false;
    DecreaseReference(referrer);
    if (!IsValidUnload()) return false;
    UnloadAssetBundle();
    return true;
}

bool AssetBundleData::DecreaseReference(const std::string& name) {
    return RemoveName(_listLoadedReference, name);
}

// Gives up the direct hold and reports whether the bundle may go; the unloading itself is left to
// the caller.
bool AssetBundleData::DecreaseReferenceSelf() {
    isLoadedByDependencies = true;
    return IsValidUnload();
}

bool AssetBundleData::IsValidUnload() const {
    return isLoadedByDependencies && _listLoadedReference.empty() && _listUsingAsset.empty();
}

void AssetBundleData::Unload() {
    assetbundle.reset();
    assetBundleDataState = E_AssetBundleDataState::UNLOAD;
}
