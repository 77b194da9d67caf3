#pragma once

#include <memory>
#include <string>

class Bubble;
class CampCell;
class CampObjectBase;
class DragonBase;
struct ChestSpec;
namespace engine {
class GameObject;
}

// Told when a cell's heal gauge has filled to the value it was given.
class HealGaugeListener {
  public:
    virtual void OnHealGaugeFilled() = 0;

  protected:
    ~HealGaugeListener() = default;
};

// Told how a locked chest's unlock offer ended: paid for, or refused (cancelled, or short of the price).
class ChestUnlockListener {
  public:
    virtual void OnChestUnlockPaid() = 0;
    virtual void OnChestUnlockRefused() = 0;

  protected:
    ~ChestUnlockListener() = default;
};

// Told when a tutorial page closes.
class TutorialPageListener {
  public:
    virtual void OnTutorialPageClosed() = 0;

  protected:
    ~TutorialPageListener() = default;
};

// What the board shows through the lobby's interface: the heal and area gauges, the chest unlock offer, the
// tutorial pages and the description bar of what is selected.
class HudService {
  public:
    virtual ~HudService() = default;
    // Animates a cell's heal gauge to the value, then tells the listener. The listener is held weakly: one
    // gone before the gauge has filled is not told.
    virtual void PlayGaugeHeal(CampCell& cell, int value, std::weak_ptr<HealGaugeListener> listener) = 0;
    // The land view took a cell's heal gauge or an area's unlock gauge; the gauge's owner dresses it.
    virtual void HealGaugeShown(const CampCell& cell, engine::GameObject& gauge) = 0;
    virtual void AreaGaugeShown(int current, int required, engine::GameObject& gauge) = 0;
    // Offers a locked chest's unlock: takes the price and tells the listener exactly one answer, unless it
    // is gone by then (it is held weakly). False when the interface has no offer to show.
    virtual bool ShowObjectUnlock(CampObjectBase& chest, const ChestSpec& spec,
                                  std::weak_ptr<ChestUnlockListener> listener) = 0;
    // Shows a tutorial page (the template of its picture) and tells the listener, while it lives, when the
    // page closes. False when no page can show.
    virtual bool ShowTutorialPage(const std::string& picture,
                                  std::weak_ptr<TutorialPageListener> listener) = 0;
    virtual void ShowObjectInfo(CampObjectBase& object) = 0;
    virtual void ShowQuestInfo(CampObjectBase& object) = 0;
    virtual void ShowDragonInfo(DragonBase& creature) = 0;
    virtual void ShowBubbleInfo(Bubble& bubble) = 0;
    virtual void CancelInfo() = 0;
};

// No interface: a gauge finishes at once, no offer, page or description is shown.
class NullHudService : public HudService {
  public:
    void PlayGaugeHeal(CampCell&, int, std::weak_ptr<HealGaugeListener> listener) override {
        if (auto told = listener.lock()) told->OnHealGaugeFilled();
    }
    void HealGaugeShown(const CampCell&, engine::GameObject&) override {}
    void AreaGaugeShown(int, int, engine::GameObject&) override {}
    bool ShowObjectUnlock(CampObjectBase&, const ChestSpec&, std::weak_ptr<ChestUnlockListener>) override {
        return false;
    }
    bool ShowTutorialPage(const std::string&, std::weak_ptr<TutorialPageListener>) override { return false; }
    void ShowObjectInfo(CampObjectBase&) override {}
    void ShowQuestInfo(CampObjectBase&) override {}
    void ShowDragonInfo(DragonBase&) override {}
    void ShowBubbleInfo(Bubble&) override {}
    void CancelInfo() override {}
};
