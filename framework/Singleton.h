/*
 * Gives each component type T one shared instance, found in the loaded scenes or created on
 * demand. Instance checks the quit flag, then the cached reference, then the scenes, and only then
 * makes an object. The engine's destroy and quit callbacks lead to OnDestroyed and OnQuit, which
 * release the cached reference; quitting also blocks Instance until ResetQuitFlag is called.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/TypeName.h"

// Base of scene components that live for the whole run: the first active T of the loaded scenes, or one
// made on first use on an object that survives scene loads. After the quit callback it gives none.
template <typename T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        // Tested before the search so that code running during shutdown cannot create a new
        // object.
        if (applicationIsQuitting) {
            engine::Log::Warning(
                Vornalis::FullTypeName<T>() +
                " [Singleton] is already destroyed. Returning null. Please check HasInstance "
                "first before accessing instance in destructor.");
            return nullptr;
        }
        if (T* live = _instance.Get()) return live;
        if (T* found = FindFirstActive()) {
            _instance = engine::Ref<T>(found);
            return found;
        }
        engine::GameObject* go = engine::GameObject::Create(Vornalis::FullTypeName<T>());
        if (!go) {
            engine::Log::Error(Vornalis::FullTypeName<T>() + " [Singleton] no scene to make the instance in");
            return nullptr;
        }
        T* made = go->AddComponent<T>();
        _instance = engine::Ref<T>(made);
        // Only an instance made here is moved out of its scene; one found by FindFirstActive stays
        // where it was.
        engine::GameObject::DontDestroyOnLoad(go);
        return made;
    }

    static bool HasInstance() { return !IsDestroyed(); }
    // Looks at the cached reference alone, so a T already placed in a scene does not count until
    // Instance has found it.
    static bool IsDestroyed() { return !_instance; }

    // A new run in the same process (tests): forgets the quit.
    static void ResetQuitFlag() { applicationIsQuitting = false; }

  protected:
    virtual void OnDestroyed() {
        // The comparison keeps a surplus T, when destroyed, from clearing the reference to the
        // live one.
        if (_instance.Get() == this || !_instance) _instance.Reset();
        engine::Log::Info(Vornalis::FullTypeName<T>() +
                          " [Singleton] instance destroyed with the destroy event.");
    }
    virtual void OnQuit() {
        _instance.Reset();
        applicationIsQuitting = true;
        engine::Log::Info(Vornalis::FullTypeName<T>() +
                          " [Singleton] instance destroyed with the quit event.");
    }

    void OnDestroy() override { OnDestroyed(); }
    void OnApplicationQuit() override { OnQuit(); }

  private:
    static T* FindFirstActive() {
        std::vector<engine::Scene*> scenes = engine::SceneManager::GetLoadedScenes();
        // Added last, so a T in an ordinary scene is preferred to one in the kept scene.
        if (engine::Scene* kept = engine::SceneManager::dontDestroyOnLoadScene()) scenes.push_back(kept);
        for (engine::Scene* scene : scenes)
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (T* found : root->GetComponentsInChildren<T>(false))
                    if (found->enabled()) return found;
        return nullptr;
    }

    // Both statics exist once per T, so the quit of one type does not block another.
    static inline engine::Ref<T> _instance;
    static inline bool applicationIsQuitting = false;
};
