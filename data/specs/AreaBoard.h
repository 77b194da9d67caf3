#pragma once

#include <vector>

#include "data/specs/CellData.h"
#include "engine/core/Math.h"

class AreaData;

// What an area of the land layout asks of the board that shows its tap-to-unlock button and its gauge.
class AreaBoard {
  public:
    virtual ~AreaBoard() = default;

    // Where the button of an area with these cells stands.
    virtual engine::Vector3 AreaReadyButtonPosition(const std::vector<CellData>& cells) const = 0;
    // Where the gauge of an area with these cells stands.
    virtual engine::Vector3 AreaGaugePosition(const std::vector<CellData>& cells) const = 0;
    // The button of the area was tapped.
    virtual void OnAreaReadyButton(const AreaData& area) = 0;
};
