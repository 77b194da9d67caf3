#pragma once

#include "board/HudService.h"

// The board's gauges drawn by the lobby's gauge widgets, and the chest unlock popup.
class LobbyHudService : public HudService {
  public:
    // The cell fills its gauge toward the new heal; without a gauge on view the heal finishes at once.
    void PlayGaugeHeal(CampCell& cell, int value, std::function<void()> onComplete) override;
    void HealGaugeShown(const CampCell& cell, engine::GameObject& gauge) override;
    void AreaGaugeShown(int current, int required, engine::GameObject& gauge) override;
    bool ShowObjectUnlock(CampObjectBase& chest, const ChestSpec& spec, std::function<void()> onSuccess,
                          std::function<void()> onFail) override;
};
