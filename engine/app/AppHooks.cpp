/*
 * Keeps the game's callbacks in one process-wide holder, so the app can call the game without
 * depending on it.
 */
#include "engine/app/AppHooks.h"

namespace engine {

namespace {
struct Hooks {
    AppHooks::GameStart start;
    AppHooks::CellLocator cells;
};
Hooks& hooks() {
    // Built on first use, so registration works even during static initialisation.
    static Hooks h;
    return h;
}
}  // namespace

void AppHooks::SetGameStart(GameStart start) {
    hooks().start = std::move(start);
}
bool AppHooks::TryGetGameStart(GameStart& out) {
    out = hooks().start;
    return static_cast<bool>(out);
}

void AppHooks::SetCellLocator(CellLocator locator) {
    hooks().cells = std::move(locator);
}
bool AppHooks::TryGetCellCentre(int cellX, int cellY, float& x, float& y) {
    // Calling an empty std::function would throw, so an unset locator gives false.
    return hooks().cells && hooks().cells(cellX, cellY, x, y);
}

void AppHooks::Clear() {
    hooks() = Hooks{};
}

}  // namespace engine
