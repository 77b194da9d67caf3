#pragma once

#include <functional>

namespace engine {

class Scene;

// Progress of an asynchronous scene load or unload. Loads finish during the next frame (0.9 and waiting
// while allowSceneActivation is false); `completed` runs once when done.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
    // The loaded scene (none for unloads and failed loads).
    Scene* scene = nullptr;
    bool failed = false;
    std::function<void(AsyncOperation&)> completed;
};

}  // namespace engine
