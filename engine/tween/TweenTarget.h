#pragma once

#include <functional>

namespace engine {

class Object;

// What a tween is bound to: `key` identifies it for kills by target, `alive` says whether it may still be
// written. A tween whose target is no longer alive is killed before it writes again.
struct TweenTarget {
    const void* key = nullptr;
    std::function<bool()> alive;

    bool IsAlive() const { return !alive || alive(); }

    // Bound to a game object or component: alive until it is destroyed.
    static TweenTarget Of(const Object* object);
};

}  // namespace engine
