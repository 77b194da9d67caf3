#pragma once

#include "engine/WorldFixture.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/Debug.h"
#include "framework/PlayerPrefsManager.h"

namespace framework_testing {

// A fresh world whose persistent folder is the test's temporary folder, with empty preferences, no user id
// and a new log run.
class FrameworkFixture : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Paths::SetPersistentFolder(persistentDir().string());
        engine::Preferences::ResetInstance();
        PlayerPrefsManager::Reset();
        Vornalis::Debug::ResetRun();
    }
    void TearDown() override {
        Vornalis::Debug::ResetRun();
        PlayerPrefsManager::Reset();
        engine::Preferences::ResetInstance();
        WorldFixture::TearDown();
        engine::Paths::SetPersistentFolder({});
    }
};

}  // namespace framework_testing
