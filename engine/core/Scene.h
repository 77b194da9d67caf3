#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects, which it owns.
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // False once unloading started.
    bool isLoaded() const { return loaded_; }
    int rootCount() const;
    // Live root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    // A new root object of this scene.
    GameObject* CreateRoot(std::string name);
    // A live root object by name, or none.
    GameObject* FindRoot(const std::string& name) const;

  private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    friend class SceneManager;
    friend struct SceneAccess;
    friend struct GameObjectAccess;
    friend struct TransformAccess;
    friend struct WorldAccess;

    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
