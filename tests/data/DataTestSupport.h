#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/CampEngineConfig.h"
#include "data/saves/DataManager.h"
#include "data/specs/GameDataManager.h"
#include "data/specs/SpecManager.h"
#include "data/tables/RawDataContainer.h"
#include "data/tables/RawDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/StorageTempFolder.h"
#include "framework/FrameworkFixture.h"

// A fresh run of the data layer in a fresh world: temporary persistent and packaged folders, no save or
// design data loaded, an empty catalogue and a start-size board.
class DataFixture : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Paths::SetPackagedFolder(packaged.Path());
        ResetManagers();
    }
    void TearDown() override {
        ResetManagers();
        engine::Paths::SetPackagedFolder("");
        FrameworkFixture::TearDown();
    }

    // A new run: the managers forget everything.
    void ResetManagers() {
        ForgetSaves();
        ForgetRawData();
        DataManager::IsFirstPlayUser = false;
        CampEngineConfig::ResetToStart();
        GameDataManager::Instance().Init(RawDataContainer());
        SpecManager::Release();
        SpecManager::Forget();
    }
    void ForgetSaves() {
        if (DataManager::HasInstance())
            engine::Object::DestroyImmediate(DataManager::Instance()->gameObject());
        DataManager::ResetQuitFlag();
    }
    void ForgetRawData() {
        if (RawDataManager::HasInstance())
            engine::Object::DestroyImmediate(RawDataManager::Instance()->gameObject());
        RawDataManager::ResetQuitFlag();
    }
    // A catalogue that has never been built (ready bits are only ever added).
    SpecManager& FreshSpecs() {
        SpecManager::Forget();
        return Specs();
    }
    static SpecManager& Specs() { return *SpecManager::Instance(); }

    std::string PersistentFile(const std::string& name) const { return (persistentDir() / name).string(); }
    void WritePersistent(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::AtomicFile::Write(PersistentFile(name), text));
    }
    void WritePackaged(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::AtomicFile::Write(packaged / ("initial/" + name), text));
    }
    std::string ReadPersistent(const std::string& name) const {
        std::string text;
        engine::AtomicFile::Read(PersistentFile(name), text);
        return text;
    }

    testing_support::TempFolder packaged;
};
