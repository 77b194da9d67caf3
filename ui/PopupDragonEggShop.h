#pragma once

#include <vector>

#include "data/saves/EggPurchaseJournal.h"
#include "data/specs/ObjectSpec.h"
#include "engine/core/Ref.h"
#include "framework/AbstractPopup.h"
#include "ui/BoardSuspendHold.h"

class CampEngine;
class EggSlot;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The egg shop: one slot per regular creature chain selling its level-1 egg for coins. The board holds
// still while it is open; buying keeps it open.
class PopupDragonEggShop : public AbstractPopup {
  public:
    static constexpr float GAP_TYPE_X = 235;
    // Creature chains above this id are special and not sold.
    static constexpr int LAST_REGULAR_CHAIN = EggPurchaseJournal::LAST_REGULAR_CHAIN;

    engine::Ref<engine::GameObject> typeScrollItemContainer;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<EggSlot>> _listEggSlotScripts;
    bool _tabBuilt = false;
    // The board the shop holds still and drops eggs on; the live board when unset.
    engine::Ref<CampEngine> campEngine;

    void Show() override;
    void Hide() override;
    void OnCloseBtn() { Hide(); }
    void ClearPrevious();
    void BuildDragonTypeTab();
    void OnTypeTabButtonClicked(ObjectSpec spec_, int cost_);

    // Local x of slot i of n.
    static float SlotX(int n, int i);
    EggSlot* FindSlot(ObjectChainType eggChain) const;

  protected:
    void VornalisAwake() override;
    void VornalisOnDisable() override;
    void VornalisOnDestroy() override;

  private:
    CampEngine* Board() const;
    void RefreshSlots();

    BoardSuspendHold _hold;
    int _closeToken = 0;
};
