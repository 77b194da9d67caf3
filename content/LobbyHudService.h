#pragma once

#include "board/HudService.h"

// The board's gauges drawn by the lobby's gauge widgets.
class LobbyHudService : public HudService {
  public:
    // The cell fills its gauge toward the new heal; without a gauge on view the heal finishes at once.
    void PlayGaugeHeal(CampCell& cell, int value, std::function<void()> onComplete) override;
    void HealGaugeShown(const CampCell& cell, engine::GameObject& gauge) override;
    void AreaGaugeShown(int current, int required, engine::GameObject& gauge) override;
};
