#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/SingletonForSceneObject.h"

class CloudTableSync;
namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

// Root of the scene "Loader": runs the start-up in its fixed order (design document, scene switcher,
// preferences, social SDK and analytics, framework bootstrap, land layout, the seven saves), grows the
// gauge in four steps, then shows Play, which switches to the lobby and unloads the loader.
class Loader : public SingletonForSceneObject<Loader> {
  public:
    Loader();
    ~Loader() override;

    // Set by the scene before the loader's object is activated.
    engine::Ref<engine::Canvas> baseCanvas;
    engine::Ref<engine::CanvasGroup> canvasGroupLoader;
    engine::Ref<engine::Transform> background;
    engine::Ref<engine::GameObject> gaugeContainer;
    engine::Ref<engine::RectTransform> gaugeRect;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnSync;
    engine::Ref<engine::Button> btnReset;
    engine::Ref<engine::Text> txtSyncPercentage;
    engine::Ref<CloudTableSync> cloudTableSync;

    static constexpr float FULL_GAUGE_WIDTH = 430;
    static constexpr float GAUGE_HEIGHT = 16;
    static constexpr const char* V200207 = "v200207";

    engine::Tween gaugeTween;
    float gaugePercentage = 0;
    std::vector<engine::Ref<engine::GameObject>> listButtons;

    void ShowButtons(bool bShow);
    // Reveals Play at the end of loading.
    void ShowButtons();

    void OnSceneActivated(engine::Scene* previous, engine::Scene* next);
    void InitStart();
    void InitSocialSDK();
    void OnSocialSDKInitialize();
    void OnServicesInitialized();
    engine::Routine VornalisAwakeRoutine();
    void OnVornalisInitialize();
    void OnLoaderComplete();
    void PlayGaugeTween();

    void OnClickBtnPlay();
    void OnClickBtnSync();
    void OnClickBtnReset();
    engine::Routine UpdatePercentage();
    void OnSyncComplete(bool succeeded);
    void OnSceneTransitionComplete();
    void OnLoaderFadeoutComplete();

    bool hasStarted() const { return started; }

  protected:
    void VornalisAwake() override;
    void OnDestroy() override;

  private:
    void MigratePreferences();
    void ApplySavedSoundFlags();

    bool started = false;
    int activeSceneToken = 0;
    int sceneChangeToken = 0;
};
