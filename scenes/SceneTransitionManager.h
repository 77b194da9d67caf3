#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/SingletonForSceneObject.h"
#include "scenes/SceneType.h"

class SceneParameterBase;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Makes a loaded scene the active one and talks to its root component by message name: "StandbyScene"
// (with the scene parameter) and "StartScene" to the scene entered, "EndScene" to the scene left.
class SceneTransitionManager : public SingletonForSceneObject<SceneTransitionManager> {
  public:
    SceneTransitionManager();
    ~SceneTransitionManager() override;

    // Raised when a change has finished; never when nothing switched.
    engine::Event<> SCENE_CHANGE_COMPLETE;

    SceneType previousSceneType = SceneType::E_NONE;
    SceneType currentSceneType = SceneType::E_NONE;
    std::string currentSceneName;
    engine::Ref<engine::Component> currentSceneScript;
    std::shared_ptr<SceneParameterBase> currentSceneParam;
    SceneType targetSceneType = SceneType::E_NONE;
    std::shared_ptr<SceneParameterBase> targetSceneParam;

    // A change to the scene of that type. A null param becomes a plain SceneParameterBase. The instant
    // path: the scene is made active, receives "StandbyScene" and "StartScene", and SCENE_CHANGE_COMPLETE
    // is raised, all before the call returns; false (nothing changed, nothing sent or raised) when the
    // scene is not loaded or has no root component. With transitionscreen the change goes on under the
    // loading screen (ChangeSceneWithTransitionScreen) and the answer is true. destroyscene is not used.
    bool ChangeScene(SceneType target, std::shared_ptr<SceneParameterBase> param, bool transitionscreen,
                     bool destroyscene);

    // The covered path: the loading screen fades in, the scene switches and prepares ("StandbyScene"), the
    // screen fades out once the scene is ready, then "StartScene". A scene that fails its preparation is
    // left for the previous one.
    void ChangeSceneWithTransitionScreen() { OpenSceneLoadingScreen(); }
    void OpenSceneLoadingScreen();
    void OnSceneLoadingScreenOpenComplete();
    void OnSceneStandbyComplete();
    void OnSceneStandbyFail();
    void CloseSceneLoadingScreen();
    void OnSceneLoadingScreenCloseComplete();

    static std::string GetName(SceneType type);
    // The first root object of the current scene, or none.
    engine::GameObject* GetCurrentSceneScriptHolder() const;
    void SignalSceneChangeComplete();

    // The component on the scene's first root object whose type name is the scene's name, or none.
    static engine::Component* FindSceneScript(engine::Scene* scene);

  private:
    bool ChangeSceneInstantly();
    bool SwitchActiveScene();
    void SendStandby();
    void UnsubscribeStandby();

    bool coveredSwitched_ = false;
    int openToken_ = 0;
    int closeToken_ = 0;
    int readyToken_ = 0;
    int failToken_ = 0;
    std::shared_ptr<SceneParameterBase> standbyParam_;
};
