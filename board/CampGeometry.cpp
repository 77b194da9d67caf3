/*
 * Converts between board cells and world points through a linear basis and its inverse, flooring
 * each axis so that a point maps to one whole cell.
 */
#include "board/CampGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/CampEngineConfig.h"

namespace {

// Floor into the int range; far-off or non-finite points stay far off instead of overflowing.
int FloorToInt(float v) {
    // NaN fails every comparison, so it would pass both range checks below and reach the cast.
    if (std::isnan(v)) return INT_MIN;
    double f = std::floor(static_cast<double>(v));
    if (f <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (f >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(f);
}

}  // namespace

engine::Vector3 CampGeometry::CellPositionToWorldPosition(int x, int y) {
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    float wx = fx * vecX.x + fy * vecY.x;
    float wy = fx * vecX.y + fy * vecY.y;
    // The height is repeated as z, so depth follows a cell's world y.
    return {wx, wy, wy};
}

Vector2Int CampGeometry::WorldPositionToCellPosition(engine::Vector3 world) {
    float px = world.x + _offset.x;
    float py = world.y + _offset.y;
    float cx = _AMatrixInverse.m00 * px + _AMatrixInverse.m01 * py;
    float cy = _AMatrixInverse.m10 * px + _AMatrixInverse.m11 * py;
    return {FloorToInt(cx), FloorToInt(cy)};
}

Vector2Int CampGeometry::WorldPositionToNearestCellPosition(engine::Vector3 world) {
    Vector2Int raw = WorldPositionToCellPosition(world);
    // The floor of 0 keeps std::clamp's upper bound from dropping below its lower one.
    int maxX = std::max(0, CampEngineConfig::WIDTH - 1);
    int maxY = std::max(0, CampEngineConfig::HEIGHT - 1);
    return {std::clamp(raw.x, 0, maxX), std::clamp(raw.y, 0, maxY)};
}
