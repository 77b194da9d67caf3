#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/CampEngineConfig.h"
#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "data/RawDataContainer.h"
#include "data/RawDataManager.h"
#include "data/SpecManager.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/StorageTempFolder.h"

// A fresh run of the data layer: temporary persistent and packaged folders, no managers, start-size board.
class DataFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Paths::SetPersistentFolder(persistent.Path());
        engine::Paths::SetPackagedFolder(packaged.Path());
        engine::Preferences::ResetInstance();
        ResetManagers();
    }
    void TearDown() override {
        ResetManagers();
        engine::Preferences::ResetInstance();
        engine::Paths::SetPersistentFolder("");
        engine::Paths::SetPackagedFolder("");
    }
    static void ResetManagers() {
        DataManager::DestroyInstance();
        RawDataManager::DestroyInstance();
        DataManager::IsFirstPlayUser = false;
        CampEngineConfig::ResetToStart();
        GameDataManager::Instance().Init(RawDataContainer());
        SpecManager::Instance().Initialize(RawDataContainer());
    }

    std::string PersistentFile(const std::string& name) const { return persistent / name; }
    void WritePersistent(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::AtomicFile::Write(persistent / name, text));
    }
    void WritePackaged(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::AtomicFile::Write(packaged / ("initial/" + name), text));
    }
    std::string ReadPersistent(const std::string& name) const {
        std::string text;
        engine::AtomicFile::Read(persistent / name, text);
        return text;
    }

    testing_support::TempFolder persistent;
    testing_support::TempFolder packaged;
};
