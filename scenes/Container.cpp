/*
 * Brings up the loader scene and stays around it as the app's outer frame. Waking sets the
 * letterbox and starts a routine that loads "Loader" additively and then makes it active, which is
 * the signal the loader starts on. Each frame Update looks for the back key. Reconnect starts a
 * second routine that empties the shared managers before it replaces the scenes, so its order of
 * steps matters.
 */
#include "scenes/Container.h"

#include "data/bundles/AssetBundleManager.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Preferences.h"
#include "framework/AbstractPopup.h"
#include "framework/BGMPlayer.h"
#include "framework/CoverManager.h"
#include "framework/HighlightManager.h"
#include "framework/LocalDataManager.h"
#include "framework/LocalPacketManager.h"
#include "framework/PlayerPrefsManager.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"

bool Container::IsDesiredRatio(int width, int height) {
    // No width means no ratio: the division is avoided and the letterbox is shown.
    if (width <= 0) return false;
    // The casts keep the fraction: 1280 wide by 720 high gives 0.5625 and passes, 960 by 640 gives
    // about 0.667 and does not.
    return static_cast<float>(height) / static_cast<float>(width) < LETTERBOX_RATIO;
}

bool Container::IsDesiredRatio() {
    return IsDesiredRatio(engine::Input::screenWidth(), engine::Input::screenHeight());
}

void Container::VornalisAwake() {
    if (engine::GameObject* box = goLetterBox.Get()) box->SetActive(!IsDesiredRatio());
    StartCoroutine(LoadLoaderRoutine());
}

engine::Routine Container::LoadLoaderRoutine() {
    std::shared_ptr<engine::AsyncOperation> op =
        engine::SceneManager::LoadSceneAsync("Loader", engine::LoadSceneMode::Additive);
    co_await op;
    if (op->failed || !op->scene) {
        engine::Log::Error("Container: the scene \"Loader\" could not be loaded");
        co_return;
    }
    // The loader begins its work only when its scene is the active one; without this call its
    // gauge would stay empty.
    engine::SceneManager::SetActiveScene(op->scene);
}

void Container::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    CoverManager* cover = CoverManager::Instance();
    // A visible cover swallows the key, so the popup under it does not react.
    if (cover && cover->IsShowInHierarchy()) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    AbstractPopup* popup = popups->currentPopup();
    if (popup && popup->gameObject()->activeInHierarchy() && popup->isApplyAndroidBackButton())
        popup->AndroidBackButton();
}

void Container::Reconnect() {
    StartCoroutine(ReconnectRoutine());
}

engine::Routine Container::ReconnectRoutine() {
    for (int i = 0; i < 3; ++i)
        co_await engine::NextFrame{};
    if (engine::Camera* camera = uiCamera.Get()) camera->SetEnabled(false);
    if (PopupManager::HasInstance()) PopupManager::Instance()->HideAll();
    if (HighlightManager::HasInstance()) HighlightManager::Instance()->UnregistAll();
    if (SoundManager::HasInstance()) SoundManager::Instance()->bgm()->Stop();
    if (AssetBundleManager::HasInstance()) AssetBundleManager::Instance()->UnloadAll();
    LocalPacketManager::Instance().Reset();
    LocalPacketManager::Instance().ForgetReplays();
    LocalDataManager::Instance().Reset();
    PlayerPrefsManager::Reset();
    // Saved after the resets above, so that their result is what gets stored.
    engine::Preferences::Instance().Save();
    if (engine::GameObject* bindings = goContainerBindingList.Get()) engine::Object::Destroy(bindings);
    // Comes last, since a Single load replaces the open scenes instead of adding to them.
    engine::SceneManager::LoadSceneAsync("Reconnect", engine::LoadSceneMode::Single);
}
