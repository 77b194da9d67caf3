/*
 * Fills one area with cells from table rows and keeps the state of its two markers on the board: a
 * ready button when the area can be unlocked, and a condition marker with the progress so far.
 * Showing the button takes the condition down. A position is worked out when its marker goes from
 * hidden to shown, not on repeated calls. Pressing the button asks the land service, records the
 * unlock, starts it on the board and then sends the reports.
 */
#include "board/AreaData.h"

#include <set>
#include <utility>

#include "analytics/BoardReports.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CampStartView.h"
#include "board/LandService.h"
#include "board/engine/CampEngine.h"
#include "data/tables/RawRows.h"

namespace {

// The list must not be empty, since front() is read at once; both showing methods return early on
// an empty one. A first cell missing from the board gives the zero vector.
engine::Vector3 FirstCellPosition(const Camp& board, const std::vector<CellData>& cells) {
    const CampCell* cell = board.GetCell(cells.front().coodinate);
    return cell != nullptr ? cell->displayPos : engine::Vector3{};
}

// The lock button stands on a cell of the area the start view shows clear of the HUD's bars, preferring cells
// inside the area, whose button covers no open cell that takes taps, and then the cell nearest the view's
// middle.
engine::Vector3 ReadyButtonPosition(const Camp& board, const std::vector<CellData>& cells) {
    constexpr float kMargin = 0.3f;
    const float cx = CampEngine::CAMERA_START_X;
    const float cy = CampEngine::CAMERA_START_Y;
    std::set<std::pair<int, int>> area;
    for (const CellData& data : cells)
        area.insert({data.coodinate.x, data.coodinate.y});
    auto inside = [&area](Vector2Int c) {
        return area.count({c.x + 1, c.y}) && area.count({c.x - 1, c.y}) && area.count({c.x, c.y + 1}) &&
               area.count({c.x, c.y - 1});
    };
    const CampCell* best = nullptr;
    int bestRank = 0;
    float bestDistance = 0;
    for (const CellData& data : cells) {
        const CampCell* cell = board.GetCell(data.coodinate);
        if (cell == nullptr) continue;
        const engine::Vector3 p = cell->displayPos;
        const bool clear = CampStartView::IsClear(p, kMargin);
        // Clear weighs 2 and inside 1, so a clear edge cell (2) beats an interior cell that is not
        // clear (1), and distance decides between equal ranks.
        const int rank = (clear ? 2 : 0) + (inside(data.coodinate) ? 1 : 0);
        const float distance = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
        if (best == nullptr || rank > bestRank || (rank == bestRank && distance < bestDistance)) {
            best = cell;
            bestRank = rank;
            bestDistance = distance;
        }
    }
    return best != nullptr ? best->displayPos : FirstCellPosition(board, cells);
}

}  // namespace

void AreaData::AddCell(const Raw_LandData& row) {
    CellData cell;
    cell.coodinate = Vector2Int(row.coordX, row.coordY);
    cell.energy = row.unlockEnergy;
    cell.objectID = row.objectID;
    cell.fixedQuestID = row.fixedQuestID;
    cell.fixedChestContentsID = row.fixedChestContentsID;
    cell.islocked = false;
    listCells.push_back(cell);
}

void AreaData::ShowReady(Camp& board) {
    // The board is kept before the empty check, so OnReadyButton can still start the unlock of an
    // area without cells.
    _camp = &board;
    if (listCells.empty()) return;
    if (!readyShown) {
        readyShown = true;
        readyPosition = ReadyButtonPosition(board, listCells);
    }
    conditionShown = false;
}

void AreaData::OnReadyButton() {
    readyShown = false;
    BoardServices& services = BoardServices::Current();
    LandService& land = services.Land();
    // An area already unlocked, or power that has dropped since the button appeared, ends the
    // press with nothing recorded or reported.
    if (land.IsAreaUnlocked(id)) return;
    if (!land.HasPowerFor(unlockrequirement)) return;
    land.RecordAreaUnlocked(id);
    if (_camp != nullptr) _camp->UnlockArea(id);
    services.Reports().KeyBehaviour(FtueKeyBehaviorAppEvent::UNLOCK_NEW_AREA);
    services.Reports().AreaUnlocked(id);
}

void AreaData::ShowCondition(Camp& board, int current) {
    if (listCells.empty()) return;
    if (!conditionShown) {
        conditionShown = true;
        conditionPosition = FirstCellPosition(board, listCells);
    }
    conditionCurrent = current;
}

void AreaData::Clear() {
    readyShown = false;
    conditionShown = false;
}
