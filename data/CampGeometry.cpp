/*
 * Converts between grid cells and world points on the slanted board. Cell to world is a linear map
 * along two axes; world to cell adds an offset, applies the inverse matrix and floors. The
 * nearest-cell form clamps that result to the current board size.
 */
#include "data/CampGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/CampEngineConfig.h"

namespace {

// Floor into the int range; far-off or non-finite points stay far off instead of overflowing.
int FloorToInt(float v) {
    // NaN fails both range tests below, and casting it to int would be undefined.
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
    return {wx, wy, wy};
}

Vector2Int CampGeometry::WorldPositionToCellPosition(engine::Vector3 world) {
    // The offset moves a cell's own position off its edge: cell (0, 0) lies at world (0, 0),
    // becomes about (0.29, 0.05) in cell units and floors back to (0, 0).
    float px = world.x + _offset.x;
    float py = world.y + _offset.y;
    float cx = _AMatrixInverse.m00 * px + _AMatrixInverse.m01 * py;
    float cy = _AMatrixInverse.m10 * px + _AMatrixInverse.m11 * py;
    return {FloorToInt(cx), FloorToInt(cy)};
}

Vector2Int CampGeometry::WorldPositionToNearestCellPosition(engine::Vector3 world) {
    Vector2Int raw = WorldPositionToCellPosition(world);
    int maxX = std::max(0, CampEngineConfig::WIDTH - 1);
    int maxY = std::max(0, CampEngineConfig::HEIGHT - 1);
    return {std::clamp(raw.x, 0, maxX), std::clamp(raw.y, 0, maxY)};
}

engine::Rect CampGeometry::WorldBounds(int width, int height, float margin) {
    // A width of 10 ends at cell 9; zero or less is treated as one cell.
    int lastX = std::max(0, width - 1), lastY = std::max(0, height - 1);
    const engine::Vector3 corners[] = {
        CellPositionToWorldPosition(0, 0), CellPositionToWorldPosition(lastX, 0),
        CellPositionToWorldPosition(0, lastY), CellPositionToWorldPosition(lastX, lastY)};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const engine::Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}
