// Input scripts as the command line hands them to the game.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::vector<engine::ScriptCommand> commands;
    std::string error;
    if (engine::InputScript::Parse(text, commands, error)) {
        for (const engine::ScriptCommand& c : commands)
            if (!std::isfinite(c.x) || !std::isfinite(c.y) || c.delay < 0 || c.frames < 0) __builtin_trap();
    } else if (error.size() > 1024) {
        __builtin_trap();  // a message never echoes a whole hostile line
    }
    return 0;
}
