#pragma once

#include "framework/LocalStringSource.h"

// The string table of the design tables: a row's Korean text when the player reads Korean and the row
// has it, else its own local text.
class TableStringSource : public LocalStringSource {
  public:
    bool TryGetLocalString(int id, std::string& out) override;
};
