#include "data/Static.h"

#include "board/CampEngineConfig.h"

bool Static::IsInBoundary(int x, int y) {
    return x >= 0 && x < CampEngineConfig::WIDTH && y >= 0 && y < CampEngineConfig::HEIGHT;
}

int Static::PositionToIndex(int x, int y) {
    if (!IsInBoundary(x, y)) return -1;
    return x + y * CampEngineConfig::WIDTH;
}
