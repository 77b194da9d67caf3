#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CampUserDataContainer;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The lobby's bottom buttons: the egg shop (with its guide arrow) and the creature collection (with its
// mergeable badge), each shown once the player has reached it.
class UIBottomButtons : public engine::Component {
  public:
    static constexpr int TUTORIALCOINAPPEAR = 8;

    engine::Ref<engine::Button> btnShopDragon;
    engine::Ref<engine::GameObject> shopDragonGuideArrow;
    engine::Ref<engine::Button> btnMyDragon;
    engine::Ref<engine::GameObject> iconmergeable;
    bool MyDragonRefreshRequested = false;

    // The camp tutorial calls this as each tutorial finishes.
    void OnTutorialFinished(int type);
    void OnAreaUnlocked();
    void OnDragonPowerChanged() { MyDragonRefreshRequested = true; }
    void OnEggMade() { MyDragonRefreshRequested = true; }
    void OnButtonShopDragon();
    void OnButtonMyDragon();
    void ShowShopIcon(bool bShow);
    void ShowMyDragonIcon(bool bShow);
    void ShowShopIconGuideArrow();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StopListeningToArea();

    bool _waitingForCoinTutorial = false;
    int _shopToken = 0, _myDragonToken = 0, _powerToken = 0, _eggToken = 0, _areaToken = 0;
    CampUserDataContainer* _areaSource = nullptr;
};
