/*
 * Holds the state of one board cell and moves it between dead, healed, disabled and hidden,
 * keeping the tile, cloud and gauge fields in step. SetData loads the flags from a saved record,
 * InitGrid or SetStatus turns them into a skin, and ClarifyBySkill or ClarifyByMerge heals the
 * cell and writes the result back to the record. Effects that take time run as tweens whose
 * callbacks capture the cell, and these callbacks mark the land changed again because they alter
 * state after the starting method has returned. The covering object is told its status from all
 * the cells it covers, not from this one alone.
 */
#include "board/CampCell.h"

#include <algorithm>
#include <climits>

#include "analytics/BoardReports.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "board/BoardServices.h"
#include "board/HudService.h"
#include "board/ICampObject.h"
#include "board/LandService.h"
#include "data/saves/CampCellData.h"
#include "engine/core/Log.h"
#include "engine/tween/DOVirtual.h"

namespace {

LandService& Land() {
    return BoardServices::Current().Land();
}

BoardReports& Reports() {
    return BoardServices::Current().Reports();
}

}  // namespace

// The delayed callbacks hold a raw pointer to this cell, so every tween is killed here; one left
// running would fire on a destroyed cell.
CampCell::~CampCell() {
    _twStatusShowing.Kill();
    _twCompleteDeadStatusShowing.Kill();
    purifyTween_.Kill();
    moveTween_.Kill();
    slideTween_.Kill();
}

// Keeps the address of the record, which must outlive the cell because later heals write through
// it. The flags are copied, so a change made to the record afterwards is not seen until SetData
// runs again.
void CampCell::SetData(CampCellData& data) {
    MarkLandChanged();
    celldata = &data;
    areaid = data.areaid;
    isRequiredHeal = data.isRequiredHeal;
    intRequiredHeal = data.intRequiredHeal;
    intCurrentHeal = data.intCurrentHeal;
    intHealReal = data.intCurrentHeal;
    // A required heal of -1 marks land that no amount of skill healing opens; ClarifyByMerge is
    // what clears it. Checking isRequiredHeal too means a healed record that still carries -1
    // loads as healthy.
    isCompleteDead = data.isRequiredHeal && data.intRequiredHeal == -1;
    isdisabled = data.isdisabled;
    isdummy = data.isdummy;
    isclosed = isRequiredHeal || isdummy || isdisabled;
}

void CampCell::ClearObjects() {
    MarkLandChanged();
    if (campobject != nullptr) campobject->Terminate();
}

bool CampCell::IsHarvestable() const {
    return !isclosed && !isRequiredHeal && !isdisabled && campobject != nullptr &&
           campobject->IsHarvestable();
}

bool CampCell::IsObjectMoveable() const {
    return campobject == nullptr || campobject->IsMoveable();
}

// One bad cell is enough: an object over four cells with three healthy and one dead is still held.
bool CampCell::IsObjectHeldByAreaDeadCell() const {
    if (campobject == nullptr) return false;
    for (const CampCell* cell : campobject->GetCampCells()) {
        if (cell != nullptr && (cell->isRequiredHeal || cell->isdisabled || cell->isclosed)) return true;
    }
    return false;
}

// The order decides overlaps: a cell that is both disabled and in need of healing reports
// Disabled, or Decorative if it is a dummy, never Dead.
CampCell::LandState CampCell::GetLandState() const {
    if (celldata == nullptr) return LandState::NotYetOpen;
    if (isdisabled) return isdummy ? LandState::Decorative : LandState::Disabled;
    if (isRequiredHeal) return intRequiredHeal == -1 ? LandState::CompleteDead : LandState::Dead;
    return LandState::Healthy;
}

std::string CampCell::SummerTileName(int x, int y, bool missionOrDisabled) {
    // The sum is widened so large coordinates cannot overflow. Neighbours alternate like a
    // chessboard: (2, 3) adds up to 5 and gets suffix 1, (2, 4) adds up to 6 and gets 0. Comparing
    // with 0 also holds for negative sums, whose odd remainder is -1.
    bool even = (static_cast<long long>(x) + y) % 2 == 0;
    return std::string(missionOrDisabled ? "MissionGrid" : "DefaultGrid") + (even ? "0" : "1");
}

std::string CampCell::WinterTileName(int x, int y) {
    bool even = (static_cast<long long>(x) + y) % 2 == 0;
    return even ? "WinterGrid0" : "WinterGrid1";
}

bool CampCell::IsMissionCell() const {
    return celldata != nullptr && celldata->isMissionCell;
}

void CampCell::InitGrid() {
    MarkLandChanged();
    // Tile names are picked on the first call only, so record flags that change later do not alter
    // them.
    if (!hasTiles) {
        bool missionOrDisabled = celldata != nullptr && (celldata->isMissionCell || celldata->isdisabled);
        summerTileName = SummerTileName(posX, posY, missionOrDisabled);
        winterTileName = WinterTileName(posX, posY);
        hasTiles = true;
    }
    // A cell without a record gets the grey skin under a cloud and stops here.
    if (celldata == nullptr) {
        SetDeadGridSkin();
        SetCloudGridSkin();
        return;
    }
    if (isdisabled) {
        if (isdummy) summerTileActive = true;
        return;
    }
    if (isRequiredHeal) {
        SetDeadGridSkin();
        SetDeadObject();
    } else {
        SetBaseGridSkin(true);
    }
    if (isCompleteDead) ConstructCompleteDeadIndicator();
}

void CampCell::SetStatus() {
    MarkLandChanged();
    if (isRequiredHeal) {
        SetDeadGridSkin();
        SetDeadObject();
    } else {
        SetBaseGridSkin(true);
    }
}

void CampCell::SetUnlock() {
    MarkLandChanged();
    // Removes only the cloud given to cells without a record. The one named "Cloud" belongs to
    // disabled cells and stays until UnlockBySkill.
    if (cloudName == "Cloud_1") cloudName.clear();
    if (isRequiredHeal) {
        SetDeadGridSkin();
        SetDeadObject();
    } else {
        SetBaseGridSkin(true);
    }
    if (isCompleteDead) ConstructCompleteDeadIndicator();
    RefreshObjectStatus();
}

void CampCell::SetDeadGridSkin() {
    MarkLandChanged();
    summerTileActive = true;
    winterTileActive = false;
    tileTint = isCompleteDead ? TileTint::DeepMono : TileTint::Mono;
}

void CampCell::SetCloudGridSkin() {
    MarkLandChanged();
    cloudName = "Cloud_1";
}

void CampCell::SetBaseGridSkin(bool instant) {
    MarkLandChanged();
    tileTint = TileTint::Default;
    E_WEATHER season = Land().CurrentWhether();
    if (season == E_WEATHER::WINTER) {
        SetWinter(instant);
    } else {
        SetSummer(instant);
    }
}

void CampCell::SetWinter(bool instant) {
    MarkLandChanged();
    // A repeated season does nothing, so a running fade is not restarted. An instant call passes
    // through even then, because it must restore the tiles after a dead or hidden skin has
    // switched them.
    if (previousWeather == E_WEATHER::WINTER && !instant) return;
    previousWeather = E_WEATHER::WINTER;
    summerTileActive = true;
    winterTileActive = true;
    summerTileState = instant ? "FADEOUTINSTANT" : "FADEOUT";
    winterTileState = instant ? "FADEININSTANT" : "FADEIN";
}

void CampCell::SetSummer(bool instant) {
    MarkLandChanged();
    if (previousWeather == E_WEATHER::SUMMER && !instant) return;
    previousWeather = E_WEATHER::SUMMER;
    summerTileActive = true;
    winterTileActive = true;
    summerTileState = instant ? "FADEININSTANT" : "FADEIN";
    winterTileState = instant ? "FADEOUTINSTANT" : "FADEOUT";
}

void CampCell::ApplyWeather() {
    MarkLandChanged();
    // Dead and disabled cells skip the season change. A healed cell catches up, since
    // SetBaseGridSkin reads the current season itself.
    if (isdisabled || isRequiredHeal) return;
    E_WEATHER season = Land().CurrentWhether();
    if (season == E_WEATHER::WINTER) {
        SetWinter(false);
    } else {
        SetSummer(false);
    }
}

void CampCell::SetHide() {
    MarkLandChanged();
    summerTileActive = false;
    winterTileActive = false;
}

void CampCell::SetDeadObject() {
    MarkLandChanged();
    if (campobject != nullptr) campobject->SetCellStatus(true, false);
    ConstructLandStatusIndicator();
}

void CampCell::ConstructLandStatusIndicator() {
    MarkLandChanged();
    // One gauge per cell, however often the dead skin is applied.
    if (!hasStatusGauge) {
        hasStatusGauge = true;
        statusShowing = false;
    }
    if (isdisabled) cloudName = "Cloud";
}

void CampCell::ConstructCompleteDeadIndicator() {
    MarkLandChanged();
    if (hasCompleteDeadStatus) return;
    hasCompleteDeadStatus = true;
    completeDeadStatusShowing = false;
}

// Combines the flags of every covered cell: if an object lies on two dead cells and one is healed,
// it stays dead until the other is healed too.
void CampCell::RefreshObjectStatus() {
    MarkLandChanged();
    if (campobject == nullptr) return;
    bool dead = false;
    bool locked = false;
    for (const CampCell* cell : campobject->GetCampCells()) {
        if (cell == nullptr) continue;
        dead = dead || cell->isRequiredHeal;
        locked = locked || cell->isdisabled;
    }
    campobject->SetCellStatus(dead, locked);
}

void CampCell::HideStatusNow() {
    MarkLandChanged();
    _twStatusShowing.Kill();
    statusShowing = false;
}

void CampCell::OnStatusShowComplete() {
    MarkLandChanged();
    // While a heal is playing the gauge must stay up; OnHealGaugeFilled then decides when it goes.
    if (!_bHealing) statusShowing = false;
}

// On completely dead land each tap restarts the display time. On ordinary dead land a tap toggles:
// the second one, made while the timer still runs, hides the gauge at once. Taps during a heal are
// ignored.
void CampCell::SetTap() {
    MarkLandChanged();
    if (isCompleteDead && hasCompleteDeadStatus) {
        completeDeadStatusShowing = true;
        _twCompleteDeadStatusShowing.Kill();
        _twCompleteDeadStatusShowing = engine::DOVirtual::DelayedCall(STATUS_SHOW_SECONDS, [this] {
            MarkLandChanged();
            completeDeadStatusShowing = false;
        });
        return;
    }
    if (!isRequiredHeal || isdisabled || !hasStatusGauge || _bHealing) return;
    if (_twStatusShowing.IsActive()) {
        HideStatusNow();
        return;
    }
    statusShowing = true;
    _twStatusShowing =
        engine::DOVirtual::DelayedCall(STATUS_SHOW_SECONDS, [this] { OnStatusShowComplete(); });
}

// The saved state and the skin change at once, while the object's status, the CLARIFIED event and
// the purify effect wait for OnHealGaugeFilled.
void CampCell::ClarifyBySkill(int amount) {
    MarkLandChanged();
    if (!isRequiredHeal) return;
    if (isCompleteDead) {
        Land().StartImmuneEffect(*this);
        return;
    }
    if (amount < 0) {
        engine::Log::Warning("[CampCell][ClarifyBySkill] negative heal ignored at X = " +
                             std::to_string(posX) + " Y = " + std::to_string(posY));
        return;
    }
    _twStatusShowing.Kill();
    statusShowing = true;
    _bHealing = true;
    // Adds in 64 bits and caps at INT_MAX, so a huge amount cannot wrap to a negative total and
    // leave the cell dead.
    long long healed = static_cast<long long>(intCurrentHeal) + amount;
    intCurrentHeal = static_cast<int>(std::min<long long>(healed, INT_MAX));
    if (celldata != nullptr) celldata->intCurrentHeal = intCurrentHeal;

    // Overshoot counts as healed and is kept: 8 of 10 plus 5 gives 13.
    if (intCurrentHeal >= intRequiredHeal) {
        isRequiredHeal = false;
        if (celldata != nullptr) celldata->isRequiredHeal = false;
        SetBaseGridSkin(true);
        isclosed = isdisabled;
        AfterHealed();
        Reports().DeadLandHealed(IsMissionCell(), false);
        Land().RaiseQuest(QuestType::HEAL);
    }

    // The gauge animates last, so a gauge that finishes at once sees the healed state.
    gaugeSerial_ = healSerial_;
    BoardServices::Current().Hud().PlayGaugeHeal(*this, intCurrentHeal, gaugeHandle_);
}

// Finishes what ClarifyBySkill began. After a full heal the gauge goes and the object is
// refreshed; after a partial one the gauge lingers for STATUS_SHOW_SECONDS.
void CampCell::OnHealGaugeFilled() {
    MarkLandChanged();
    // A merge healed the cell meanwhile and has done the rest.
    if (gaugeSerial_ != healSerial_) return;
    _bHealing = false;
    if (!isRequiredHeal) {
        HideStatusNow();
        RefreshObjectStatus();
        CLARIFIED(*this);
        ShowPurifyEffect();
        return;
    }
    _twStatusShowing.Kill();
    _twStatusShowing =
        engine::DOVirtual::DelayedCall(STATUS_SHOW_SECONDS, [this] { OnStatusShowComplete(); });
}

void CampCell::ClarifyByMerge() {
    MarkLandChanged();
    if (!isRequiredHeal || isdisabled) return;
    // Reported before the flags are cleared below, because the choice of event depends on
    // isCompleteDead.
    Reports().KeyBehaviour(isCompleteDead ? FtueKeyBehaviorAppEvent::MERGE_ON_DEAD_DEAD_LAND
                                          : FtueKeyBehaviorAppEvent::MERGE_ON_THE_DEAD_LAND);
    Reports().DeadLandHealed(IsMissionCell(), true);

    HideStatusNow();
    // Makes a skill gauge still in flight stale: if it started at serial 3, the serial is now 4,
    // so OnHealGaugeFilled returns early and the completion steps below do not run twice.
    ++healSerial_;
    _bHealing = false;

    isRequiredHeal = false;
    isCompleteDead = false;
    intCurrentHeal = intRequiredHeal;
    intHealReal = intRequiredHeal;
    if (celldata != nullptr) celldata->isRequiredHeal = false;

    SetBaseGridSkin(true);
    isclosed = isdisabled;
    RefreshObjectStatus();
    CLARIFIED(*this);
    ShowPurifyEffect();
    AfterHealed();
    Land().RaiseQuest(QuestType::HEAL);
    Land().RaiseQuest(QuestType::HEAL_BY_MERGE);
}

void CampCell::AfterHealed() {
    MarkLandChanged();
    if (campobject == nullptr) return;
    // The arrow shows only in the stretch between the unlocking of area 1 and of area 2.
    if (campobject->GetChainType() == ObjectChainType::BonePile && Land().IsAreaUnlocked(1) &&
        !Land().IsAreaUnlocked(2)) {
        campobject->ShowArrowGuid();
    }
    campobject->CheckTutorialGuide();
}

// The mission island check waits until the effect has ended. A second call restarts the wait, so
// the two calls lead to one check.
void CampCell::ShowPurifyEffect() {
    MarkLandChanged();
    purifyEffectShowing = true;
    purifyTween_.Kill();
    purifyTween_ = engine::DOVirtual::DelayedCall(PURIFY_EFFECT_SECONDS, [this] {
        MarkLandChanged();
        purifyEffectShowing = false;
        if (camp != nullptr) Land().CheckMissionIslandComplete(*camp);
    });
}

void CampCell::UnlockBySkill() {
    MarkLandChanged();
    isdisabled = false;
    RefreshObjectStatus();
    if (cloudName == "Cloud") cloudName.clear();
    UNLOCKED(*this);
}

void CampCell::ReleaseVisuals() {
    MarkLandChanged();
    _twStatusShowing.Kill();
    _twCompleteDeadStatusShowing.Kill();
    hasStatusGauge = false;
    statusShowing = false;
    _bHealing = false;
    hasCompleteDeadStatus = false;
    completeDeadStatusShowing = false;
    cloudName.clear();
    // Drops any heal gauge still playing, whose completion would otherwise act on a cell that has
    // been cleared.
    ++healSerial_;
    SetHide();
}

// Closes and hides the cell, waits for the delay, then shows it at SLIDE_DEPTH and slides it up to
// 0.
void CampCell::RaiseToTop(float delay) {
    MarkLandChanged();
    isclosed = true;
    SetHide();
    // The island shows its objects once its last cell is up.
    if (campobject != nullptr) campobject->Hide();
    moveTween_.Kill();
    slideTween_.Kill();
    tileDrop = SLIDE_DEPTH;
    moveTween_ = engine::DOVirtual::DelayedCall(delay, [this] {
        SetStatus();
        Slide(SLIDE_DEPTH, 0);
        // Reuses the handle of the tween now firing, so killing moveTween_ cancels whichever phase
        // is pending.
        moveTween_ =
            engine::DOVirtual::DelayedCall(RISE_SECONDS + RISE_COMPLETE_EXTRA, [this] { RaiseComplete(); });
    });
}

void CampCell::RaiseComplete() {
    MarkLandChanged();
    moveTween_.Kill();
    // Stops the slide and sets the rest position outright, so the tile ends at exactly 0 even if
    // the last slide step has not run.
    slideTween_.Kill();
    tileDrop = 0;
    SetStatus();
    isclosed = isRequiredHeal || isdisabled;
}

// The cell closes at once but stays visible until the delay is over.
void CampCell::DropToBottom(float delay) {
    MarkLandChanged();
    isclosed = true;
    moveTween_.Kill();
    moveTween_ = engine::DOVirtual::DelayedCall(delay, [this] {
        DropStarted();
        // Starts from the current depth, so a cell caught partway through its rise sinks from
        // there instead of jumping.
        Slide(tileDrop, SLIDE_DEPTH);
        moveTween_ = engine::DOVirtual::DelayedCall(RISE_SECONDS, [this] {
            SetHide();
            // Hidden, the tiles go back under the cell for whatever the land shows there next.
            MarkLandChanged();
            slideTween_.Kill();
            tileDrop = 0;
        });
    });
}

void CampCell::Slide(float from, float to) {
    MarkLandChanged();
    slideTween_.Kill();
    // Set before the tween's first step, so the tile is not drawn at its old depth in between.
    tileDrop = from;
    slideTween_ = engine::DOVirtual::Float(from, to, RISE_SECONDS, [this](float v) {
        MarkLandChanged();
        tileDrop = v;
    });
}

void CampCell::DropStarted() {
    MarkLandChanged();
    // The covering object sinks out of sight; it is terminated with the island (rewards have left already).
    if (campobject != nullptr) campobject->Hide();
}
