#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/AbstractPopup.h"
#include "ui/BoardSuspendHold.h"

class Camp;
class CampEngine;
class CampObjectBase;
class DragonBase;
class DragonTypeSlot;
class MyDragonSlot;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The my-dragons collection: a tab per chain the player holds eggs or creatures of, and the eggs standing
// on healthy land and the creatures of the chosen chain, three or five of a kind merged from the list.
// The board holds still while it is open.
class PopupMyDragons : public AbstractPopup {
  public:
    static constexpr int FIRST_CHAIN = 5001;
    static constexpr int MAX_LISTED_LEVEL = 8;
    static constexpr float FOCUS_SECONDS = 0.5f;
    static constexpr float SLIDE_SECONDS = 0.5f;

    engine::Ref<engine::GameObject> typeScrollItemContainer;
    engine::Ref<engine::GameObject> mydragonScrollItemContainer;
    engine::Ref<engine::Button> btnClose;
    std::string typeSlotTemplate;
    float GAP_TYPE_X = 245;
    std::vector<engine::Ref<engine::GameObject>> _listTypeSlots;
    std::vector<engine::Ref<DragonTypeSlot>> _listTypeSlotScripts;
    std::vector<engine::Ref<engine::GameObject>> _listMyDragonSlots;
    std::vector<engine::Ref<MyDragonSlot>> _listMyDragonScripts;
    std::vector<engine::Ref<CampObjectBase>> _listEggs;
    std::vector<engine::Ref<DragonBase>> _listDragons;
    std::string myDragonSlotTemplate;
    float GAP_MYDRAGON_X = 300;
    engine::Tween collectionTween;
    // The board held still and focused; the lobby's board when none is set.
    engine::Ref<CampEngine> campEngine;

    void Show() override;
    void Hide() override;
    void OnCloseBtn() { Hide(); }
    void OnTypeTabButtonClicked(int chainID) { BuildMyDragons(chainID); }
    void OnMergeButtonClicked(int targetid, bool isegg, int mergecount);
    void ClearPrevious() { ClearMyDragonSlots(); }

    void BuildDragonTypeTab();
    void BuildMyDragons(int chainID);
    void ClearMyDragonSlots();
    void DeleteEgg(int objectid, int mergecount);
    void DeleteDragon(int creatureid, int mergecount);
    // Answers how many creatures were made.
    int MakeCreatures(int creatureID, int count, bool byEgg, std::vector<int>* uids = nullptr);

  protected:
    void VornalisAwake() override;
    void VornalisOnDisable() override;
    void VornalisOnDestroy() override;

  private:
    void ClearTypeSlots();
    // A list slot made from the template under the list container at x, or none (logged).
    MyDragonSlot* AddListSlot(float x);
    void BuildEggSlots(float x);
    void BuildDragonSlots(float x);
    std::vector<DragonBase*> CountDragonLevel(int level) const;
    std::vector<CampObjectBase*> LiveEggs(int level) const;
    std::vector<DragonBase*> LiveDragons(int level) const;
    CampEngine* Board() const;
    // The width of the strip that shows the list, in the units the list slides in.
    float StripWidth() const;

    BoardSuspendHold _hold;
    int _closeToken = 0;
};
