/*
 * Reuses scene components of one type, holding them through references that can outlive the
 * objects they point to. Get takes the first available reference that is still live, or builds an
 * object, and lists it as in use; Release moves it back. Neither switches the object on or off, so
 * showing and hiding it is up to the caller. Clear and Remove only forget entries, while
 * DestroyAll destroys the objects.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "framework/VornalisSingleton.h"

// A pool of scene components of type T: `ObjectPoolSceneObject<T>::Instance().Get()`.
template <typename T>
class ObjectPoolSceneObject : public Vornalis::Singleton<ObjectPoolSceneObject<T>> {
  public:
    using Item = engine::Ref<T>;

    // The first live available item, or a new object with a T on it.
    T* Get() { return Get(std::string()); }

    // As Get, a new item built from the named template (its T is taken from the tree).
    T* Get(const std::string& templateName) {
        T* item = nullptr;
        // References whose object is gone are dropped on the way. With a dead entry followed by a
        // live A, the first pass discards the dead one and the second returns A. The template name
        // plays no part in this choice.
        while (!item && !_available.empty()) {
            item = _available.front().Get();
            _available.erase(_available.begin());
        }
        if (!item) item = Make(templateName);
        if (item) _inUse.push_back(Item(item));
        return item;
    }

    void Release(T* item_) {
        if (!item_) return;
        std::lock_guard<std::mutex> lock(_lock);
        Item ref(item_);
        if (std::find(_available.begin(), _available.end(), ref) != _available.end()) return;
        _available.push_back(ref);
        auto it = std::find(_inUse.begin(), _inUse.end(), ref);
        if (it != _inUse.end()) _inUse.erase(it);
    }

    void ReleaseAll() {
        size_t n = _inUse.size();
        for (size_t i = 0; i < n && !_inUse.empty(); ++i) {
            // A dead entry is erased here because Release returns at once on null, which would
            // leave it at the front and use up the remaining passes.
            T* item = _inUse.front().Get();
            if (item) {
                Release(item);
            } else {
                _inUse.erase(_inUse.begin());
            }
        }
        _inUse.clear();
    }

    void Clear() {
        _inUse.clear();
        _available.clear();
    }

    void Remove(T* item_) {
        Item ref(item_);
        if (auto it = std::find(_available.begin(), _available.end(), ref); it != _available.end()) {
            _available.erase(it);
        } else if (auto used = std::find(_inUse.begin(), _inUse.end(), ref); used != _inUse.end()) {
            _inUse.erase(used);
        }
    }

    // Destroys the object of every item still alive; the lists keep their entries.
    void DestroyAll() {
        for (const Item& item : _inUse)
            if (T* live = item.Get()) engine::Object::Destroy(live->gameObject());
        for (const Item& item : _available)
            if (T* live = item.Get()) engine::Object::Destroy(live->gameObject());
    }

    const std::vector<Item>& available() const { return _available; }
    const std::vector<Item>& use() const { return _inUse; }

  private:
    friend class Vornalis::Singleton<ObjectPoolSceneObject<T>>;
    ObjectPoolSceneObject() = default;

    // Returns null when no object could be made, and Get then lists nothing. A template without a
    // T in its tree gets one on its root object.
    static T* Make(const std::string& templateName) {
        if (templateName.empty()) {
            engine::GameObject* go = engine::GameObject::Create("New Game Object");
            return go ? go->AddComponent<T>() : nullptr;
        }
        engine::GameObject* go = engine::Templates::Instantiate(templateName);
        if (!go) return nullptr;
        T* item = go->GetComponentInChildren<T>(true);
        if (!item) item = go->AddComponent<T>();
        return item;
    }

    std::vector<Item> _available;
    std::vector<Item> _inUse;
    std::mutex _lock;
};
