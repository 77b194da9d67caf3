#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

// A node of a scene: a name, a tag, a layer, an active flag, a transform and components. A scene owns its
// root objects; an object owns its children and its components.
class GameObject : public Object {
  public:
    ~GameObject() override;

    // Creates an object under parent (in parent's scene), or as a root of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    // First active object with this name anywhere in the loaded scenes (then "DontDestroyOnLoad"), or none.
    // A path "a/b/c" starts at a root named a and walks children by name.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);

    // Every live object of the loaded scenes (then "DontDestroyOnLoad"), depth first; fn returns false to
    // stop. Inactive objects are visited only with includeInactive.
    static void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn);

    // Raised whenever objects or components are added, activated, enabled, disabled, destroyed, reparented,
    // reordered among siblings or moved between scenes: a list built from the scene trees stays right while
    // this is unchanged.
    static uint64_t StructureVersion();

    // The first component of type T on an active object of the loaded scenes, or none.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject(includeInactive, [&found](GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&out](GameObject& go) {
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // A child by name, or a path "a/b/c" of names below this object; inactive children count.
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        static_assert(!std::is_same_v<T, Transform>, "every object has its transform already");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&found](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&out](const GameObject& go) {
            for (auto& c : go.components_)
                if (!c->IsDestroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }

    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent_)
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

  protected:
    void DestroyRequested(bool immediate) override;

  private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend struct GameObjectAccess;
    friend struct TransformAccess;
    friend struct WorldAccess;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class F>
    bool VisitTree(bool includeInactive, F&& fn) const {
        if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return true;
        if (!fn(*this)) return false;
        for (auto& child : children_)
            if (!child->VisitTree(includeInactive, fn)) return false;
        return true;
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return GameObject::FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
