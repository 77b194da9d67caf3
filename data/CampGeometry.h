#pragma once

#include "data/Vector2Int.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

// The slanted grid of the board: grid cell <-> world position. The working axes are fixed at compile time,
// so every conversion agrees however early it runs.
class CampGeometry {
  public:
    static constexpr engine::Vector2 _vecX_{0.675f, 0.2644628f};
    static constexpr engine::Vector2 _vecY_{-0.325f, 0.74380165f};
    static constexpr float _tilesizeratio = 1.983471f;
    static constexpr engine::Vector2 _offset{0.18f, 0.056f};

    static constexpr engine::Vector2 vecX{_vecX_.x, _vecX_.y / _tilesizeratio};
    static constexpr engine::Vector2 vecY{_vecY_.x, _vecY_.y / _tilesizeratio};

    // Inverse of the matrix whose columns are vecX and vecY (row-major 2x2).
    struct Matrix2 {
        float m00, m01, m10, m11;
    };
    static constexpr float Determinant = vecX.x * vecY.y - vecY.x * vecX.y;
    static constexpr Matrix2 _AMatrixInverse{vecY.y / Determinant, -vecY.x / Determinant,
                                             -vecX.y / Determinant, vecX.x / Determinant};

    // z equals y (depth follows the row on screen).
    static engine::Vector3 CellPositionToWorldPosition(int x, int y);
    static engine::Vector3 CellPositionToWorldPosition(Vector2Int cell) {
        return CellPositionToWorldPosition(cell.x, cell.y);
    }
    // The raw cell under a world point; it may lie outside the board. z is ignored.
    static Vector2Int WorldPositionToCellPosition(engine::Vector3 world);
    // The raw cell clamped into the board.
    static Vector2Int WorldPositionToNearestCellPosition(engine::Vector3 world);
    // The world rectangle over the cell positions of a width x height board, grown by margin on each side.
    static engine::Rect WorldBounds(int width, int height, float margin);
};
