#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;
struct AsyncOperation;

enum class LoadSceneMode { Single, Additive };

// The scenes of the current World. Scenes are built by registered builders (our scene files). The scene
// named "DontDestroyOnLoad" holds objects that survive loads; it is never unloaded and not counted.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    // Builders are process-wide; registering a name again replaces its builder.
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    // Loads at once. Single unloads every other scene first and makes the new one active. Unknown names log
    // and give none.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads during the next frame. An unknown name logs and gives an operation that is done and failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads during the next frame: the scene's objects are destroyed. Unknown or not loaded: logs, done.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    // A loaded scene by name, or none.
    static Scene* GetSceneByName(std::string_view name);
    static bool TryGetScene(std::string_view name, Scene*& out);
    // Loaded scenes in load order (without "DontDestroyOnLoad").
    static std::vector<Scene*> GetLoadedScenes();
    static int sceneCount();
    static Scene* dontDestroyOnLoadScene();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();
    // (previous active, new active)
    static Event<Scene*, Scene*>& activeSceneChanged();
};

}  // namespace engine
