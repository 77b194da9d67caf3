/*
 * Gives shell tests a world with an empty scene loaded, running tweens, and helpers for resource
 * ids and the back key. Tweens and input are shared across tests, so they are reset around the
 * world's lifetime.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "framework/FrameworkFixture.h"
#include "framework/ResourceId.h"

namespace framework_testing {

// A world with one loaded scene to build into; popup templates are forgotten after each test.
class ShellFixture : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Tweens left by an earlier test would act on objects that are gone, so they are dropped
        // before attaching to the new world.
        engine::TweenManager::Instance().Clear();
        engine::TweenManager::AttachTo(world());
        engine::SceneManager::RegisterScene("ShellTest", {});
        scene_ = engine::SceneManager::LoadScene("ShellTest");
    }
    void TearDown() override {
        engine::TweenManager::Instance().Clear();
        engine::Input::Reset();
        FrameworkFixture::TearDown();
    }

    static Vornalis::E_Resource Id(int value) { return static_cast<Vornalis::E_Resource>(value); }

    // The key is down for one frame and up for the next, so a second call counts as a new press.
    void PressBack() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Step();
    }

    engine::Scene* scene_ = nullptr;
};

}  // namespace framework_testing
