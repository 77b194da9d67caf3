#pragma once

#include <functional>

class CampCell;
namespace engine {
class GameObject;
}

// What the board shows through the lobby's interface: the heal and area gauges.
class HudService {
  public:
    virtual ~HudService() = default;
    // Animates a cell's heal gauge to the value, then calls onComplete.
    virtual void PlayGaugeHeal(CampCell& cell, int value, std::function<void()> onComplete) = 0;
    // The land view took a cell's heal gauge or an area's unlock gauge; the gauge's owner dresses it.
    virtual void HealGaugeShown(const CampCell& cell, engine::GameObject& gauge) = 0;
    virtual void AreaGaugeShown(int current, int required, engine::GameObject& gauge) = 0;
};

// No interface: a gauge finishes at once.
class NullHudService : public HudService {
  public:
    void PlayGaugeHeal(CampCell&, int, std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    void HealGaugeShown(const CampCell&, engine::GameObject&) override {}
    void AreaGaugeShown(int, int, engine::GameObject&) override {}
};
