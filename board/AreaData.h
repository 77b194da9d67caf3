#pragma once

#include <vector>

#include "board/CellData.h"

struct Raw_LandData;

// One area of the land layout: its number, the creature power that unlocks it and its cells.
class AreaData {
  public:
    AreaData() = default;
    explicit AreaData(int id_) : id(id_) {}
    virtual ~AreaData() = default;

    int id = 0;
    int unlockrequirment = 0;
    std::vector<CellData> listCells;

    void AddCell(const Raw_LandData& row);
    int GetOpenConditionCount() const { return unlockrequirment; }
};

// A premium area (numbers 10001..10003); the board shows nothing for them.
class PremiumAreaData : public AreaData {
  public:
    using AreaData::AreaData;
};
