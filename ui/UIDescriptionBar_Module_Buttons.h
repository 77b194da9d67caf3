#pragma once

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CampEngine;
class CampObjectBase;
class DragonBase;
namespace engine {
class Button;
class Text;
}  // namespace engine

enum class E_DESCTYPE : int { NONE = 0, DRAGON = 1, OBJECT = 2, BUBBLE = 3, QUEST = 4 };

// The sell and discard buttons of the description bar and their confirmation flows.
class UIDescriptionBar_Module_Buttons : public engine::Component {
  public:
    struct SellButtons {
        bool sell = false;
        bool discard = false;
        bool operator==(const SellButtons&) const = default;
    };
    // Which buttons an object gets: a house only while another house stands on the board (houses counted
    // once each, whatever their cells); a sale only for a price above 0, so no sale ever takes coins.
    static SellButtons SellRule(bool isHouse, int price, int distinctHouses);

    engine::Ref<engine::Button> btnShowInfo;
    engine::Ref<engine::Button> btnTrash;
    engine::Ref<engine::Button> btnSell;
    engine::Ref<engine::Text> textPrice;
    E_DESCTYPE currentMode = E_DESCTYPE::NONE;
    engine::Ref<CampObjectBase> currentObject;
    engine::Ref<engine::Component> currentCreature;
    // The board whose houses are counted; CampEngine::Active() when unset.
    engine::Ref<CampEngine> campEngine;

    void Init();
    void Clear() {}
    void ShowAllButtons(bool isshow);
    void SetButtonsForCreature(engine::Component& creature);
    void SetButtonsForObject(CampObjectBase& object);
    void Cancel();
    void ClearButtonsForObject();
    void ClearButtonsForCreature();

    void OnBtnShowInfo() {}
    void OnBtnSell();
    void OnBtnTrash();

  protected:
    void OnDestroy() override;

  private:
    void ShowButtons(SellButtons buttons);
    void OpenSellPopup(bool sell);
    int DistinctHouses() const;

    int _tokenInfo = 0, _tokenTrash = 0, _tokenSell = 0;
};
