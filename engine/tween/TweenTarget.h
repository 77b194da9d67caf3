#pragma once

#include <functional>

namespace engine {

// What a tween is bound to: `key` identifies it for kills by target, `alive` says whether it may still be
// written. A tween whose target is no longer alive is killed before it writes again.
struct TweenTarget {
    const void* key = nullptr;
    std::function<bool()> alive;

    bool IsAlive() const { return !alive || alive(); }
};

}  // namespace engine
