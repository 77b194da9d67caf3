#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "data/BasicUserDataContainer.h"
#include "data/CampObjectDataContainer.h"
#include "data/EggPurchaseJournal.h"
#include "data/KeyValuePairDataContainer.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "ui/ShopTestSupport.h"

namespace {

constexpr int kEgg = 1500201;
constexpr const char* kKey = "eggboughtcountEgg2";

// The saves as a killed run left them: before the purchase, with some of its writes done.
class EggPurchaseJournalTest : public shoptest::BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Design({5001, 5002});
        user = DataManager::UserData();
        pairs = DataManager::KeyValuePairData();
        objects = DataManager::ObjectData();
    }
    EggPurchaseJournal::Entry Purchase() const {
        EggPurchaseJournal::Entry e;
        e.countKey = kKey;
        e.countBefore = 3;
        e.coinsBefore = 100;
        e.cost = 45;
        e.objectID = kEgg;
        e.eggsBefore = 1;
        return e;
    }
    void AddEgg() {
        CampObjectData record;
        record.objectID = kEgg;
        record.x = 2;
        record.y = 1;
        objects->Add(record);
    }

    BasicUserDataContainer* user = nullptr;
    KeyValuePairDataContainer* pairs = nullptr;
    CampObjectDataContainer* objects = nullptr;
};

TEST_F(EggPurchaseJournalTest, ARecordLeftByAKilledRunCompletesThePurchaseExactlyOnce) {
    struct Case {
        bool coinsPaid, countRaised, eggSaved;
    };
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false},
                          {false, false, true},  {true, true, false},  {true, false, true},
                          {false, true, true},   {true, true, true}};
    for (const Case& c : cases) {
        objects->listObjects.clear();
        AddEgg();
        if (c.eggSaved) AddEgg();
        user->SetCoin(c.coinsPaid ? 55 : 100);
        pairs->SetValue(kKey, c.countRaised ? "4" : "3");
        ASSERT_TRUE(EggPurchaseJournal::Write(Purchase()));

        EXPECT_TRUE(EggPurchaseJournal::Recover());
        const std::string label =
            fmt::format("paid {} counted {} egg {}", c.coinsPaid, c.countRaised, c.eggSaved);
        EXPECT_EQ(user->coin(), 55) << label;
        std::string count;
        EXPECT_TRUE(pairs->TryGetValue(kKey, count));
        EXPECT_EQ(count, "4") << label;
        EXPECT_EQ(Saved(kEgg), 2) << label;
        EXPECT_FALSE(EggPurchaseJournal::Exists()) << label;
        // A second start finds nothing left to do.
        EXPECT_FALSE(EggPurchaseJournal::Recover());
        EXPECT_EQ(user->coin(), 55) << label;
        EXPECT_EQ(Saved(kEgg), 2) << label;
    }
    // The completed purchase is on disk.
    std::string text;
    ASSERT_TRUE(engine::AtomicFile::Read(PersistentFile("userdata"), text));
    EXPECT_NE(text.find("\"_coin\":55"), std::string::npos);
}

TEST_F(EggPurchaseJournalTest, ADamagedRecordIsSetAsideAndChangesNothing) {
    const char* texts[] = {
        "not json", "{\"countKey\":\"k\"}",
        "{\"countKey\":\"\",\"countBefore\":0,\"coinsBefore\":1,"
        "\"cost\":30,\"objectID\":1,\"eggsBefore\":0}",
        "{\"countKey\":\"k\",\"countBefore\":0,\"coinsBefore\":1,\"cost\":0,\"objectID\":1,"
        "\"eggsBefore\":0}"};
    for (const char* text : texts) {
        user->SetCoin(100);
        ASSERT_TRUE(engine::AtomicFile::Write(EggPurchaseJournal::Path(), text));
        engine::LogCapture capture;
        EXPECT_FALSE(EggPurchaseJournal::Recover()) << text;
        EXPECT_TRUE(capture.Contains("the purchase record is damaged")) << text;
        EXPECT_FALSE(EggPurchaseJournal::Exists()) << text;
        EXPECT_EQ(user->coin(), 100) << text;
        EXPECT_EQ(Saved(kEgg), 0) << text;
    }
}

TEST_F(EggPurchaseJournalTest, AWholeSaveHoldsThePurchaseAndDropsTheRecord) {
    ASSERT_TRUE(EggPurchaseJournal::Write(Purchase()));
    ASSERT_TRUE(DataManager::Instance()->SaveAll());
    EXPECT_FALSE(EggPurchaseJournal::Exists());
}

}  // namespace
