#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "scenes/SceneBase.h"

class CampEngine;
class CampObjectBase;
class ILobbyDescriptionBar;
class SceneParameterBase;
class UICurrencyBar;
class UILobbyCheat;
namespace engine {
class Camera;
}

// Root of the scene "Lobby": the board, its cameras and the HUD. Hidden when created, shown by the first
// "StandbyScene". The HUD counters and the description bar arrive with their own pieces; until then their
// steps do nothing.
class Lobby : public SceneBase<Lobby> {
  public:
    Lobby();
    ~Lobby() override;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> canvasCamera;
    engine::Ref<CampEngine> engine;
    ILobbyDescriptionBar* uiDescriptionBar = nullptr;
    engine::Ref<UICurrencyBar> uiCoinBar, uiPearlBar, uiDiamondBar;
    // The developer panel; nothing in the game shows it.
    engine::Ref<UILobbyCheat> uiCheat;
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

    // Selection information for the description bar, when there is one.
    void ShowDragonInfo(engine::Component& creature);
    void ShowObjectInfo(CampObjectBase& object);
    void ShowQuestInfo(CampObjectBase& object);
    void CancelInfo();
    void ShowBubbleInfo();

  private:
    void SetCamerasEnabled(bool enabled);
    void InitCampEngine();
    void CancelDescriptionBar();
    void CheckFTUEBehaviorsNothingToMerge();
    void ActivateAllCreatures();
    void ReportUnopenedBoxes();
};
