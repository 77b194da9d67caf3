#pragma once

#include <vector>

#include "data/specs/CellData.h"
#include "engine/core/Math.h"

class AreaBoard;
struct Raw_LandData;

// One area of the land layout: its number, the creature power that unlocks it and its cells.
class AreaData {
  public:
    AreaData() = default;
    explicit AreaData(int id_) : id(id_) {}
    virtual ~AreaData() = default;

    int id = 0;
    int unlockrequirement = 0;
    std::vector<CellData> listCells;

    // The tap-to-unlock button and the unlock gauge, in place of their pooled items.
    AreaBoard* _camp = nullptr;
    bool readyShown = false;
    engine::Vector3 readyPosition;
    bool conditionShown = false;
    int conditionCurrent = 0;
    engine::Vector3 conditionPosition;

    void AddCell(const Raw_LandData& row);
    int GetOpenConditionCount() const { return unlockrequirement; }

    // The button where the board puts it; the gauge goes.
    void ShowReady(AreaBoard& board);
    // Hands the tap to the board the button was shown on.
    void OnReadyButton();
    // The gauge where the board puts it, set to (current, requirement).
    void ShowCondition(AreaBoard& board, int current);
    void HideReady() { readyShown = false; }
    void HideCondition() { conditionShown = false; }
    void Clear();
};

// A premium area (numbers 10001..10003); the board shows nothing for them.
class PremiumAreaData : public AreaData {
  public:
    using AreaData::AreaData;
};
