#pragma once

#include <memory>

#include "data/specs/CampSpecData.h"

class RawDataContainer;

// Start-up data of the board: the land layout.
class SpecData {
  public:
    std::unique_ptr<CampSpecData> campdata = std::make_unique<CampSpecData>();

    // A fresh land layout from the design data.
    void ParseData(const RawDataContainer& raw);
};
