#include "board/AreaData.h"

#include "analytics/BoardReports.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/LandService.h"
#include "data/RawRows.h"

namespace {

engine::Vector3 FirstCellPosition(const Camp& board, const std::vector<CellData>& cells) {
    const CampCell* cell = board.GetCell(cells.front().coodinate);
    return cell != nullptr ? cell->displayPos : engine::Vector3{};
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
    _camp = &board;
    if (listCells.empty()) return;
    if (!readyShown) {
        readyShown = true;
        readyPosition = FirstCellPosition(board, listCells);
    }
    conditionShown = false;
}

void AreaData::OnReadyButton() {
    readyShown = false;
    BoardServices& services = BoardServices::Current();
    LandService& land = services.Land();
    if (land.IsAreaUnlocked(id)) return;
    if (!land.HasPowerFor(unlockrequirment)) return;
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
