#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/CampCell.h"
#include "engine/core/Component.h"

class AreaData;
class Camp;
class CampPoolItemContainer;
namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// Puts the land state of the board's cells on screen: pooled season tiles with their tint and fades,
// clouds, the heal gauge, the complete-dead marker, the purify effect, and the area unlock button and
// gauge. Each frame it compares every cell with what it shows and changes only what differs; a visual a
// cell no longer needs goes back to its pool.
class CampLandView : public engine::Component {
  public:
    static constexpr float FADE_SECONDS = 0.5f;
    // Heights above the cell's display position.
    static constexpr float GAUGE_HEIGHT = 0.35f;
    static constexpr float CLOUD_HEIGHT = 0.0f;
    // Half the height of the heal gauge with its text, in world units.
    static constexpr float GAUGE_HALF_HEIGHT = 0.2f;

    // Where a cell's heal gauge and complete-dead marker stand: above the cell, but in the start view never
    // under the HUD's bars (below the cell under the counters, lifted over the bottom bars).
    static engine::Vector3 GaugePosition(engine::Vector3 cell);

    // The board to show; none shows nothing.
    void SetCamp(Camp* board);
    // Brings every visual in line with the model now.
    void Sync();
    // Each frame: the cells only when one changed, the areas and the fades always.

    // The heal gauge the view shows over the cell; none when it shows none.
    engine::GameObject* HealGaugeOf(const CampCell& cell) const;
    // For tests and the scene dump: how many pooled visuals the view holds.
    int HeldVisualCount() const;

  protected:
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Item {
        std::shared_ptr<CampPoolItemContainer> container;
        engine::GameObject* object = nullptr;
        std::string name;
    };
    struct Tile {
        Item item;
        std::vector<engine::SpriteRenderer*> renderers;
        std::string state;
        float alpha = 1;
        float target = 1;
        bool active = false;
        float drop = 0;
    };
    struct CellView {
        Tile summer;
        Tile winter;
        CampCell::TileTint tint = CampCell::TileTint::Default;
        Item cloud;
        Item gauge;
        Item marker;
        Item purify;
    };
    struct AreaView {
        int areaid = 0;
        Item button;
        Item gauge;
        int gaugeCurrent = 0;
        int gaugeRequired = 0;
    };

    bool Take(Item& item, const std::string& name, engine::Vector3 at, bool cloud);
    static void Release(Item& item);
    static void SetActive(Item& item, bool active);
    void SyncCell(const CampCell& cell, CellView& view);
    void SyncTile(Tile& tile, const std::string& name, bool active, const std::string& state, bool forceShown,
                  const CampCell& cell);
    void ApplyTint(CellView& view, CampCell::TileTint tint);
    void SyncAreas();
    static void BindReadyButton(Item& item, const AreaData& area);
    static void UnbindReadyButton(Item& item);
    void StepFades();
    void ReleaseAll();

    Camp* camp_ = nullptr;
    std::vector<CellView> cells_;
    std::vector<AreaView> areas_;
    std::vector<Tile*> fading_;
    uint64_t seenLand_ = 0;
};
