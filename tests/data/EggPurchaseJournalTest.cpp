/*
 * Checks that a purchase interrupted between its writes is completed once, and that a record which
 * does not fit is dropped without touching the saves. The tests set coins, purchase count and eggs
 * directly, write a record of the state before the purchase, and call Recover(). Recover() returns
 * true when it has completed a purchase and false when it had nothing to do or refused the record.
 * In both cases the record is gone afterwards, so a second call cannot charge again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <fmt/format.h>

#include "data/Utils.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/EggPurchaseJournal.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "ui/ShopTestSupport.h"

namespace {

constexpr int kEgg = 1500201;
// The key belongs to the chain of kEgg. A later test shows that the key of another chain is
// refused for this egg.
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
    // The values are those before the purchase. Completed, it means a count of 4, 100 - 45 = 55
    // coins and two eggs.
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
    // Every egg goes to the same cell, which is enough because the checks compare only how many
    // there are.
    void AddEgg() {
        CampObjectData record;
        record.objectID = kEgg;
        record.x = 2;
        record.y = 1;
        objects->Add(record);
    }

    // Borrowed from the DataManager in SetUp() and not deleted here.
    BasicUserDataContainer* user = nullptr;
    KeyValuePairDataContainer* pairs = nullptr;
    CampObjectDataContainer* objects = nullptr;
};

TEST_F(EggPurchaseJournalTest, ARecordLeftByAKilledRunCompletesThePurchaseExactlyOnce) {
    struct Case {
        bool coinsPaid, countRaised, eggSaved;
    };
    // All eight combinations of the three writes, so recovery may not depend on the order in which
    // they were made. Each value has to be judged by itself as still before or already after the
    // purchase.
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false},
                          {false, false, true},  {true, true, false},  {true, false, true},
                          {false, true, true},   {true, true, true}};
    for (const Case& c : cases) {
        objects->listObjects.clear();
        AddEgg();
        if (c.eggSaved) AddEgg();
        // With the coins paid but nothing else done, the saves hold 55, "3" and one egg. Recovery
        // must leave the 55 alone, raise the count to 4 and add the second egg; taking the cost
        // again would give 10.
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
    // Neither a frame step nor a whole save has run, so Recover() itself must have put the new
    // balance on disk.
    ASSERT_TRUE(engine::AtomicFile::Read(PersistentFile("userdata"), text));
    EXPECT_NE(text.find("\"_coin\":55"), std::string::npos);
}

TEST_F(EggPurchaseJournalTest, ADamagedRecordIsSetAsideAndChangesNothing) {
    // In turn: text that does not parse, missing fields, an empty count key, and a cost of 0.
    const char* texts[] = {
        "not json", "{\"countKey\":\"k\"}",
        "{\"countKey\":\"\",\"countBefore\":0,\"coinsBefore\":1,"
        "\"cost\":30,\"objectID\":1,\"eggsBefore\":0}",
        "{\"countKey\":\"k\",\"countBefore\":0,\"coinsBefore\":1,\"cost\":0,\"objectID\":1,"
        "\"eggsBefore\":0}"};
    for (const char* text : texts) {
        user->SetCoin(100);
        // Written as raw text because an Entry passed to Write() could not express the first two.
        ASSERT_TRUE(engine::AtomicFile::Write(EggPurchaseJournal::Path(), text));
        engine::LogCapture capture;
        EXPECT_FALSE(EggPurchaseJournal::Recover()) << text;
        EXPECT_TRUE(capture.Contains("the purchase record is damaged")) << text;
        EXPECT_FALSE(EggPurchaseJournal::Exists()) << text;
        EXPECT_EQ(user->coin(), 100) << text;
        EXPECT_EQ(Saved(kEgg), 0) << text;
    }
}

TEST_F(EggPurchaseJournalTest, ARecordThatDisagreesWithTheSavesOrTheDesignIsSetAside) {
    struct Case {
        const char* what;
        std::function<void(EggPurchaseJournal::Entry&)> change;
        int savedCoins;
        const char* savedCount;
        int savedEggs;
        const char* reason;
    };
    // Each row departs in one point from a consistent state of 100 coins, count 3 and one egg. 70
    // coins is neither 100 nor 55, count 9 is neither 3 nor 4, and five eggs is neither one nor
    // two. The row with 40 coins lowers the record and the save together, so that only the cost of
    // 45 is out of place.
    const Case cases[] = {
        {"the largest cost", [](auto& e) { e.cost = 2147483647; }, 100, "3", 1, "is not the price"},
        {"a cost that is not the price", [](auto& e) { e.cost = 44; }, 100, "3", 1, "is not the price"},
        {"a cost above the coins held", [](auto& e) { e.coinsBefore = 40; }, 40, "3", 1, "more than the 40"},
        {"coins that match neither side", [](auto&) {}, 70, "3", 1, "saved coins 70"},
        {"a count that matches neither side", [](auto&) {}, 100, "9", 1, "purchase count \"9\""},
        {"eggs that match neither side", [](auto&) {}, 100, "3", 5, "hold 5 of egg"},
        {"an object that is not an egg", [](auto& e) { e.objectID = Utils::MakeObjectID(1001, 1); }, 100, "3",
         1, "not an egg the shop sells"},
        {"an egg above level 1", [](auto& e) { e.objectID = Utils::MakeObjectID(5002, 2); }, 100, "3", 1,
         "not an egg the shop sells"},
        {"a key that is not a purchase count", [](auto& e) { e.countKey = "TUTORIAL_MISSION1"; }, 100, "3", 1,
         "is not the purchase count"},
        {"the count key of another chain", [](auto& e) { e.countKey = "eggboughtcountEgg1"; }, 100, "3", 1,
         "is not the purchase count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        objects->listObjects.clear();
        for (int i = 0; i < c.savedEggs; ++i)
            AddEgg();
        user->SetCoin(c.savedCoins);
        pairs->SetValue(kKey, c.savedCount);
        EggPurchaseJournal::Entry e = Purchase();
        c.change(e);
        ASSERT_TRUE(EggPurchaseJournal::Write(e));
        engine::LogCapture capture;
        EXPECT_FALSE(EggPurchaseJournal::Recover());
        // Exactly one line: the refusal and its reason are logged together, and no second check
        // adds its own.
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains("the purchase record is damaged"));
        EXPECT_TRUE(capture.Contains(c.reason));
        EXPECT_FALSE(EggPurchaseJournal::Exists());
        // All three values must be as they were, so the checks have to finish before the first
        // change is made.
        EXPECT_EQ(user->coin(), c.savedCoins);
        EXPECT_EQ(Saved(kEgg), c.savedEggs);
        std::string count;
        EXPECT_TRUE(pairs->TryGetValue(kKey, count));
        EXPECT_EQ(count, c.savedCount);
    }
}

TEST(CoinBalance, NeverGoesBelowZero) {
    BasicUserDataContainer user;
    engine::LogCapture capture;
    // A negative balance is stored as 0 and logged.
    user.SetCoin(-2147483577);
    EXPECT_EQ(user.coin(), 0);
    EXPECT_TRUE(capture.Contains("kept at 0"));
    user.SetCoin(5);
    // Spending 6 out of 5 is refused, and the unchanged balance comes back.
    EXPECT_EQ(user.SpendCoin(6), 5);
}

TEST_F(EggPurchaseJournalTest, AtAStartTheRecordIsCheckedBeforeTheBoardBuildsTheCatalogue) {
    // At a start the saves load before the board builds the design catalogue from the loaded design data.
    AddEgg();
    user->SetCoin(100);
    pairs->SetValue(kKey, "3");
    ASSERT_TRUE(EggPurchaseJournal::Write(Purchase()));
    // Drops the catalogue behind the price and egg checks, so Recover() has to manage without one
    // built beforehand.
    SpecManager::Forget();
    EXPECT_TRUE(EggPurchaseJournal::Recover());
    EXPECT_EQ(user->coin(), 55);
    EXPECT_EQ(Saved(kEgg), 2);
}

TEST_F(EggPurchaseJournalTest, AWholeSaveHoldsThePurchaseAndDropsTheRecord) {
    ASSERT_TRUE(EggPurchaseJournal::Write(Purchase()));
    // A record that outlived a whole save would be compared at the next start with values that may
    // have moved on since.
    ASSERT_TRUE(DataManager::Instance()->SaveAll());
    EXPECT_FALSE(EggPurchaseJournal::Exists());
}

}  // namespace
