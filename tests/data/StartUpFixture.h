#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/AppEventUtil.h"
#include "analytics/FtueFunnelAppEvent.h"
#include "content/LoaderScene.h"
#include "content/LobbyScene.h"
#include "data/DataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/MemorySocialSdk.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "scenes/SceneParameterBase.h"
#include "scenes/SceneTransitionManager.h"

// The start-up path in a fresh world: a plain first scene standing in for the shell's, the real "Loader"
// and "Lobby" scenes, an in-memory social SDK and a new analytics process.
class StartUpFixture : public DataFixture {
  protected:
    static constexpr const char* kBoot = "Boot";

    void SetUp() override {
        DataFixture::SetUp();
        engine::TweenManager::AttachTo(world());
        auto sdk = std::make_unique<engine::MemorySocialSdk>();
        social = sdk.get();
        engine::Services::SetSocial(std::move(sdk));
        FtueFunnelAppEvent::ResetProcessState();
        AppEventUtil::ResetProcessState();
        engine::SceneManager::RegisterScene(kBoot, [](engine::Scene&) {});
        engine::SceneManager::RegisterScene(LoaderScene::kName, LoaderScene::Build);
        engine::SceneManager::RegisterScene(LobbyScene::kName, LobbyScene::Build);
        engine::SceneManager::LoadScene(kBoot);
    }
    void TearDown() override {
        engine::TweenManager::Instance().KillAll();
        DataFixture::TearDown();
        engine::Services::SetSocial(nullptr);
        FtueFunnelAppEvent::ResetProcessState();
        AppEventUtil::ResetProcessState();
    }

    // Loads "Loader" beside the first scene and makes it active a frame later, as the shell does.
    void OpenLoader() {
        engine::SceneManager::LoadSceneAsync(LoaderScene::kName, engine::LoadSceneMode::Additive);
        Step();
        engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(LoaderScene::kName));
    }

    // Loads "Lobby" beside the first scene and shows it as after Play, through the scene switcher the shell
    // keeps; false when the switch is refused.
    bool OpenLobby(int width = 540, int height = 960) {
        engine::GameObject* holder = engine::GameObject::Create("SingletonHolder");
        switcher = holder->AddComponent<SceneTransitionManager>();
        engine::GameObject::DontDestroyOnLoad(holder);
        engine::Input::SetScreenSize(width, height);
        engine::SceneManager::LoadSceneAsync(LobbyScene::kName, engine::LoadSceneMode::Additive);
        Step();
        if (!switcher->ChangeScene(SceneType::E_LOBBY, nullptr, false, false)) return false;
        Step();
        return true;
    }

    // Steps until the log has the line (at most maxFrames); false when it never came.
    bool StepUntilLogged(const engine::LogCapture& log, const std::string& line, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (log.Contains(line)) return true;
            Step();
        }
        return log.Contains(line);
    }

    // The funnel steps the SDK received, in order.
    std::vector<std::string> FunnelSteps() const {
        std::vector<std::string> steps;
        for (const engine::AppEvent& e : social->Events()) {
            if (e.name != "FTUE_FUNNEL_O") continue;
            engine::AppEventValue v;
            if (e.params.TryGet("STEP", v)) steps.push_back(std::get<std::string>(v));
        }
        return steps;
    }

    engine::MemorySocialSdk* social = nullptr;
    SceneTransitionManager* switcher = nullptr;
};
