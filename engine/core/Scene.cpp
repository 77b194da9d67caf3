/*
 * Keeps a scene's root objects and reads them through one filter: roots being destroyed may still
 * sit in roots_, but counts, lists and lookups pass over them.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

int Scene::rootCount() const {
    int n = 0;
    for (auto& root : roots_)
        if (!root->IsDestroying()) ++n;
    return n;
}

// Fills a vector of its own, so a caller can destroy or move roots while looping over the result.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& root : roots_)
        if (!root->IsDestroying()) out.push_back(root.get());
    return out;
}

GameObject* Scene::CreateRoot(std::string name) {
    if (!loaded_) {
        Log::Error("Scene '" + name_ + "': cannot create '" + name + "' in an unloaded scene");
        return nullptr;
    }
    return GameObjectAccess::New(std::move(name), this, nullptr);
}

// With equal names, the first in root order wins.
GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& root : roots_)
        if (!root->IsDestroying() && root->name() == name) return root.get();
    return nullptr;
}

void SceneAccess::MarkUnloaded(Scene& scene) {
    scene.loaded_ = false;
}

}  // namespace engine
