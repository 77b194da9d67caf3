#pragma once

#include "engine/core/Ref.h"

class CampEngine;

// One hold on the board's counted suspension: taken at most once, given back at most once, to the board it
// was taken from.
class BoardSuspendHold {
  public:
    BoardSuspendHold() = default;
    BoardSuspendHold(const BoardSuspendHold&) = delete;
    BoardSuspendHold& operator=(const BoardSuspendHold&) = delete;
    ~BoardSuspendHold() { Release(); }

    void Take(CampEngine* board);
    void Release();
    bool IsHeld() const { return _held; }

  private:
    engine::Ref<CampEngine> _board;
    bool _held = false;
};
