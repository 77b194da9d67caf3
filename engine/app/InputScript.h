#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ScriptCommandKind {
    Down,
    Move,
    Up,
    Tap,
    TapUi,
    TapCell,
    DragCell,
    Key,
    Pause,
    Resume,
    Answer,
    Screenshot
};

// One line of an input script: `<frames> <command> [args]`.
struct ScriptCommand {
    int line = 0;
    int delay = 0;  // frames after the previous command finished
    ScriptCommandKind kind = ScriptCommandKind::Down;
    float x = 0, y = 0;
    int cellX = 0, cellY = 0, cellX2 = 0, cellY2 = 0;
    int frames = 0;    // drag-cell duration
    std::string text;  // UI name, key name, screenshot file
    bool ok = true;    // answer
};

class InputScript {
  public:
    // Stops at the first bad line; the message names its number and says what is wrong.
    static bool Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
    static bool Load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);
};

}  // namespace engine
