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
    Wheel,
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
    float steps = 0;  // wheel
    int cellX = 0, cellY = 0, cellX2 = 0, cellY2 = 0;
    int frames = 0;    // drag-cell duration
    std::string text;  // UI name, key name, screenshot file
    bool ok = true;    // answer
};

class InputScript {
  public:
    static constexpr size_t kMaxScriptBytes = 1u << 20;
    static constexpr size_t kMaxLineChars = 4096;
    // A message shows at most this much of a line, unprintable bytes escaped.
    static constexpr size_t kMaxEchoedChars = 80;

    // Stops at the first bad line; the message names its number and says what is wrong.
    static bool Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
    // Refuses a folder and anything larger than kMaxScriptBytes (read no further than that).
    static bool Load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);
};

}  // namespace engine
