/*
 * Collects an area's cells from land rows and keeps whether its button and gauge are shown and
 * where. The board supplies the positions and receives the tap, through the unowned pointer that
 * ShowReady stores.
 */
#include "data/specs/AreaData.h"

#include "data/specs/AreaBoard.h"
#include "data/tables/RawRows.h"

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

void AreaData::ShowReady(AreaBoard& board) {
    _camp = &board;
    if (listCells.empty()) return;
    // The position is asked for only when the button appears; repeated calls keep it.
    if (!readyShown) {
        readyShown = true;
        readyPosition = board.AreaReadyButtonPosition(listCells);
    }
    conditionShown = false;
}

void AreaData::OnReadyButton() {
    // Lowered before the call, so a board that shows the button again from its handler is not
    // undone.
    readyShown = false;
    if (_camp != nullptr) _camp->OnAreaReadyButton(*this);
}

void AreaData::ShowCondition(AreaBoard& board, int current) {
    if (listCells.empty()) return;
    if (!conditionShown) {
        conditionShown = true;
        conditionPosition = board.AreaGaugePosition(listCells);
    }
    conditionCurrent = current;
}

void AreaData::Clear() {
    readyShown = false;
    conditionShown = false;
}
