/*
 * Suspends a board once per hold and sets it idle on release, unless the board can no longer be
 * reached.
 */
#include "ui/BoardSuspendHold.h"

#include "board/engine/CampEngine.h"

void BoardSuspendHold::Take(CampEngine* board) {
    if (_held || !board) return;
    board->SetStateSuspend();
    _board = board;
    _held = true;
}

void BoardSuspendHold::Release() {
    if (!_held) return;
    _held = false;
    if (CampEngine* board = _board.Get()) board->SetStateIdle();
    _board = nullptr;
}
