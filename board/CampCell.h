#pragma once

#include <cstdint>

#include <memory>
#include <string>

#include "board/E_WHETHER.h"
#include "board/HudService.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class Camp;
class ICampObject;
struct CampCellData;

// One square of the board: its saved record, its land state and the object covering it.
class CampCell : public HealGaugeListener {
  public:
    explicit CampCell(Camp* owner) : camp(owner) {}
    ~CampCell();
    CampCell(const CampCell&) = delete;
    CampCell& operator=(const CampCell&) = delete;

    // The land state of a cell, from its record's flags.
    enum class LandState { NotYetOpen, Disabled, Decorative, Dead, CompleteDead, Healthy };

    int uid = 0;
    engine::Event<CampCell&> CLARIFIED;
    engine::Event<CampCell&> UNLOCKED;
    Camp* camp = nullptr;
    int posX = 0;
    int posY = 0;
    ICampObject* campobject = nullptr;
    engine::Vector3 displayPos;
    CampCellData* celldata = nullptr;
    bool isRequiredHeal = false;
    int intCurrentHeal = 0;
    int intRequiredHeal = 0;
    bool isCompleteDead = false;
    int intHealReal = 0;
    int areaid = 0;
    bool isdisabled = true;
    bool isdummy = false;
    bool isclosed = true;

    // Cell visuals in place of the pooled items: which ones the cell holds and which show.
    enum class TileTint { Default, Mono, DeepMono };
    std::string summerTileName;
    std::string winterTileName;
    bool hasTiles = false;
    bool summerTileActive = false;
    bool winterTileActive = false;
    std::string summerTileState;  // last animator state played on the tile
    std::string winterTileState;
    TileTint tileTint = TileTint::Default;
    E_WEATHER previousWeather = E_WEATHER::INTRO;
    std::string cloudName;  // "" when no cloud
    bool hasStatusGauge = false;
    bool statusShowing = false;
    bool _bHealing = false;
    bool hasCompleteDeadStatus = false;
    bool completeDeadStatusShowing = false;
    bool purifyEffectShowing = false;
    engine::Tween _twStatusShowing;
    engine::Tween _twCompleteDeadStatusShowing;

    void SetData(CampCellData& data);
    void SetUID(int uid_) { uid = uid_; }
    void AttachObject(ICampObject* object) { campobject = object; }
    void DetachObject() { campobject = nullptr; }
    void ClearObjects();

    bool IsEmpty() const { return campobject == nullptr; }
    bool IsAssignable() const { return IsEmpty(); }
    bool IsEmptyAndActive() const { return IsEmpty() && !IsInactive(); }
    bool IsInactive() const { return isRequiredHeal || isdisabled || isclosed; }
    bool IsHarvestable() const;
    bool IsObjectMergeable() const { return campobject != nullptr; }
    bool IsObjectMoveable() const;
    bool IsObjectHeldByAreaDeadCell() const;

    LandState GetLandState() const;
    // Tile names by the record and the parity of x + y.
    static std::string SummerTileName(int x, int y, bool missionOrDisabled);
    static std::string WinterTileName(int x, int y);

    void InitGrid();
    void SetStatus();
    void SetUnlock();
    void RefreshObjectStatus();
    void SetDeadGridSkin();
    void SetCloudGridSkin();
    void SetBaseGridSkin(bool instant);
    void SetWinter(bool instant);
    void SetSummer(bool instant);
    void ApplyWeather();
    void SetHide();
    void SetTap();
    void ClarifyBySkill(int amount);
    void ClarifyByMerge();
    void UnlockBySkill();
    // Gives back every visual the cell holds (a mission cell going back to disabled).
    void ReleaseVisuals();

    // A mission island rising and sinking: the cell is closed while it moves; its tiles show from the
    // start of the rise and go when it has sunk.
    void RaiseToTop(float delay);
    void RaiseComplete();
    void DropToBottom(float delay);
    void DropStarted();
    static constexpr float RISE_SECONDS = 1.5f;
    static constexpr float RISE_COMPLETE_EXTRA = 0.2f;
    static constexpr float SLIDE_DEPTH = 10.0f;
    // How far below its display position the cell's tiles stand while the island rises or sinks.
    float tileDrop = 0;

    static constexpr float STATUS_SHOW_SECONDS = 3.0f;
    static constexpr float PURIFY_EFFECT_SECONDS = 1.5f;

    // Raised by every change of what a cell shows, so that the land view looks at the cells only then.
    // Code that writes the cell's fields directly raises it too.
    static uint64_t LandVersion() { return landVersion_; }
    static void MarkLandChanged() { ++landVersion_; }

  private:
    static inline uint64_t landVersion_ = 1;
    void SetDeadObject();
    void ConstructLandStatusIndicator();
    void ConstructCompleteDeadIndicator();
    void HideStatusNow();
    void OnStatusShowComplete();
    void OnHealGaugeFilled() override;
    void ShowPurifyEffect();
    void AfterHealed();
    bool IsMissionCell() const;

    // Raised on every heal by merge: a gauge animation still running for an orb is then stale.
    int healSerial_ = 0;
    int gaugeSerial_ = 0;  // the heal serial when the gauge last started
    // What the heal gauge holds: it expires with the cell, so a gauge that outlives the cell tells no one.
    std::shared_ptr<HealGaugeListener> gaugeHandle_{this, [](HealGaugeListener*) {}};
    engine::Tween purifyTween_;
    engine::Tween moveTween_;
    engine::Tween slideTween_;
    void Slide(float from, float to);
};
