/*
 * Changes the current scene either at once or under a loading screen; SwitchActiveScene does the
 * actual change for both routes. ChangeScene stores the target type and parameter, and the switch
 * consumes them. The covered route is a chain of callbacks: screen opened, scene switched, scene
 * ready or failed, screen closed. Tokens kept in members let each handler remove its own
 * subscription once it has fired. The later steps read currentSceneScript and currentSceneParam,
 * which only a successful switch sets.
 */
#include "scenes/SceneTransitionManager.h"

#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/CoverManager.h"
#include "scenes/SceneParameterBase.h"

SceneTransitionManager::SceneTransitionManager() = default;
SceneTransitionManager::~SceneTransitionManager() = default;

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
    engine::GameObject* first = roots.front();
    // Other components on the root are passed over: in the scene "Lobby" only one whose type name
    // is "Lobby" is accepted.
    for (int i = 0; i < first->componentCount(); ++i) {
        engine::Component* c = first->GetComponentAt(i);
        if (c && !c->IsDestroyed() && c->TypeName() == scene->name()) return c;
    }
    return nullptr;
}

bool SceneTransitionManager::ChangeScene(SceneType target, std::shared_ptr<SceneParameterBase> param,
                                         bool transitionscreen, bool destroyscene) {
    targetSceneType = target;
    targetSceneParam = param ? std::move(param) : std::make_shared<SceneParameterBase>();
    if (transitionscreen) {
        ChangeSceneWithTransitionScreen();
        // True means only that the covered change has been started; the switch can still fail once
        // the screen is open.
        return true;
    }
    return ChangeSceneInstantly();
}

void SceneTransitionManager::OpenSceneLoadingScreen() {
    CoverManager* cover = CoverManager::Instance();
    cover->gameObject()->SetActive(true);
    engine::Ref<SceneTransitionManager> self(this);
    // Subscribed before the screen is told to open, since a completion raised at once would
    // otherwise be missed. The lambda resolves a Ref instead of using this, so it does nothing
    // when the manager is gone.
    openToken_ = cover->OPEN_SCENELOADINGSCREEN_COMPLETE.Add([self] {
        if (SceneTransitionManager* manager = self.Get()) manager->OnSceneLoadingScreenOpenComplete();
    });
    cover->OpenSceneLoadingScreen();
}

void SceneTransitionManager::OnSceneLoadingScreenOpenComplete() {
    // Each covered change adds a handler, so a leftover one would run the switch a second time at
    // the next opening.
    CoverManager::Instance()->OPEN_SCENELOADINGSCREEN_COMPLETE.Remove(openToken_);
    // Kept until the screen has closed, where it decides whether "StartScene" is sent.
    coveredSwitched_ = SwitchActiveScene();
    if (!coveredSwitched_) {
        // Nothing to prepare: the screen goes away again over the scene that stays.
        CloseSceneLoadingScreen();
        return;
    }
    SendStandby();
}

void SceneTransitionManager::SendStandby() {
    // Remembers the very object subscribed to, so the tokens are later removed from the right
    // events even if currentSceneParam has been replaced by then.
    standbyParam_ = currentSceneParam ? currentSceneParam : std::make_shared<SceneParameterBase>();
    engine::Ref<SceneTransitionManager> self(this);
    // Both handlers are attached before the message goes out, because a scene may raise
    // SCENE_READY or SCENE_FAIL from inside its "StandbyScene".
    readyToken_ = standbyParam_->SCENE_READY.Add([self] {
        if (SceneTransitionManager* manager = self.Get()) manager->OnSceneStandbyComplete();
    });
    failToken_ = standbyParam_->SCENE_FAIL.Add([self] {
        if (SceneTransitionManager* manager = self.Get()) manager->OnSceneStandbyFail();
    });
    engine::Component* script = currentSceneScript.Get();
    // std::any is read back by exact type, so the value is always wrapped as a shared_ptr to
    // SceneParameterBase, whatever the derived class of the parameter.
    std::any arg = currentSceneParam;
    engine::SendMessage(script ? script->gameObject() : nullptr, "StandbyScene", arg);
}

void SceneTransitionManager::UnsubscribeStandby() {
    if (!standbyParam_) return;
    standbyParam_->SCENE_READY.Remove(readyToken_);
    standbyParam_->SCENE_FAIL.Remove(failToken_);
    standbyParam_.reset();
}

void SceneTransitionManager::OnSceneStandbyComplete() {
    UnsubscribeStandby();
    CloseSceneLoadingScreen();
}

void SceneTransitionManager::OnSceneStandbyFail() {
    UnsubscribeStandby();
    // The switch that entered the failed scene stored the scene it left in previousSceneType. If a
    // change from E_LOBBY to E_INGAME fails, the target here becomes E_LOBBY, and the lobby then
    // goes through its own standby.
    targetSceneType = previousSceneType;
    targetSceneParam = std::make_shared<SceneParameterBase>();
    if (!SwitchActiveScene()) {
        CloseSceneLoadingScreen();
        return;
    }
    SendStandby();
}

void SceneTransitionManager::CloseSceneLoadingScreen() {
    CoverManager* cover = CoverManager::Instance();
    engine::Ref<SceneTransitionManager> self(this);
    closeToken_ = cover->CLOSE_SCENELOADINGSCREEN_COMPLETE.Add([self] {
        if (SceneTransitionManager* manager = self.Get()) manager->OnSceneLoadingScreenCloseComplete();
    });
    cover->CloseSceneLoadingScreen();
}

void SceneTransitionManager::OnSceneLoadingScreenCloseComplete() {
    CoverManager* cover = CoverManager::Instance();
    cover->CLOSE_SCENELOADINGSCREEN_COMPLETE.Remove(closeToken_);
    if (engine::CanvasGroup* screen = cover->sceneloadingscreen.Get()) screen->gameObject()->SetActive(false);
    // A change that switched nothing leaves the current scene running as it was.
    if (!coveredSwitched_) return;
    // Cleared before the message is sent; clearing it afterwards could wipe the flag set by a new
    // change begun inside "StartScene".
    coveredSwitched_ = false;
    engine::Component* script = currentSceneScript.Get();
    engine::SendMessage(script ? script->gameObject() : nullptr, "StartScene");
    SignalSceneChangeComplete();
}

bool SceneTransitionManager::ChangeSceneInstantly() {
    if (!SwitchActiveScene()) return false;
    engine::Component* script = currentSceneScript.Get();
    engine::GameObject* holder = script ? script->gameObject() : nullptr;
    std::any arg = currentSceneParam;
    engine::SendMessage(holder, "StandbyScene", arg);
    engine::SendMessage(holder, "StartScene");
    SignalSceneChangeComplete();
    return true;
}

// Checks the scene and its root component before altering anything, so a failure costs only the
// pending target and leaves the current scene as it was.
bool SceneTransitionManager::SwitchActiveScene() {
    std::string name = GetName(targetSceneType);
    engine::Scene* scene = engine::SceneManager::GetSceneByName(name);
    engine::Component* script = FindSceneScript(scene);
    if (!scene || !scene->isLoaded() || !script) {
        engine::Log::Error("[SceneTransitionManager] cannot change to the scene \"" + name + "\": " +
                           (!scene || !scene->isLoaded() ? "it is not loaded" : "it has no root component"));
        targetSceneType = SceneType::E_NONE;
        targetSceneParam.reset();
        return false;
    }

    if (currentSceneType != SceneType::E_NONE) {
        if (engine::Component* old = currentSceneScript.Get()) {
            engine::GameObject* oldHolder = old->gameObject();
            // Sent while the old root is still active, so the scene can wind up before it is
            // hidden.
            engine::SendMessage(oldHolder, "EndScene");
            oldHolder->SetActive(false);
        }
        currentSceneScript.Reset();
        previousSceneType = currentSceneType;
        currentSceneType = SceneType::E_NONE;
    }

    // The current fields are filled in before the root is activated, so code that runs on
    // activation already sees the new scene as the current one.
    currentSceneType = targetSceneType;
    currentSceneName = name;
    currentSceneScript = engine::Ref<engine::Component>(script);
    currentSceneParam = targetSceneParam;

    engine::SceneManager::SetActiveScene(scene);
    // A root built on SceneBase has hidden itself on creation. It is activated here, ahead of the
    // "StandbyScene" that the callers send after the switch.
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
