#pragma once

#include <memory>
#include <string>
#include <vector>

class AssetBundle;
class AssetBundleLoaderBase;

// Shared while the dependencies of one bundle are loaded without waiting.
struct DependencyAssetBundleLoadState {
    bool isLoading = false;
};

// One registered bundle: its load state, the bundles that loaded it as a dependency and the assets handed
// out from it.
class AssetBundleData {
  public:
    enum class E_AssetBundleDataState { UNLOAD = 0, LOADING = 1, LOADED = 2 };

    AssetBundleData(std::string name, AssetBundleLoaderBase* owner);
    ~AssetBundleData();

    std::string assetBundleName;
    std::shared_ptr<AssetBundle> assetbundle;
    std::vector<std::string> dependencyNames;
    E_AssetBundleDataState assetBundleDataState = E_AssetBundleDataState::UNLOAD;
    bool isLoadedByDependencies = false;

    // Loads the bundle (and, when asked, its dependencies) and hands out the text asset; false when the
    // bundle cannot be loaded or lacks the asset.
    bool GetAsset(const std::string& assetName, bool autoLoad, bool withDependencies, std::string& out);
    // False when the bundle could not be read (a framework error names it).
    bool LoadAssetBundle(bool withDependencies, const std::string& referrer);

    bool UnloadAsset(const std::string& assetName);
    void UnloadAssetBundle();
    bool UnloadDependencyAssetBundle(const std::string& referrer);
    bool DecreaseReference(const std::string& name);
    bool DecreaseReferenceSelf();
    bool IsValidUnload() const;
    void Unload();
    bool FailUnloadAssetBundle() { return false; }

    const std::vector<std::string>& LoadedReferences() const { return _listLoadedReference; }
    const std::vector<std::string>& UsingAssets() const { return _listUsingAsset; }

  private:
    void ReadyReferenceList();
    void IncreaseReference(const std::string& referrer);

    AssetBundleLoaderBase* _assetBundleLoaderBase;
    std::vector<std::string> _listLoadedReference;
    std::vector<std::string> _listUsingAsset;
    std::shared_ptr<DependencyAssetBundleLoadState> _dependencyAssetBundleLoadState;
};
