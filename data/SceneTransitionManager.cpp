/*
 * Moves the game from one loaded scene to another by sending messages to the object that holds
 * each scene's script. ChangeScene records the target; SwitchActiveScene checks it, ends the old
 * scene and makes the new one current; ChangeSceneInstantly then sends StandbyScene and StartScene
 * and signals completion. The target fields hold a request only until the switch is made or
 * refused, while the current fields describe the scene last switched to.
 */
#include "data/SceneTransitionManager.h"

#include <any>
#include <vector>

#include "data/SceneParameterBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

SceneTransitionManager::SceneTransitionManager() = default;
SceneTransitionManager::~SceneTransitionManager() = default;

// Each name has to equal both the scene's name and the TypeName of its script, because
// FindSceneScript compares the two. E_NONE ends in the default case.
std::string SceneTransitionManager::GetName(SceneType type) {
    switch (type) {
        case SceneType::E_LOADER:
            return "Loader";
        case SceneType::E_LOBBY:
            return "Lobby";
        case SceneType::E_INGAME:
            return "Game";
        default:
            return "??";
    }
}

engine::Component* SceneTransitionManager::FindSceneScript(engine::Scene* scene) {
    if (!scene) return nullptr;
    std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
    if (roots.empty()) return nullptr;
    // Only the first root is searched, so the scene script has to sit on it; a script on a later
    // root is not found.
    engine::GameObject* first = roots.front();
    for (int i = 0; i < first->componentCount(); ++i) {
        engine::Component* c = first->GetComponentAt(i);
        if (c && !c->IsDestroyed() && c->TypeName() == scene->name()) return c;
    }
    return nullptr;
}

bool SceneTransitionManager::ChangeScene(SceneType target, std::shared_ptr<SceneParameterBase> param,
                                         bool transitionscreen, bool destroyscene) {
    targetSceneType = target;
    // A null param becomes a plain SceneParameterBase, so StandbyScene has an object to work with.
    targetSceneParam = param ? std::move(param) : std::make_shared<SceneParameterBase>();
    if (transitionscreen)
        engine::Log::Warning("[SceneTransitionManager] no loading screen; changing to " + GetName(target) +
                             " at once");
    return ChangeSceneInstantly();
}

bool SceneTransitionManager::ChangeSceneInstantly() {
    if (!SwitchActiveScene()) return false;
    engine::Component* script = currentSceneScript.Get();
    engine::GameObject* holder = script ? script->gameObject() : nullptr;
    std::any arg = currentSceneParam;
    // The scene gets its parameters before StartScene runs. By now the old scene has ended and the
    // new root is active.
    engine::SendMessage(holder, "StandbyScene", arg);
    engine::SendMessage(holder, "StartScene");
    SignalSceneChangeComplete();
    return true;
}

bool SceneTransitionManager::SwitchActiveScene() {
    std::string name = GetName(targetSceneType);
    engine::Scene* scene = engine::SceneManager::GetSceneByName(name);
    engine::Component* script = FindSceneScript(scene);
    // Tested before the old scene is touched, so a refused change leaves that scene running and
    // only drops the request.
    if (!scene || !scene->isLoaded() || !script) {
        engine::Log::Error("[SceneTransitionManager] cannot change to the scene \"" + name + "\": " +
                           (!scene || !scene->isLoaded() ? "it is not loaded" : "it has no root component"));
        targetSceneType = SceneType::E_NONE;
        targetSceneParam.reset();
        return false;
    }

    // The first change has no old scene to end. If the old script is gone, no EndScene is sent,
    // but previousSceneType still moves on.
    if (currentSceneType != SceneType::E_NONE) {
        if (engine::Component* old = currentSceneScript.Get()) {
            engine::GameObject* oldHolder = old->gameObject();
            engine::SendMessage(oldHolder, "EndScene");
            oldHolder->SetActive(false);
        }
        currentSceneScript.Reset();
        previousSceneType = currentSceneType;
        currentSceneType = SceneType::E_NONE;
    }

    currentSceneType = targetSceneType;
    currentSceneName = name;
    currentSceneScript = engine::Ref<engine::Component>(script);
    currentSceneParam = targetSceneParam;

    engine::SceneManager::SetActiveScene(scene);
    // Shown only after the current fields are set, so code that runs on activation already sees
    // the new scene as current.
    script->gameObject()->SetActive(true);

    targetSceneType = SceneType::E_NONE;
    targetSceneParam.reset();
    return true;
}

engine::GameObject* SceneTransitionManager::GetCurrentSceneScriptHolder() const {
    engine::Scene* scene = engine::SceneManager::GetSceneByName(currentSceneName);
    if (!scene || currentSceneType == SceneType::E_NONE) return nullptr;
    std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
    return roots.empty() ? nullptr : roots.front();
}

void SceneTransitionManager::SignalSceneChangeComplete() {
    if (!SCENE_CHANGE_COMPLETE.empty()) SCENE_CHANGE_COMPLETE();
}
