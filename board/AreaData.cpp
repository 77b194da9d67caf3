#include "board/AreaData.h"

#include "data/RawRows.h"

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
