#pragma once

#include <memory>

#include "data/SceneBase.h"
#include "engine/core/Ref.h"

class SceneParameterBase;
namespace engine {
class Camera;
}

// Root of the scene "Lobby": the board, its cameras and the HUD. Hidden when created, shown by the first
// "StandbyScene". The HUD, the description bar and the board engine arrive with their own pieces; until
// then their steps only log.
class Lobby : public SceneBase<Lobby> {
  public:
    Lobby();
    ~Lobby() override;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> canvasCamera;
    std::shared_ptr<SceneParameterBase> param;

    // Messages of the scene switcher.
    void StandbyScene(std::shared_ptr<SceneParameterBase> param_);
    void StartScene();
    void EndScene();

    void Show() override;
    void InitUIs();
    void ClearUIs();
    void OnClickHidden() {}
    void PlayBGM() {}

  private:
    void SetCamerasEnabled(bool enabled);
    void InitCampEngine();
    void CancelDescriptionBar();
    void CheckFTUEBehaviorsNothingToMerge();
    void ActivateAllCreatures();
    void ReportUnopenedBoxes();
};
