/*
 * Carries the app from an empty gauge to the Play button as a chain in which each stage starts the
 * next. Waking wires the buttons and either calls InitStart or waits for the scene to become
 * active; from there the social SDK's callback leads to a routine that polls the data managers
 * once per frame. The stages share gaugePercentage and one tween, which is restarted towards each
 * new width. Callbacks given to other systems hold a Ref to the loader and check it, because the
 * scene is unloaded once the lobby is up. The two event tokens use zero for "not subscribed".
 */
#include "scenes/Loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "analytics/AppEventManager.h"
#include "analytics/FtueFunnelAppEvent.h"
#include "data/Static.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/GameDataManager.h"
#include "data/tables/CloudTableSync.h"
#include "data/tables/RawDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Services.h"
#include "engine/services/SocialSdk.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/PlayerPrefsManager.h"
#include "framework/SoundManager.h"
#include "framework/YieldInstructionCache.h"
#include "scenes/SceneParameterBase.h"
#include "scenes/SceneTransitionManager.h"
#include "scenes/SceneType.h"
#include "scenes/VornalisDK.h"

namespace {

// Compared with the active scene's name and used for unloading, so it must match the name
// Container loads.
constexpr const char* kLoaderScene = "Loader";
constexpr const char* kLocalUser = "LocalUser";

}  // namespace

Loader::Loader() = default;
Loader::~Loader() = default;

void Loader::VornalisAwake() {
    SingletonForSceneObject<Loader>::VornalisAwake();
    listButtons.clear();

    engine::Physics2D::SetAutoSimulation(false);

    // The width of the bar is the progress, so it starts at zero with only its height set.
    if (engine::RectTransform* bar = gaugeRect.Get()) bar->SetSizeDelta({0, GAUGE_HEIGHT});
    gaugePercentage = 0;

    if (engine::Canvas* canvas = baseCanvas.Get()) {
        engine::Vector2 size = canvas->size();
        Static::uisizedelta = {size.x, size.y};
        // The larger ratio wins, so the picture covers the canvas on both axes. A canvas of 720 by
        // 1560 gives 1.0 and 1.21875, and both axes are scaled by 1.21875.
        float s = std::max(size.x / 720.0f, size.y / 1280.0f);
        // z stays 1: a flat z would make the picture's matrix singular.
        if (engine::Transform* bg = background.Get()) bg->SetLocalScale({s, s, 1});
    }

    Static::SetReadyBannerAd();
    Static::SetReadyInterstitialAd();

    engine::Ref<Loader> self(this);
    // Pairs a button field with its handler, so that one loop wires all three. The field is held
    // by reference, and a button the scene did not set is skipped.
    struct Binding {
        engine::Ref<engine::Button>& button;
        void (Loader::*handler)();
    };
    Binding bindings[] = {{btnPlay, &Loader::OnClickBtnPlay},
                          {btnSync, &Loader::OnClickBtnSync},
                          {btnReset, &Loader::OnClickBtnReset}};
    for (Binding& b : bindings) {
        engine::Button* button = b.button.Get();
        if (!button) continue;
        // The handler is copied into the listener, because b refers to a local array that is gone
        // by the time of a click.
        button->onClick().Add([self, handler = b.handler] {
            if (Loader* loader = self.Get()) (loader->*handler)();
        });
        listButtons.emplace_back(button->gameObject());
    }
    // Must follow the loop, since it works on the list filled there. The overload without an
    // argument later reveals Play alone.
    ShowButtons(false);

    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // In an additive load this object wakes before Container activates the scene, so it waits for
    // the event. If the scene is already active, no such event would follow and the start has to
    // happen here.
    if (active && active->name() == kLoaderScene) {
        InitStart();
    } else {
        activeSceneToken = engine::SceneManager::activeSceneChanged().Add(
            [self](engine::Scene* previous, engine::Scene* next) {
                if (Loader* loader = self.Get()) loader->OnSceneActivated(previous, next);
            });
    }
}

// Both events belong to objects that can outlive the loader, so whatever is still subscribed is
// removed here. A token of zero means the subscription was already dropped or never made.
void Loader::OnDestroy() {
    if (activeSceneToken) engine::SceneManager::activeSceneChanged().Remove(activeSceneToken);
    activeSceneToken = 0;
    if (sceneChangeToken && SceneTransitionManager::HasInstance())
        SceneTransitionManager::Instance()->SCENE_CHANGE_COMPLETE.Remove(sceneChangeToken);
    sceneChangeToken = 0;
    gaugeTween.Kill();
    SingletonForSceneObject<Loader>::OnDestroy();
}

void Loader::ShowButtons(bool bShow) {
    for (auto& ref : listButtons)
        if (engine::GameObject* go = ref.Get()) go->SetActive(bShow);
}

// Runs at the end of loading and again when the lobby could not be opened, so it has to work more
// than once.
void Loader::ShowButtons() {
    if (engine::GameObject* frame = gaugeContainer.Get()) frame->SetActive(false);
    if (engine::Canvas* canvas = baseCanvas.Get()) {
        engine::Vector2 size = canvas->size();
        Static::uisizedelta = {size.x, size.y};
    }
    engine::Button* play = btnPlay.Get();
    if (!play) return;
    play->gameObject()->SetActive(true);
    engine::Transform* t = play->transform();
    // The pop-in grows from this zero scale to full size in 0.6 seconds; without it Play would
    // already stand at its final size.
    t->SetLocalScale({0, 0, 0});
    engine::DOScale(t, engine::Vector3{1, 1, 1}, 0.6f).SetEase(engine::Ease::OutElastic);
}

// Activations of other scenes are ignored and leave the subscription in place; InitStart removes
// it.
void Loader::OnSceneActivated(engine::Scene* previous, engine::Scene* next) {
    if (!next || next->name() != kLoaderScene) return;
    InitStart();
}

void Loader::InitStart() {
    // A second activation of the scene must not run the start-up again, which would also push the
    // gauge past 100.
    if (started) return;
    started = true;
    // Started first, because VornalisAwakeRoutine later waits until this manager reports ready.
    RawDataManager::Instance()->Initialize();

    engine::Log::Info("[Keldravo]InitStart");
    // The stages add 30, 30, 20 and 20, so the gauge aims at 30, 60, 80 and finally 100. A new
    // stage has to take its share from these.
    gaugePercentage += 30;
    PlayGaugeTween();

    if (activeSceneToken) engine::SceneManager::activeSceneChanged().Remove(activeSceneToken);
    activeSceneToken = 0;

    if (!SceneTransitionManager::HasInstance()) {
        // The switcher gets an object of its own that is kept across scene loads, because it must
        // still be there after the loader's scene is unloaded.
        engine::GameObject* holder = engine::GameObject::Create("SingletonHolder");
        holder->AddComponent<SceneTransitionManager>();
        engine::GameObject::DontDestroyOnLoad(holder);
    }

    // The user is set before the calls below read or write any preference.
    PlayerPrefsManager::SetUID(kLocalUser);
    MigratePreferences();
    DataManager::checkFirstPlayUser();
    InitSocialSDK();
}

// Wipes the preferences once, when the marker V200207 is missing. The marker is written after the
// wipe, so the next start returns at the first line.
void Loader::MigratePreferences() {
    if (PlayerPrefsManager::HasKey(V200207)) return;
    // Read before the wipe and put back after it; otherwise a player who already has this key
    // would lose it.
    bool hadKfv = PlayerPrefsManager::HasKey(DataManager::KEY_FIRSTPLAY_VERIFIER);
    engine::Preferences::Instance().DeleteAll();
    PlayerPrefsManager::SetUID(kLocalUser);
    PlayerPrefsManager::SetInt(V200207, 1);
    if (hadKfv) PlayerPrefsManager::SetInt(DataManager::KEY_FIRSTPLAY_VERIFIER, 1);
}

// Both branches end in OnSocialSDKInitialize: directly when the SDK is already up, otherwise
// through its callback.
void Loader::InitSocialSDK() {
    engine::SocialSdk& sdk = engine::Services::Social();
    if (sdk.IsInitialized()) {
        OnSocialSDKInitialize();
        return;
    }
    engine::Ref<Loader> self(this);
    sdk.Init([self] {
        if (Loader* loader = self.Get()) loader->OnSocialSDKInitialize();
    });
}

void Loader::OnSocialSDKInitialize() {
    AppEventManager* analytics = AppEventManager::Instance();
    if (analytics) analytics->Init();
    gaugePercentage += 30;
    PlayGaugeTween();
    engine::SocialSdk& sdk = engine::Services::Social();
    // A failed SDK does not stop the start-up: only the activation is skipped, and the next stage
    // follows either way.
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        engine::Log::Warning("[Loader] the social SDK failed to initialise; starting without analytics");
    if (analytics) analytics->FtueFunnel(FtueFunnelAppEvent::APP_LAUNCHED);
    OnServicesInitialized();
}

void Loader::OnServicesInitialized() {
    gaugePercentage += 20;
    PlayGaugeTween();
    StartCoroutine(VornalisAwakeRoutine());
}

engine::Routine Loader::VornalisAwakeRoutine() {
    co_await engine::NextFrame{};
    // The instance is asked for again each frame, so a manager that does not exist yet is waited
    // for like one that is not ready.
    while (!RawDataManager::Instance() || !RawDataManager::Instance()->IsReady())
        co_await engine::NextFrame{};

    gaugePercentage += 20;
    PlayGaugeTween();
    engine::Ref<Loader> self(this);
    VornalisDK::Initialize([self] {
        if (Loader* loader = self.Get()) loader->OnVornalisInitialize();
    });
    // A fixed wait of one second, not tied to the callback above, which only logs. The last gauge
    // tween also lasts one second, so the bar can fill before Play replaces it.
    co_await YieldInstructionCache::WaitForSeconds(1.0f);

    // Runs once the raw data is ready and before the saves are initialised; keep this order.
    GameDataManager::Instance().Init();
    if (DataManager* data = DataManager::Instance()) data->Initialize();
    while (!DataManager::Instance() || !DataManager::Instance()->IsReady())
        co_await engine::NextFrame{};

    // The flags come from the user's save, so they are applied only after DataManager reports
    // ready.
    ApplySavedSoundFlags();
    OnLoaderComplete();
}

void Loader::ApplySavedSoundFlags() {
    const BasicUserDataContainer* user = DataManager::UserData();
    if (!user) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->ApplySavedSoundFlags(user->bgmOn, user->sfxOn);
}

void Loader::OnVornalisInitialize() {
    engine::Log::Info("[OnVornalisInitialize]");
}

void Loader::OnLoaderComplete() {
    if (AppEventManager::HasInstance())
        AppEventManager::Instance()->FtueFunnel(FtueFunnelAppEvent::TITLE_DISPLAYED);
    engine::Log::Info("Loader Completed!!!");
    ShowButtons();
}

// Moves the bar towards the current percentage in one second. The old tween is killed first so
// that two never write the width together, and the new one starts from the width reached so far,
// so the bar does not jump. At 60 percent the target is 430 * 60 / 100 = 258.
void Loader::PlayGaugeTween() {
    gaugeTween.Kill();
    engine::RectTransform* bar = gaugeRect.Get();
    if (!bar) return;
    engine::Ref<engine::RectTransform> ref(bar);
    float width = FULL_GAUGE_WIDTH * gaugePercentage / 100.0f;
    gaugeTween = engine::DOValue<engine::Vector2>(
        [ref] { return ref ? ref->sizeDelta() : engine::Vector2{}; },
        [ref](engine::Vector2 v) {
            if (ref) ref->SetSizeDelta(v);
        },
        engine::Vector2{width, GAUGE_HEIGHT}, 1.0f, engine::TweenTarget::Of(bar));
}

void Loader::OnClickBtnPlay() {
    engine::Log::Info("[Loader] Play pressed");
    AppEventManager* analytics = AppEventManager::HasInstance() ? AppEventManager::Instance() : nullptr;
    if (analytics) analytics->FtueFunnel(FtueFunnelAppEvent::GAME_START_BUTTON_TOUCHED);
    // Hidden before the switch begins, so a second press cannot ask for another one.
    ShowButtons(false);

    SceneTransitionManager* switcher = SceneTransitionManager::Instance();
    if (!switcher) return;
    engine::Ref<Loader> self(this);
    // Subscribed before ChangeScene is called, so a completion raised during that call is not
    // missed. The token check prevents a second subscription.
    if (!sceneChangeToken)
        sceneChangeToken = switcher->SCENE_CHANGE_COMPLETE.Add([self] {
            if (Loader* loader = self.Get()) loader->OnSceneTransitionComplete();
        });
    bool switched =
        switcher->ChangeScene(SceneType::E_LOBBY, std::make_shared<LobbySceneParam>(), false, false);
    if (!switched) {
        // The lobby is not ready: the loader stays, and Play comes back for another try.
        switcher->SCENE_CHANGE_COMPLETE.Remove(sceneChangeToken);
        sceneChangeToken = 0;
        engine::Log::Error("[Loader] the lobby could not be opened; Play is shown again");
        ShowButtons();
        return;
    }
    if (analytics) analytics->FtueFunnel(FtueFunnelAppEvent::GAME_START_SCRIPT_COMPLETE);
}

// Serves one scene change only: the subscription is dropped first, so later changes do not start
// the fade again.
void Loader::OnSceneTransitionComplete() {
    if (sceneChangeToken && SceneTransitionManager::HasInstance())
        SceneTransitionManager::Instance()->SCENE_CHANGE_COMPLETE.Remove(sceneChangeToken);
    sceneChangeToken = 0;
    engine::CanvasGroup* group = canvasGroupLoader.Get();
    // With no group to fade, the scene is unloaded at once; otherwise the loader would stay beside
    // the lobby.
    if (!group) {
        OnLoaderFadeoutComplete();
        return;
    }
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::Ref<Loader> self(this);
    // Fades from the present alpha to zero in 0.2 seconds. Unloading waits for the end of the
    // tween, so the picture is not cut off halfway.
    engine::DOFade([ref] { return ref ? ref->alpha() : 0.0f; },
                   [ref](float a) {
                       if (ref) ref->SetAlpha(a);
                   },
                   0.0f, 0.2f, engine::TweenTarget::Of(group))
        .OnComplete([self] {
            if (Loader* loader = self.Get()) loader->OnLoaderFadeoutComplete();
        });
}

void Loader::OnLoaderFadeoutComplete() {
    engine::Log::Info("[Loader] faded out; unloading the scene \"Loader\"");
    engine::SceneManager::UnloadSceneAsync(kLoaderScene);
}

void Loader::OnClickBtnSync() {
    // With its listeners gone, a further press on Sync does not start a second download.
    if (engine::Button* sync = btnSync.Get()) sync->onClick().Clear();
    CloudTableSync* cloud = cloudTableSync.Get();
    if (!cloud) {
        engine::Log::Error("[Loader] no cloud table download in the scene");
        return;
    }
    engine::Ref<Loader> self(this);
    cloud->LoadFromCloud([self](bool succeeded) {
        if (Loader* loader = self.Get()) loader->OnSyncComplete(succeeded);
    });
    // Play and Reset are taken away so that neither is pressed while the tables are being fetched.
    if (engine::Button* play = btnPlay.Get()) play->gameObject()->SetActive(false);
    if (engine::Button* reset = btnReset.Get()) reset->gameObject()->SetActive(false);
    StartCoroutine(UpdatePercentage());
}

// Refreshes the label once per frame until the download reports ready. Both references are
// resolved again on each pass, because the objects may have gone during the wait; a missing label
// is skipped, a missing download ends the routine.
engine::Routine Loader::UpdatePercentage() {
    while (true) {
        CloudTableSync* cloud = cloudTableSync.Get();
        engine::Text* text = txtSyncPercentage.Get();
        if (!cloud) co_return;
        if (cloud->IsReady()) {
            if (text) text->SetText("100%");
            co_return;
        }
        if (text) text->SetText(fmt::format("{}%", cloud->SyncPercentage()));
        co_await engine::NextFrame{};
    }
}

void Loader::OnSyncComplete(bool succeeded) {
    if (!succeeded) {
        engine::Log::Error("[Loader] the design tables were not downloaded; nothing changed");
        return;
    }
    // The design document was already read during this run's start-up, so the app quits after a
    // successful download instead of going on with it.
    if (engine::World* world = engine::World::Current()) world->Quit();
}

// The wipe also removes the marker V200207, so MigratePreferences does its work again at the next
// start.
void Loader::OnClickBtnReset() {
    engine::Preferences::Instance().DeleteAll();
    if (DataManager* data = DataManager::Instance()) data->ResetAll();
}
