#pragma once

#include "board/HudService.h"

// The board's gauges drawn by the lobby's gauge widgets, the chest unlock popup and the lobby's description
// bar.
class LobbyHudService : public HudService {
  public:
    // The cell fills its gauge toward the new heal; without a gauge on view the heal finishes at once.
    void PlayGaugeHeal(CampCell& cell, int value, std::function<void()> onComplete) override;
    void HealGaugeShown(const CampCell& cell, engine::GameObject& gauge) override;
    void AreaGaugeShown(int current, int required, engine::GameObject& gauge) override;
    bool ShowObjectUnlock(CampObjectBase& chest, const ChestSpec& spec, std::function<void()> onSuccess,
                          std::function<void()> onFail) override;
    void ShowObjectInfo(CampObjectBase& object) override;
    void ShowQuestInfo(CampObjectBase& object) override;
    void ShowDragonInfo(DragonBase& creature) override;
    void ShowBubbleInfo(Bubble& bubble) override;
    void CancelInfo() override;
};
