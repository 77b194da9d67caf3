#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "analytics/AnalyticsServices.h"
#include "analytics/AppEventManager.h"
#include "analytics/AppEventUtil.h"
#include "data/StartUpFixture.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "framework/PlayerPrefsManager.h"

// A fresh analytics process for a first-play player: the in-memory social SDK (not yet initialised), the
// user id of the game and a manager that has not been started.
class AnalyticsFixture : public StartUpFixture {
  protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        PlayerPrefsManager::SetUID("LocalUser");
        DataManager::IsFirstPlayUser = true;
        manager = AppEventManager::Instance();
    }
    void TearDown() override {
        AnalyticsServices::ResetAll();
        StartUpFixture::TearDown();
    }

    void InitialiseSdk() {
        social->Init(nullptr);
        Step();
        ASSERT_TRUE(social->IsInitialized());
    }
    // The seven saves, loaded; the player joined `joinedSecondsAgo` ago.
    BasicUserDataContainer& LoadSaves(double joinedSecondsAgo = 0) {
        DataManager::Instance()->Initialize();
        EXPECT_TRUE(DataManager::Instance()->IsReady());
        BasicUserDataContainer& user = *DataManager::UserData();
        user.newmembertime = engine::Clock::NowTicks() -
                             static_cast<int64_t>(joinedSecondsAgo * engine::Clock::TicksPerSecond);
        return user;
    }
    // The app is left for `seconds` of real time and comes back.
    void Away(double seconds) {
        world().SetPaused(true);
        clock().AdvanceSeconds(seconds);
        world().Step(seconds);
        world().SetPaused(false);
    }
    // The same player starts the game again: a new process with the same preferences and saves.
    void NewProcess() {
        engine::TweenManager::Instance().KillAll();
        engine::Object::DestroyImmediate(manager->gameObject());
        FtueFunnelAppEvent::ResetProcessState();
        AppEventUtil::ResetProcessState();
        manager = AppEventManager::Instance();
    }

    std::vector<engine::AppEvent> Named(const std::string& name) const {
        std::vector<engine::AppEvent> found;
        for (const engine::AppEvent& e : social->Events())
            if (e.name == name) found.push_back(e);
        return found;
    }
    static std::string Text(const engine::AppEvent& e, const char* key) {
        engine::AppEventValue v;
        return e.params.TryGet(key, v) && std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                                                 : "<none>";
    }
    static int Int(const engine::AppEvent& e, const char* key) {
        engine::AppEventValue v;
        return e.params.TryGet(key, v) && std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : -12345;
    }

    AppEventManager* manager = nullptr;
};
