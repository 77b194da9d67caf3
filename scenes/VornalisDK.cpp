#include "scenes/VornalisDK.h"

#include <memory>

#include "data/bundles/AssetBundleManager.h"
#include "data/tables/TableManager.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/FontManager.h"
#include "framework/FrameworkServices.h"
#include "framework/GameConfig.h"
#include "framework/LocalizationManager.h"
#include "scenes/SceneLoader.h"
#include "scenes/TableStringSource.h"

namespace {

// The lobby is loaded beside the loader and stays hidden until Play.
void LoadLobbyScenes() {
    SceneLoader loader;
    loader.LoadAll();
}

// The table bundles, installed into the persistent folder when the app version changed.
void InitializeTableBundles(const std::function<void()>& onComplete) {
    AssetBundleManager::Instance()->Initialize(onComplete);
}

// The design tables out of the bundles; the framework texts then come from the string table.
void LoadDesignTables(const std::function<void()>& onComplete) {
    TableManager::Instance()->LoadAllData([onComplete] {
        FrameworkServices::SetStrings(std::make_unique<TableStringSource>());
        onComplete();
    });
}

}  // namespace

VornalisDK* VornalisDK::Instance() {
    return KeptInstance("VornalisDK");
}

void VornalisDK::Initialize(std::function<void()> onComplete_) {
    VornalisDK* dk = Instance();
    if (!dk) return;
    engine::Time::SetFixedDeltaTime(GameConfig::fixedDeltaTime);
    // The language first: the scenes' texts are written in it as they are built.
    LocalizationManager::Instance().Initialize();
    LoadLobbyScenes();
    FontManager::Instance()->Initialize();
    dk->_onComplete = std::move(onComplete_);
    dk->SetCDNServer();
}

void VornalisDK::SetCDNServer() {
    engine::Ref<VornalisDK> self(this);
    InitializeTableBundles([self] {
        if (self) self->OnAssetBundleInitialize();
    });
}

void VornalisDK::OnAssetBundleInitialize() {
    engine::Ref<VornalisDK> self(this);
    LoadDesignTables([self] {
        if (self) self->OnLoadTable();
    });
}

void VornalisDK::OnLoadTable() {
    engine::Time::SetTargetFrameRate(60);
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}
