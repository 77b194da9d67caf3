#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

// Base of scene components of which one live instance per T is wanted (T derives from this base).
// The first T created registers and runs VornalisAwake; later ones stay unregistered. Destroying any T
// releases the registered one.
template <typename T>
class SingletonForSceneObject : public engine::Component {
  public:
    // The registered instance; when there is none, a new object in the active scene with a T on it.
    static T* Instance() {
        if (T* live = singletonInstance.Get()) return live;
        engine::GameObject* go = engine::GameObject::Create("New Game Object");
        if (!go) {
            engine::Log::Error("SingletonForSceneObject: no scene to make an instance in");
            return nullptr;
        }
        T* made = go->AddComponent<T>();
        // The creation step runs at once on an active object; register here if it could not run yet.
        if (!singletonInstance.Get()) static_cast<SingletonForSceneObject*>(made)->Register();
        return singletonInstance.Get();
    }
    static bool HasInstance() { return static_cast<bool>(singletonInstance); }
    // The registered instance; when there is none, a new one on an object of this name that survives scene
    // loads.
    static T* KeptInstance(const char* objectName) {
        if (T* live = singletonInstance.Get()) return live;
        engine::GameObject* go = engine::GameObject::Create(objectName);
        if (!go) {
            engine::Log::Error(std::string(objectName) + ": no scene to make the instance in");
            return nullptr;
        }
        engine::GameObject::DontDestroyOnLoad(go);
        go->AddComponent<T>();
        return singletonInstance.Get();
    }

    // Tears down the registered instance: Term, then its object is destroyed.
    static void Release() {
        T* live = singletonInstance.Get();
        if (!live) return;
        // Cleared first: destroying the object comes back here through its destroy step.
        singletonInstance.Reset();
        static_cast<SingletonForSceneObject*>(live)->Term();
        engine::Object::Destroy(live->gameObject());
    }

  protected:
    virtual void VornalisAwake() {}
    virtual void Term() {}

    // Subclasses that override these call the base.
    void Awake() override { Register(); }
    void OnDestroy() override { Release(); }

  private:
    void Register() {
        if (singletonInstance.Get()) return;
        singletonInstance = engine::Ref<T>(static_cast<T*>(this));
        VornalisAwake();
    }

    static inline engine::Ref<T> singletonInstance;
};
