#pragma once

// The season of the board.
enum class E_WEATHER : int { INTRO = 0, SUMMER = 1, WINTER = 2 };
