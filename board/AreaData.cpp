#include "board/AreaData.h"

#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CampLandHooks.h"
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
    CampLandHooks& hooks = CampLandHooks::Instance();
    if (hooks.isAreaUnlocked && hooks.isAreaUnlocked(id)) return;
    if (hooks.currentPower && hooks.currentPower() < unlockrequirment) return;
    if (hooks.recordAreaUnlocked) hooks.recordAreaUnlocked(id);
    if (_camp != nullptr) _camp->UnlockArea(id);
    if (hooks.reportKeyBehaviour) hooks.reportKeyBehaviour(FtueKeyBehaviorAppEvent::UNLOCK_NEW_AREA);
    if (hooks.areaUnlockEvent) hooks.areaUnlockEvent(id);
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
