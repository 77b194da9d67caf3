/*
 * Runs design tables through the whole chain from JSON sources to lookups: the sources are packed
 * into bundles, the bundle manager installs them, and TableManager loads them and answers by id.
 * Most of the tests change one link, such as a replaced source file, a counting cipher or no
 * bundles, and check that the remaining tables still load. Results are judged by returned rows and
 * by captured log lines.
 */
#include <gtest/gtest.h>

#include "TableBundleTestSupport.h"
#include "data/bundles/AssetBundleManager.h"
#include "data/tables/TableManager.h"
#include "engine/core/Log.h"
#include "engine/services/FakeCipher.h"
#include "engine/services/Services.h"

using bundle_testing::WriteFile;

namespace {

class TableManagerTest : public bundle_testing::BundleFixture {
  protected:
    // Installs the bundles packed from `sources` and loads the tables; true when the completion ran.
    bool InstallAndLoad(const std::string& sources) {
        // Packing has to precede Initialize, and Initialize has to precede LoadAllData, since each
        // step reads what the one before it produced.
        if (!TableBundlePacker::Pack(sources, TableBundlePacker::DefaultLayout(),
                                     PackagedJsonData().string()))
            return false;
        bool installed = false;
        AssetBundleManager::Instance()->Initialize([&] { installed = true; });
        bool loaded = false;
        TableManager::Instance()->LoadAllData([&] { loaded = true; });
        // Both flags are read straight after the calls, so a completion that ran later would count
        // as a failure.
        return installed && loaded;
    }
    // The shipped sources copied to a folder where single tables can be replaced.
    std::string ShippedCopy() {
        auto folder = persistentDir() / "sources";
        // Without the recursive option this copies the files of the folder itself and no nested
        // folders. It throws when a target file already exists, so call it once per test.
        std::filesystem::copy(std::string(TESSALINE_SOURCE_DIR) + "/assets/jsondata", folder);
        return folder.string();
    }
};

}  // namespace

TEST_F(TableManagerTest, EachBundleIsDecipheredOnceAStart) {
    auto cipher = std::make_unique<engine::FakeCipher>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. It
    // stays usable while the services hold this cipher, which is until TearDown.
    engine::FakeCipher* counting = cipher.get();
    engine::Services::SetCipher(std::move(cipher));
    ASSERT_TRUE(InstallAndLoad(std::string(TESSALINE_SOURCE_DIR) + "/assets/jsondata"));
    // Three bundles and their manifest texts enciphered by the install, deciphered once by the check;
    // the sixteen tables read the checked bundles.
    EXPECT_EQ(counting->Calls(), 12);
    EXPECT_NE(TableManager::Instance()->GetChainSpec(), nullptr);
    EXPECT_NE(TableManager::Instance()->GetstringTable(), nullptr);
    EXPECT_NE(TableManager::Instance()->GetMissionData(), nullptr);
}

TEST_F(TableManagerTest, TheStringTableResolvesTheFrameworkTexts) {
    ASSERT_TRUE(InstallAndLoad(ShippedCopy()));
    TableManager* tables = TableManager::Instance();
    EXPECT_TRUE(tables->isLoadComplete());
    for (int id : {Table_stringTableRow::OK, Table_stringTableRow::CANCEL, Table_stringTableRow::RETRY,
                   Table_stringTableRow::NETWORK_ERROR}) {
        SCOPED_TRACE(id);
        const Table_stringTableRow* row = tables->GetstringTableRow(id);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->GetLocalString().empty());
        EXPECT_EQ(row->GetLocalString(), row->English);
    }
    EXPECT_EQ(tables->GetstringTableRow(1)->English, "OK");
    // Every table of the shipped sources is loaded.
#define TESS_EXPECT_LOADED(X) EXPECT_NE(tables->Get##X(), nullptr) << #X;
    // The list macro applies the given macro to each table name, so a new table in the list is
    // checked here without an edit; #X prints the name of the one that failed.
    TESS_FOR_EACH_DESIGN_TABLE(TESS_EXPECT_LOADED)
#undef TESS_EXPECT_LOADED
    EXPECT_FALSE(tables->GetAllChainSpecRow().empty());
}

TEST_F(TableManagerTest, LookupMissesAndCopies) {
    ASSERT_TRUE(InstallAndLoad(ShippedCopy()));
    TableManager* tables = TableManager::Instance();
    {
        // EMPTY stands for "no row": it gives null like a miss, but logs nothing. The capture has
        // its own scope so that the next block starts counting from zero.
        engine::LogCapture log;
        EXPECT_EQ(tables->GetstringTableRow(TableManager::EMPTY), nullptr);
        EXPECT_TRUE(log.Lines().empty());
    }
    {
        engine::LogCapture log;
        EXPECT_EQ(tables->GetstringTableRow(42), nullptr);
        // Counted before the ChainSpec lookup below, which logs a line of its own.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Table_stringTable is null [ id = 42"));
        Table_ChainSpecRow row;
        EXPECT_FALSE(tables->TryGetChainSpecRow(-5, row));
        EXPECT_TRUE(log.Contains("Table_ChainSpec is null [ id = -5"));
    }
    // A separate vector: changing and clearing it must leave the row that the table hands out
    // untouched.
    auto rows = tables->GetAllstringTableRow();
    rows[0].English = "changed";
    rows.clear();
    EXPECT_EQ(tables->GetstringTableRow(1)->English, "OK");

    // Once the tables are loaded, a second call does not run its completion, so callers must not
    // wait for it.
    bool calledAgain = false;
    tables->LoadAllData([&] { calledAgain = true; });
    EXPECT_FALSE(calledAgain);
}

TEST_F(TableManagerTest, ARepeatedIdKeepsTheRowsBeforeItAndLoadingCompletes) {
    std::string sources = ShippedCopy();
    // Ids run 1, 2, 1, 3. Indexing stops at the second 1, so 1 keeps "OK", 2 is found and 3 is
    // not, while the plain list still holds all 4 rows.
    WriteFile(std::filesystem::path(sources) / "stringTable.json",
              R"({"liststringTableRow":[{"id":1,"English":"OK"},{"id":2,"English":"Cancel"},)"
              R"({"id":1,"English":"again"},{"id":3,"English":"Retry"}]})");
    engine::LogCapture log;
    ASSERT_TRUE(InstallAndLoad(sources));
    TableManager* tables = TableManager::Instance();
    EXPECT_TRUE(log.Contains("[stringTableRow] class have same id = 1"));
    EXPECT_EQ(tables->GetstringTableRow(1)->English, "OK");
    EXPECT_NE(tables->GetstringTableRow(2), nullptr);
    EXPECT_EQ(tables->GetstringTableRow(3), nullptr);
    EXPECT_EQ(tables->GetAllstringTableRow().size(), 4u);
    EXPECT_NE(tables->GetChainSpec(), nullptr);
}

TEST_F(TableManagerTest, ATableThatDoesNotParseStaysAbsent) {
    std::string sources = ShippedCopy();
    // Valid JSON, but an array where the table expects an object, which is reported as a parse
    // error. The null table then gives null rows and an empty list.
    WriteFile(std::filesystem::path(sources) / "LandUnlockData.json", "[1, 2]");
    engine::LogCapture log;
    ASSERT_TRUE(InstallAndLoad(sources));
    TableManager* tables = TableManager::Instance();
    EXPECT_TRUE(log.Contains("LandUnlockData.json  Parse error"));
    EXPECT_EQ(tables->GetLandUnlockData(), nullptr);
    EXPECT_EQ(tables->GetLandUnlockDataRow(1), nullptr);
    EXPECT_TRUE(tables->GetAllLandUnlockDataRow().empty());
    EXPECT_NE(tables->GetstringTableRow(1), nullptr);
}

TEST_F(TableManagerTest, WithoutBundlesEveryTableIsMissingButLoadingCompletes) {
    // Nothing is packed or installed here, so the loader finds no JSON, and it must still call
    // back or its caller would wait forever.
    engine::LogCapture log;
    bool loaded = false;
    TableManager::Instance()->LoadAllData([&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(log.Contains("stringTable json is null"));
    EXPECT_EQ(TableManager::Instance()->GetstringTableRow(1), nullptr);
}
