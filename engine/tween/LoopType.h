#pragma once

namespace engine {

enum class LoopType {
    Restart,  // every loop runs from the start values to the end values
    Yoyo,     // every second loop runs backwards
};

}  // namespace engine
