#pragma once

#include <functional>
#include <string>

namespace engine {

struct AppOptions;

// Where the game plugs into the app: the scenes it opens first and the board's cell-to-pixel mapping (for
// tap-cell and drag-cell in input scripts).
class AppHooks {
  public:
    using GameStart = std::function<void(const AppOptions&)>;
    // Window pixels (origin top-left) of a cell's centre; false when the cell or the board is missing.
    using CellLocator = std::function<bool(int cellX, int cellY, float& x, float& y)>;

    static void SetGameStart(GameStart start);
    static bool TryGetGameStart(GameStart& out);

    static void SetCellLocator(CellLocator locator);
    static bool TryGetCellCentre(int cellX, int cellY, float& x, float& y);

    static void Clear();
};

}  // namespace engine
