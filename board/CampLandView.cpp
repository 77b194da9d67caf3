/*
 * Each LateUpdate brings the pooled visuals in line with the board. A new land version or a
 * changed cell count starts a full Sync of cells, areas and fades; otherwise only the areas and
 * fades are handled. cells_ runs parallel to the board's cells and areas_ to the area list, so one
 * index means the same entry in both. Take borrows a visual from its pool and keeps hold of it
 * until Release gives it back. fading_ points into cells_, so both are emptied together before
 * cells_ changes size.
 */
#include "board/CampLandView.h"

#include <algorithm>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampDisplayManager.h"
#include "board/CampStartView.h"
#include "board/HudService.h"
#include "board/TileMono.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "data/specs/AreaData.h"
#include "data/specs/CampSpecData.h"
#include "data/specs/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Only alpha is replaced; each renderer keeps its red, green and blue.
void SetAlpha(const std::vector<engine::SpriteRenderer*>& renderers, float alpha) {
    for (engine::SpriteRenderer* sr : renderers) {
        engine::Color c = sr->color();
        c.a = alpha;
        sr->SetColor(c);
    }
}

}  // namespace

void CampLandView::SetCamp(Camp* board) {
    if (board == camp_) return;
    ReleaseAll();
    camp_ = board;
    // Land versions start at 1, so 0 makes the next LateUpdate run a full Sync for the new board.
    seenLand_ = 0;
    if (camp_ != nullptr) cells_.resize(camp_->Cells().size());
}

void CampLandView::OnDestroy() {
    ReleaseAll();
}

void CampLandView::ReleaseAll() {
    for (CellView& view : cells_)
        for (Item* item :
             {&view.summer.item, &view.winter.item, &view.cloud, &view.gauge, &view.marker, &view.purify})
            Release(*item);
    for (AreaView& area : areas_) {
        // Unbinding comes first because Release clears the object pointer that the unbinding
        // needs.
        UnbindReadyButton(area.button);
        Release(area.button);
        Release(area.gauge);
    }
    cells_.clear();
    areas_.clear();
    fading_.clear();
}

engine::GameObject* CampLandView::HealGaugeOf(const CampCell& cell) const {
    if (camp_ == nullptr) return nullptr;
    const auto& cells = camp_->Cells();
    // The second bound matters when the board has gained cells that the view has not synced yet.
    for (size_t i = 0; i < cells.size() && i < cells_.size(); ++i)
        if (cells[i].get() == &cell) return cells_[i].gauge.object;
    return nullptr;
}

bool CampLandView::Take(Item& item, const std::string& name, engine::Vector3 at, bool cloud) {
    // A visual already held under this name stays where it is: a different position passed in is
    // ignored. If its container gave no object, the call keeps returning false without asking the
    // pool again.
    if (item.container && item.name == name) return item.object != nullptr;
    Release(item);
    item.name = name;
    item.container = CampPoolManager::Instance()->GetItem(name);
    if (!item.container) return false;
    item.object = item.container->GetItem();
    if (item.object == nullptr) return false;
    item.object->transform()->SetPosition(at);
    if (CampDisplayManager* display =
            CampDisplayManager::HasInstance() ? CampDisplayManager::Instance() : nullptr) {
        if (cloud)
            display->AddCloud(item.object);
        else
            display->AddGrid(item.object);
    }
    return true;
}

void CampLandView::Release(Item& item) {
    if (item.container) item.container->Release();
    item.container.reset();
    item.object = nullptr;
    item.name.clear();
}

void CampLandView::SetActive(Item& item, bool active) {
    if (item.object != nullptr && item.object->activeSelf() != active) item.object->SetActive(active);
}

// Counts held containers, so a hidden visual counts as well.
int CampLandView::HeldVisualCount() const {
    int count = 0;
    for (const CellView& view : cells_)
        for (const Item* item :
             {&view.summer.item, &view.winter.item, &view.cloud, &view.gauge, &view.marker, &view.purify})
            count += item->container ? 1 : 0;
    for (const AreaView& area : areas_)
        count += (area.button.container ? 1 : 0) + (area.gauge.container ? 1 : 0);
    return count;
}

void CampLandView::LateUpdate() {
    if (camp_ == nullptr) return;
    if (seenLand_ != CampCell::LandVersion() || cells_.size() != camp_->Cells().size()) {
        Sync();
        // Sync has already stepped the fades, and falling through would step them twice in one
        // frame.
        return;
    }
    SyncAreas();
    StepFades();
}

engine::Vector3 CampLandView::GaugePosition(engine::Vector3 cell) {
    constexpr float kMargin = 0.05f;
    engine::Vector3 at{cell.x, cell.y + GAUGE_HEIGHT, cell.z};
    // Gauges of cells outside the start view are seen only after a pan, which moves the bars too.
    if (!CampStartView::InView(cell, 0.5f)) return at;
    // A gauge that would reach into the top bar goes below the cell. For a cell 0.5 under
    // ClearTop, the gauge centre is 0.15 under it and its top edge 0.05 above it, so the centre
    // moves to 0.85 under ClearTop. The bottom limit is applied last and wins if the two conflict.
    if (at.y + GAUGE_HALF_HEIGHT > CampStartView::ClearTop() - kMargin) at.y = cell.y - GAUGE_HEIGHT;
    at.y = std::max(at.y, CampStartView::ClearBottom() + GAUGE_HALF_HEIGHT + kMargin);
    return at;
}

void CampLandView::Sync() {
    if (camp_ == nullptr) return;
    // The version is noted before the cells are read, so a change raised during the pass still
    // differs from it and brings another Sync on the next frame.
    seenLand_ = CampCell::LandVersion();
    const auto& cells = camp_->Cells();
    if (cells_.size() != cells.size()) {
        // Resizing can move the tiles in memory, which would leave the pointers in fading_
        // dangling. The areas are released too, and SyncAreas below builds them again.
        ReleaseAll();
        cells_.resize(cells.size());
    }
    for (size_t i = 0; i < cells.size(); ++i)
        SyncCell(*cells[i], cells_[i]);
    SyncAreas();
    StepFades();
}

void CampLandView::SyncCell(const CampCell& cell, CellView& view) {
    const bool dead = cell.tileTint != CampCell::TileTint::Default;
    SyncTile(view.summer, cell.summerTileName, cell.hasTiles && cell.summerTileActive, cell.summerTileState,
             dead, cell);
    SyncTile(view.winter, cell.winterTileName, cell.hasTiles && cell.winterTileActive, cell.winterTileState,
             false, cell);
    if (view.tint != cell.tileTint || (view.summer.item.object && view.summer.renderers.empty())) {
        ApplyTint(view, cell.tileTint);
    }

    engine::Vector3 above = cell.displayPos;
    if (!cell.cloudName.empty()) {
        engine::Vector3 at{above.x, above.y + CLOUD_HEIGHT, above.z};
        Take(view.cloud, cell.cloudName, at, true);
    } else if (view.cloud.container) {
        Release(view.cloud);
    }

    const engine::Vector3 gaugeAt = GaugePosition(above);
    // A healed cell needs neither its gauge nor its marker any more.
    if (cell.hasStatusGauge && cell.isRequiredHeal) {
        // Read before Take, which fills the container. The HUD dresses a gauge once when it is
        // taken; after that, statusShowing only shows or hides it, and the gauge stays held.
        const bool fresh = !view.gauge.container;
        if (Take(view.gauge, "PotionGauge", gaugeAt, false)) {
            if (fresh) BoardServices::Current().Hud().HealGaugeShown(cell, *view.gauge.object);
            SetActive(view.gauge, cell.statusShowing);
        }
    } else if (view.gauge.container) {
        Release(view.gauge);
    }
    if (cell.hasCompleteDeadStatus && cell.isCompleteDead) {
        if (Take(view.marker, "CompleteDeadStatus2", gaugeAt, false))
            SetActive(view.marker, cell.completeDeadStatusShowing);
    } else if (view.marker.container) {
        Release(view.marker);
    }
    if (cell.purifyEffectShowing) {
        Take(view.purify, "Eff_purify_object", above, false);
    } else if (view.purify.container) {
        Release(view.purify);
    }
}

// Takes a tile the first time it has to show. A tile that turns inactive is hidden but stays held,
// so showing it again under the same name needs no pool call.
void CampLandView::SyncTile(Tile& tile, const std::string& name, bool active, const std::string& state,
                            bool forceShown, const CampCell& cell) {
    if (!active && tile.item.object == nullptr) return;
    if (active && (tile.item.object == nullptr || tile.item.name != name)) {
        if (!Take(tile.item, name, cell.displayPos, false)) return;
        tile.renderers = tile.item.object->GetComponentsInChildren<engine::SpriteRenderer>(true);
        tile.state.clear();
        // The pooled object may still carry the alpha of an earlier use, so it starts fully
        // opaque.
        tile.alpha = tile.target = 1;
        SetAlpha(tile.renderers, 1);
        // Take placed the tile at the display position, which is a drop of 0. If the island is
        // moving, the next step sees the difference and lowers the tile.
        tile.drop = 0;
    }
    if (tile.drop != cell.tileDrop) {
        tile.drop = cell.tileDrop;
        tile.item.object->transform()->SetPosition(cell.displayPos - engine::Vector3{0, tile.drop, 0});
    }
    // The object's own flag is compared as well, since a newly taken one may not match the stored
    // value.
    if (tile.active != active || tile.item.object->activeSelf() != active) {
        tile.active = active;
        SetActive(tile.item, active);
    }
    // Leaving before the state is recorded means that a state set while the tile is hidden still
    // plays once it shows.
    if (!active) return;
    // A dead tile always shows, whatever fade the season left on it.
    const std::string wanted = forceShown ? "FADEININSTANT" : state;
    if (wanted == tile.state) return;
    tile.state = wanted;
    if (wanted.empty()) return;
    // Any non-empty state that does not begin with FADEIN fades the tile out.
    tile.target = StartsWith(wanted, "FADEIN") ? 1.0f : 0.0f;
    // "FADEININSTANT" gives target 1 and sets alpha to 1 at once. Dropping the tile from fading_
    // ends a fade still under way.
    if (wanted.size() > 7 && wanted.find("INSTANT") != std::string::npos) {
        tile.alpha = tile.target;
        SetAlpha(tile.renderers, tile.alpha);
        std::erase(fading_, &tile);
    } else if (std::find(fading_.begin(), fading_.end(), &tile) == fading_.end()) {
        fading_.push_back(&tile);
    }
}

void CampLandView::ApplyTint(CellView& view, CampCell::TileTint tint) {
    // The tint is recorded even when no tile is held or a tile has no TileMono; such tiles are
    // skipped.
    view.tint = tint;
    for (Tile* tile : {&view.summer, &view.winter}) {
        if (tile->item.object == nullptr) continue;
        TileMono* mono = tile->item.object->GetComponent<TileMono>();
        if (mono == nullptr) continue;
        switch (tint) {
            case CampCell::TileTint::Mono:
                mono->SetMono();
                break;
            case CampCell::TileTint::DeepMono:
                mono->SetDeepMono();
                break;
            case CampCell::TileTint::Default:
                mono->SetDefault();
                break;
        }
    }
}

void CampLandView::SyncAreas() {
    auto& areas = GameDataManager::Instance().specData.campdata->listArea;
    // Entries are matched by index, so a changed count discards every area visual instead of
    // pairing old ones with other areas.
    if (areas_.size() != areas.size()) {
        for (AreaView& area : areas_) {
            UnbindReadyButton(area.button);
            Release(area.button);
            Release(area.gauge);
        }
        areas_.assign(areas.size(), AreaView{});
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        AreaData& area = *areas[i];
        AreaView& view = areas_[i];
        if (area.readyShown) {
            // The handler is bound only when the button is newly taken, not on every frame this
            // runs.
            const bool fresh = !view.button.container;
            if (Take(view.button, "TabToUnlcokArea", area.readyPosition, false) && fresh)
                BindReadyButton(view.button, area);
        } else if (view.button.container) {
            UnbindReadyButton(view.button);
            Release(view.button);
        }
        if (area.conditionShown) {
            const bool fresh = !view.gauge.container;
            // The gauge is dressed again only when its numbers change, say from 3 of 10 to 4 of
            // 10, or when it is newly taken. The numbers are stored only after Take succeeds.
            const bool changed =
                view.gaugeCurrent != area.conditionCurrent || view.gaugeRequired != area.unlockrequirement;
            if (Take(view.gauge, "AreaUnlockGauge", area.conditionPosition, false) && (fresh || changed)) {
                view.gaugeCurrent = area.conditionCurrent;
                view.gaugeRequired = area.unlockrequirement;
                BoardServices::Current().Hud().AreaGaugeShown(area.conditionCurrent, area.unlockrequirement,
                                                              *view.gauge.object);
            }
        } else if (view.gauge.container)
            Release(view.gauge);
    }
}

// A pooled button handed out again must not tap the area it was shown for before. The area is looked up
// at the tap, so a reloaded land layout is never reached through a stale entry.
void CampLandView::BindReadyButton(Item& item, const AreaData& area) {
    if (item.object == nullptr) return;
    // The id is copied so that the handler holds no reference to the area.
    const int areaid = area.id;
    for (engine::Button* button : item.object->GetComponentsInChildren<engine::Button>(true)) {
        button->onClick().Clear();
        button->onClick().Add([areaid] {
            CampSpecData* land = GameDataManager::Instance().specData.campdata.get();
            if (land == nullptr) return;
            for (const auto& entry : land->listArea)
                if (entry && entry->id == areaid) {
                    entry->OnReadyButton();
                    return;
                }
        });
    }
}

void CampLandView::UnbindReadyButton(Item& item) {
    if (item.object == nullptr) return;
    for (engine::Button* button : item.object->GetComponentsInChildren<engine::Button>(true))
        button->onClick().Clear();
}

void CampLandView::StepFades() {
    if (fading_.empty()) return;
    // At 60 frames a second a step is about 0.033, so a full fade takes about 30 frames.
    const float step = engine::Time::deltaTime() / FADE_SECONDS;
    // The predicate also does the stepping, which works because it runs once for each tile. The
    // min and max stop alpha exactly at the target, so the equality test is reliable and finished
    // tiles leave the list.
    std::erase_if(fading_, [step](Tile* tile) {
        if (tile->alpha < tile->target)
            tile->alpha = std::min(tile->target, tile->alpha + step);
        else
            tile->alpha = std::max(tile->target, tile->alpha - step);
        SetAlpha(tile->renderers, tile->alpha);
        return tile->alpha == tile->target;
    });
}
