#pragma once

// An integer cell pair of the board.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;
};
