/*
 * Loads the shipped design tables and starting saves through the game's own managers and expects
 * no error lines on the way. The fixture points the packaged folder at the real assets in the
 * source tree. One test builds the raw tables, then the game data, then the specs from them; the
 * other loads the saves and writes them back out to compare with the shipped text.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/specs/CampSpecData.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"

namespace {

// The data set that ships with the game, read as the game reads it.
class StartingContentTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Set after the base set-up, so that this folder is the one in force when a test body
        // starts.
        engine::Paths::SetPackagedFolder(std::string(TESSALINE_SOURCE_DIR) + "/assets");
    }
};

TEST_F(StartingContentTest, DesignDocumentBuildsEveryTableWithoutErrors) {
    engine::LogCapture capture;
    RawDataManager::Instance()->Initialize();
    ASSERT_TRUE(RawDataManager::Instance()->IsReady());
    const RawDataContainer& raw = *RawDataManager::RawData();
    EXPECT_FALSE(raw.listObjGeneral.empty());
    GameDataManager::RegisterCurveDataContainer(CurveDataContainer{});
    GameDataManager::Instance().Init();
    // The empty curve container is registered just for Init; nullopt withdraws it so that it does
    // not stay behind.
    GameDataManager::RegisterCurveDataContainer(std::nullopt);
    SpecManager& specs = FreshSpecs();
    specs.Initialize();
    for (const auto& line : capture.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_TRUE(specs.IsReady());
    EXPECT_FALSE(specs.GetCreatureChainList().empty());

    const CampSpecData& land = *GameDataManager::Instance().specData.campdata;
    EXPECT_TRUE(land.HasTreasureIslandArea());
    EXPECT_FALSE(land.listMissionAreaCell.empty());
    EXPECT_LE(CampEngineConfig::WIDTH, CampEngineConfig::MAX_SIDE);
    MissionSpec* mission = nullptr;
    EXPECT_TRUE(specs.TryGetMissionSpec(1, mission));
}

TEST_F(StartingContentTest, StartingSavesLoadAndWriteBackInTheirOwnForm) {
    GameDataManager::Instance().Init();
    engine::LogCapture capture;
    DataManager& manager = *DataManager::Instance();
    manager.Initialize();
    ASSERT_TRUE(manager.IsReady());
    for (const auto& line : capture.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_FALSE(DataManager::UserData()->isNewUser);
    // Tied to the shipped save: a change to the starting coins there needs the same change here.
    EXPECT_EQ(DataManager::UserData()->coin(), 70);
    EXPECT_FALSE(DataManager::CampData()->listCells.empty());

    ASSERT_TRUE(manager.SaveAll());
    for (const char* name :
         {"campdata", "campobj", "campcreature", "discover", "userbehaviour", "keyvaluepair"}) {
        std::string shipped;
        ASSERT_TRUE(
            engine::AtomicFile::Read(std::string(TESSALINE_SOURCE_DIR) + "/assets/initial/" + name, shipped));
        // Trailing newlines and spaces are dropped, so a shipped "{}" with a newline compares as
        // "{}". The rest must match byte for byte, field order included.
        while (!shipped.empty() && (shipped.back() == '\n' || shipped.back() == ' '))
            shipped.pop_back();
        EXPECT_EQ(ReadPersistent(name), shipped) << name;
    }
}

}  // namespace
