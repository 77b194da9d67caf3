#pragma once

#include <functional>
#include <string>

#include "data/DataEnums.h"
#include "data/saves/EggPurchaseJournal.h"
#include "data/specs/ObjectSpec.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One egg of the shop: its chain's level-1 egg, its name and description, its icon and its price, which
// rises with every egg of the chain bought.
class EggSlot : public engine::Component {
  public:
    using OnClick = std::function<void(ObjectSpec spec_, int cost_)>;

    static constexpr int BASE_PRICE = EggPurchaseJournal::BASE_PRICE;
    static constexpr int INCREASE_PRICE_PER_PURCHASE = EggPurchaseJournal::INCREASE_PRICE_PER_PURCHASE;
    static constexpr const char* KEY_PREFIX = EggPurchaseJournal::KEY_PREFIX;
    // The egg icon in canvas units per world unit of its skin.
    static constexpr float ICON_SCALE = 110;
    // Panel and price colours when the player can pay, and when not.
    static constexpr engine::Color PANEL_ENABLED = engine::Color::white;
    static constexpr engine::Color PANEL_DISABLED = engine::Color::gray;
    static constexpr engine::Color COST_ENABLED = engine::Color::black;
    static constexpr engine::Color COST_DISABLED = engine::Color::red;

    ObjectSpec spec;
    OnClick _onClick;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::GameObject> iconContainer;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> txtCost;
    engine::Ref<engine::Image> imgPanel;
    engine::Ref<engine::GameObject> goFrameUnlocked;
    engine::Ref<engine::GameObject> goFrameLocked;
    engine::Ref<engine::GameObject> displaySkin;
    int cost = 0;

    void SetSlot(ObjectChainType type_, OnClick onclick_);
    void SetName();
    void SetCost();
    std::string GetKey() const;
    int GetCumulativePrice();
    void SetIcon();
    void SetButton();
    void SetEnable();
    void Refresh();
    bool IsLocked() const { return false; }
    void AddCumulativeCount();
    void Destroy();
    void OnBuyButton();

    // The slot's chain has a level-1 egg in the design data; without one it shows and sells nothing.
    bool HasEgg() const { return _hasSpec; }
    // The stored purchase count; a missing or unreadable count is stored as "0" and read as 0.
    int GetBoughtCount();
    // The key of the purchase count of an egg chain.
    static std::string KeyOf(ObjectChainType chain);

  protected:
    void OnDestroy() override;

  private:
    bool _hasSpec = false;
    int _buyToken = 0;
};
