#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a layer of an animator plays now. `normalizedTime` counts cycles played: past 1 once the state has
// played through, and it keeps growing (also for states that do not loop).
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    float normalizedTime = 0.0f;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
