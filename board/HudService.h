#pragma once

#include <functional>

class Bubble;
class CampCell;
class CampObjectBase;
class DragonBase;
struct ChestSpec;
namespace engine {
class GameObject;
}

// What the board shows through the lobby's interface: the heal and area gauges, the chest unlock offer and
// the description bar of what is selected.
class HudService {
  public:
    virtual ~HudService() = default;
    // Animates a cell's heal gauge to the value, then calls onComplete.
    virtual void PlayGaugeHeal(CampCell& cell, int value, std::function<void()> onComplete) = 0;
    // The land view took a cell's heal gauge or an area's unlock gauge; the gauge's owner dresses it.
    virtual void HealGaugeShown(const CampCell& cell, engine::GameObject& gauge) = 0;
    virtual void AreaGaugeShown(int current, int required, engine::GameObject& gauge) = 0;
    // Offers a locked chest's unlock: takes the price and calls exactly one of the two. False when the
    // interface has no offer to show.
    virtual bool ShowObjectUnlock(CampObjectBase& chest, const ChestSpec& spec,
                                  std::function<void()> onSuccess, std::function<void()> onFail) = 0;
    virtual void ShowObjectInfo(CampObjectBase& object) = 0;
    virtual void ShowQuestInfo(CampObjectBase& object) = 0;
    virtual void ShowDragonInfo(DragonBase& creature) = 0;
    virtual void ShowBubbleInfo(Bubble& bubble) = 0;
    virtual void CancelInfo() = 0;
};

// No interface: a gauge finishes at once, no offer and no description is shown.
class NullHudService : public HudService {
  public:
    void PlayGaugeHeal(CampCell&, int, std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    void HealGaugeShown(const CampCell&, engine::GameObject&) override {}
    void AreaGaugeShown(int, int, engine::GameObject&) override {}
    bool ShowObjectUnlock(CampObjectBase&, const ChestSpec&, std::function<void()>,
                          std::function<void()>) override {
        return false;
    }
    void ShowObjectInfo(CampObjectBase&) override {}
    void ShowQuestInfo(CampObjectBase&) override {}
    void ShowDragonInfo(DragonBase&) override {}
    void ShowBubbleInfo(Bubble&) override {}
    void CancelInfo() override {}
};
