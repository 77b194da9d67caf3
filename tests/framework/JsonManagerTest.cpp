/*
 * Packs a small JSON table into real bundles and reads it back, once as a plain record through
 * JsonManager and once into a Config singleton. Install has to run first in each test, since it
 * builds the bundles that Load reads from.
 */
#include <gtest/gtest.h>

#include "../data/TableBundleTestSupport.h"
#include "data/bundles/AssetBundleManager.h"
#include "data/bundles/TableBundlePacker.h"
#include "engine/core/GameObject.h"
#include "framework/Config.h"
#include "framework/JsonManager.h"

namespace {

struct Limits {
    int maxCreatures = 15;
    std::string title = "none";
};
TESS_JSON_RECORD(Limits, maxCreatures, title)

class LimitsConfig : public Config<LimitsConfig> {
  public:
    int maxCreatures = 15;
    std::string title = "none";
};
TESS_JSON_RECORD(LimitsConfig, maxCreatures, title)

class JsonManagerTest : public bundle_testing::BundleFixture {
  protected:
    // The order matters: the sources are copied, Limits.json is added beside them, the layout is
    // told about it, and only then are the bundles packed and the manager initialized to find
    // them.
    void Install(const std::string& limitsText) {
        auto sources = persistentDir() / "sources";
        std::filesystem::copy(std::string(TESSALINE_SOURCE_DIR) + "/assets/jsondata", sources);
        bundle_testing::WriteFile(sources / "Limits.json", limitsText);
        auto layout = TableBundlePacker::DefaultLayout();
        layout.front().tables.push_back("Limits");
        ASSERT_TRUE(TableBundlePacker::Pack(sources.string(), layout, PackagedJsonData().string()));
        AssetBundleManager::Instance()->Initialize([] {});
    }
};

TEST_F(JsonManagerTest, RecordsReadFromTheBundlesOrNone) {
    Install(R"({"maxCreatures":40,"title":"hi"})");
    auto limits = Vornalis::JsonManager::Instance().Load<Limits>("Limits");
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->maxCreatures, 40);
    EXPECT_FALSE(Vornalis::JsonManager::Instance().Load<Limits>("Missing").has_value());
}

TEST_F(JsonManagerTest, ATextThatDoesNotReadGivesNone) {
    // This is valid JSON but an array, while Limits needs an object with named fields, so Load
    // gives no value.
    Install("[1, 2]");
    EXPECT_FALSE(Vornalis::JsonManager::Instance().Load<Limits>("Limits").has_value());
}

TEST_F(JsonManagerTest, ConfigOverwritesItsFieldsAndKeepsThemWhenTheAssetIsMissing) {
    Install(R"({"maxCreatures":7})");
    LimitsConfig* config = LimitsConfig::Instance();
    config->Load("Limits");
    // Only maxCreatures is in the text, so it goes from 15 to 7 while title keeps its "none".
    EXPECT_EQ(config->maxCreatures, 7);
    EXPECT_EQ(config->title, "none");
    config->Load("Missing");
    EXPECT_EQ(config->maxCreatures, 7);
}

}  // namespace
