#pragma once

#include "board/HudService.h"

// The board's gauges drawn by the lobby's gauge widgets, the chest unlock popup, the tutorial page popup and
// the lobby's description bar.
class LobbyHudService : public HudService {
  public:
    // The cell fills its gauge toward the new heal; without a gauge on view the heal finishes at once.
    void PlayGaugeHeal(CampCell& cell, int value, std::weak_ptr<HealGaugeListener> listener) override;
    void HealGaugeShown(const CampCell& cell, engine::GameObject& gauge) override;
    void AreaGaugeShown(int current, int required, engine::GameObject& gauge) override;
    bool ShowObjectUnlock(CampObjectBase& chest, const ChestSpec& spec,
                          std::weak_ptr<ChestUnlockListener> listener) override;
    bool ShowTutorialPage(const std::string& picture, std::weak_ptr<TutorialPageListener> listener) override;
    void ShowObjectInfo(CampObjectBase& object) override;
    void ShowQuestInfo(CampObjectBase& object) override;
    void ShowDragonInfo(DragonBase& creature) override;
    void ShowBubbleInfo(Bubble& bubble) override;
    void CancelInfo() override;
};
