#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ILobbyDescriptionBar.h"
#include "ui/UIDescriptionBar_Module_Buttons.h"

class CampObjectBase;
class CampUserDataContainer;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The lobby's strip that tells what is selected on the board, with sell and discard for objects and a
// second panel for statue quests.
class UIDescriptionBar : public engine::Component, public ILobbyDescriptionBar {
  public:
    static constexpr int IDLE_STRING_ID = 510020;
    static constexpr int ANCIENT_STATUE_CHAIN = 1021;
    static constexpr float FADE_SECONDS = 0.2f;

    // The selected dragon's stamina line, in the current language; a new dragon's start bonus can put its
    // stamina above its maximum.
    static std::string StaminaLine(int current, int maximum);

    // What the quest panel shows of an object that holds a quest.
    struct QuestInfo {
        int strIdName = 0;
        int strIdDesc = 0;
        int currentCount = 0;
        int goalCount = 0;
        int rewardLv = 0;
        int imageID = 0;
    };

    engine::Ref<engine::Button> btnShowAndHide;
    engine::Ref<engine::RectTransform> rectShowAndHide;
    engine::Ref<engine::Text> textMain, textSub;
    engine::Ref<engine::Text> textQuestTitle, textQuestMain, textQuestSub;
    engine::Ref<engine::Image> imageQuest;
    engine::Ref<UIDescriptionBar_Module_Buttons> moduleFunctionButtons;
    bool _bShowingBar = true;
    engine::Ref<engine::CanvasGroup> canvasGroupNormalAll;
    engine::Ref<engine::CanvasGroup> canvasGroupNormalPanelOnly;
    engine::Ref<engine::CanvasGroup> canvasGroupQuestAll;
    E_DESCTYPE currentType = E_DESCTYPE::NONE;
    engine::Ref<engine::Component> currentCreature;
    engine::Ref<CampObjectBase> currentObject;
    engine::Ref<CampObjectBase> currentQuest;

    void Init() override;
    void Clear() override;
    void OnBtnShowAndHide();
    void CancelSelect() override;
    void ShowDragonInfo(engine::Component& dragon) override;
    void ShowCampObjectInfo(CampObjectBase& object) override;
    void ShowQuestInfo(CampObjectBase& object) override;
    void ShowBubbleInfo() override {}
    void SetInteractable(E_DESCTYPE type);

  protected:
    void OnDestroy() override;

  private:
    void OnAreaUnlocked();
    void ShowingObjectEventListener(int evt);
    void ClearObjectInfo();
    void ClearCreatureInfo();
    void ClearQuestInfo();
    void StopListeningToObject();
    void StopListeningToArea();
    void SetMain(const std::string& main, const std::string& sub);

    int _toggleToken = 0;
    int _objectToken = 0;
    engine::Ref<CampObjectBase> _listenedObject;
    CampUserDataContainer* _areaSource = nullptr;
    int _areaToken = 0;
};
