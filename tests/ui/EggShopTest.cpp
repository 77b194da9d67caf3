/*
 * Runs the dragon egg shop from its popup down to the save files. A click on a slot's buy button
 * takes the coins, raises that chain's stored count and puts an egg on the board or into a bubble.
 * The price follows from the count, so the tests set or read the count under its "eggboughtcount"
 * key and compare it with the text and colour of the slot. A purchase journal must be gone once a
 * purchase has ended, whether it was made or refused. One test calls the purchase directly, to
 * show that it checks the price and the chain for itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/EggShopPurchase.h"
#include "board/ObjectRecorder.h"
#include "content/ShopTemplates.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/EggPurchaseJournal.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "engine/core/Transform.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "ui/EggSlot.h"
#include "ui/PopupDragonEggShop.h"
#include "ui/ShopTestSupport.h"

namespace {

// Chain 5000 + k is the one named "Egg" plus k, and the tests rely on that to go from a number to
// a slot or a stored key. The list has as many entries as the first row of positions in the layout
// test.
const std::vector<int> kSevenChains{5001, 5002, 5003, 5004, 5005, 5006, 5007};

// The shop from its template over a live 4×4 board, seven regular chains and one special one.
class EggShopTest : public shoptest::BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ShopTemplates::Register();
        std::vector<int> chains = kSevenChains;
        // 5021 is the special chain. It is part of the design so that the tests can prove the shop
        // leaves it out.
        chains.push_back(5021);
        Design(chains);
        MakeOpenBoard(4, 4);
        user = DataManager::UserData();
        pairs = DataManager::KeyValuePairData();
    }
    void TearDown() override {
        // The check covers tests that never open the shop, such as the one for refused purchases.
        // The popups go before the board fixture is taken down.
        if (PopupManager::HasInstance())
            engine::Object::DestroyImmediate(PopupManager::Instance()->gameObject());
        BoardFixture::TearDown();
    }
    // EXPECT_NE records a failure but lets the test run on, so each caller still asserts on the
    // pointer before using it.
    PopupDragonEggShop* Open() {
        auto* shop =
            PopupManager::Instance()->Show<PopupDragonEggShop>(Vornalis::E_Resource::PopupDragonEggShop);
        EXPECT_NE(shop, nullptr);
        return shop;
    }
    std::string Stored(const std::string& chain) {
        std::string value;
        return pairs->TryGetValue(std::string("eggboughtcount") + chain, value) ? value : "<none>";
    }
    static std::string Shown(EggSlot* slot) { return slot->txtCost->text(); }

    BasicUserDataContainer* user = nullptr;
    KeyValuePairDataContainer* pairs = nullptr;
};

TEST_F(EggShopTest, FirstOpeningShowsBasePricesAndStoresZeroForEveryRegularChain) {
    PopupDragonEggShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->_listEggSlotScripts.size(), kSevenChains.size());
    for (int k = 1; k <= 7; ++k) {
        const std::string chain = "Egg" + std::to_string(k);
        // Opening the shop is enough to write the zero, as nothing has been bought yet. The
        // special chain gets neither a key nor a slot.
        EXPECT_EQ(Stored(chain), "0") << chain;
        EggSlot* slot = shop->FindSlot(static_cast<ObjectChainType>(5000 + k));
        ASSERT_NE(slot, nullptr) << chain;
        EXPECT_EQ(Shown(slot), "30") << chain;
        EXPECT_EQ(slot->txtName->text(), "Egg " + std::to_string(k));
        EXPECT_EQ(slot->txtDescription->text(), "Merge three.");
        EXPECT_NE(slot->displaySkin.Get(), nullptr) << chain;
    }
    EXPECT_EQ(Stored("EggSpecial1"), "<none>");
    EXPECT_EQ(shop->FindSlot(ObjectChainType::EggSpecial1), nullptr);
    // The board holds still while the shop is open, and no longer once it is closed.
    EXPECT_EQ(campEngine->SuspendHolds(), 1);
    shop->btnClose->onClick()();
    EXPECT_EQ(campEngine->SuspendHolds(), 0);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

TEST_F(EggShopTest, EachEggRaisesOnlyItsOwnChainsPriceAndLandsOnTheBoard) {
    user->SetCoin(100);
    PopupDragonEggShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    EggSlot* egg3 = shop->FindSlot(ObjectChainType::Egg3);
    ASSERT_NE(egg3, nullptr);
    const int egg3Id = Utils::MakeObjectID(5003, 1);
    struct Step {
        int paid;
        const char* priceAfter;
        int coinsAfter;
        const char* storedAfter;
    };
    // The price is 30 plus 5 for each egg of the chain already bought. With 100 coins the first
    // egg costs 30 and leaves 70, and the second costs 35 and leaves 35. The slot then asks 40.
    const Step steps[] = {{30, "35", 70, "1"}, {35, "40", 35, "2"}};
    int bought = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(egg3->cost, s.paid);
        egg3->btnBuy->onClick()();
        ++bought;
        EXPECT_EQ(Shown(egg3), s.priceAfter);
        EXPECT_EQ(user->coin(), s.coinsAfter);
        EXPECT_EQ(Stored("Egg3"), s.storedAfter);
        EXPECT_EQ(Saved(egg3Id), bought);
        // The journal exists at most while a purchase is under way. One left behind here would
        // mean that the purchase was not closed.
        EXPECT_FALSE(EggPurchaseJournal::Exists());
        for (int k : {1, 2, 4, 5, 6, 7})
            EXPECT_EQ(Shown(shop->FindSlot(static_cast<ObjectChainType>(5000 + k))), "30") << k;
    }
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    // Both eggs stand on cells of the board, and the saves on disk hold them and the price paid.
    int onBoard = 0;
    // An empty cell gives a null pointer, which the cast passes on, so it is skipped before its id
    // is read.
    for (const auto& cell : campEngine->camp()->Cells())
        if (auto* obj = dynamic_cast<CampObjectBase*>(cell->campobject); obj && obj->ObjectID() == egg3Id)
            ++onBoard;
    EXPECT_EQ(onBoard, 2);
    std::string text;
    // The files are read straight from disk with no save call in the test, so the purchase itself
    // must have written them.
    ASSERT_TRUE(engine::AtomicFile::Read(PersistentFile("userdata"), text));
    EXPECT_NE(text.find("\"_coin\":35"), std::string::npos);
    ASSERT_TRUE(engine::AtomicFile::Read(PersistentFile("keyvaluepair"), text));
    EXPECT_NE(text.find("{\"key\":\"eggboughtcountEgg3\",\"value\":\"2\"}"), std::string::npos);
}

TEST_F(EggShopTest, StoredCountsBecomePricesAndUnreadableOnesAreReplacedByZero) {
    struct Case {
        const char* stored;
        const char* price;
        const char* storedAfter;
    };
    // A count of 3 gives 30 + 3 × 5 = 45 and is kept. "4x" has to be refused as a whole, because
    // reading just its leading 4 would give 50. "-2" is a number but no possible count, so it too
    // becomes zero.
    const Case cases[] = {{"abc", "30", "0"}, {"0", "30", "0"}, {"3", "45", "3"},
                          {"-2", "30", "0"},  {"", "30", "0"},  {"4x", "30", "0"}};
    PopupDragonEggShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    EggSlot* slot = shop->FindSlot(ObjectChainType::Egg5);
    ASSERT_NE(slot, nullptr);
    for (const Case& c : cases) {
        pairs->SetValue("eggboughtcountEgg5", c.stored);
        // The new text is put in behind the shop's back, so the shop is hidden and shown again to
        // make it read the count. The slot found before the loop stays in use throughout.
        shop->Hide();
        shop->Show();
        EXPECT_EQ(Shown(slot), c.price) << c.stored;
        EXPECT_EQ(Stored("Egg5"), c.storedAfter) << c.stored;
    }
}

TEST_F(EggShopTest, ASlotThePlayerCannotPayIsGreyWithARedPriceAndBuysNothing) {
    struct Case {
        int coins;
        engine::Color panel;
        engine::Color price;
        bool buys;
    };
    // One egg already bought makes the price 35, so 34 coins are one short and 35 are just enough
    // and leave nothing.
    const Case cases[] = {{34, engine::Color::gray, engine::Color::red, false},
                          {35, engine::Color::white, engine::Color::black, true}};
    const int egg1Id = Utils::MakeObjectID(5001, 1);
    for (const Case& c : cases) {
        // The count is set again on each pass, since a purchase moves it to 2 and would change the
        // price for any case added after it.
        pairs->SetValue("eggboughtcountEgg1", "1");
        user->SetCoin(c.coins);
        PopupDragonEggShop* shop = Open();
        ASSERT_NE(shop, nullptr);
        EggSlot* slot = shop->FindSlot(ObjectChainType::Egg1);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->cost, 35);
        EXPECT_EQ(slot->imgPanel->color(), c.panel) << c.coins;
        EXPECT_EQ(slot->txtCost->color(), c.price) << c.coins;
        // Eggs are counted from before the click, so the check holds whatever earlier passes have
        // bought.
        const int eggsBefore = Saved(egg1Id);
        slot->btnBuy->onClick()();
        EXPECT_EQ(user->coin(), c.buys ? 0 : c.coins) << c.coins;
        EXPECT_EQ(Stored("Egg1"), c.buys ? "2" : "1") << c.coins;
        EXPECT_EQ(Saved(egg1Id), eggsBefore + (c.buys ? 1 : 0)) << c.coins;
        EXPECT_FALSE(EggPurchaseJournal::Exists());
        shop->Hide();
    }
}

TEST_F(EggShopTest, AFullBoardPutsTheBoughtEggIntoABubbleAndKeepsItsRecord) {
    // The recorder is installed before the click so that it sees the egg being wrapped. With no
    // free cell left, the purchase still goes through: the 30 coins are spent and the egg is saved
    // once, just as if it stood on a cell.
    auto objects = boardtest::ObjectRecorder::Install();
    FillBoard();
    user->SetCoin(30);
    PopupDragonEggShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    shop->FindSlot(ObjectChainType::Egg2)->btnBuy->onClick()();
    EXPECT_EQ(objects->wrapped.size(), 1u);
    EXPECT_EQ(user->coin(), 0);
    EXPECT_EQ(Saved(Utils::MakeObjectID(5002, 1)), 1);
}

TEST_F(EggShopTest, APurchaseTheShopWouldNotMakeIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        int objectID;
        ObjectChainType chain;
        int cost;
    };
    const int egg1 = Utils::MakeObjectID(5001, 1);
    // With nothing bought the price is 30, and 29 and 31 miss it by one on either side. The last
    // two cases offer exactly 30, so it is the chain that gets them refused.
    const Case cases[] = {
        {"a cost below the price", egg1, ObjectChainType::Egg1, 29},
        {"a cost above the price", egg1, ObjectChainType::Egg1, 31},
        {"a special egg", Utils::MakeObjectID(5021, 1), ObjectChainType::EggSpecial1, 30},
        {"an object that is no egg", Utils::MakeObjectID(1001, 1), static_cast<ObjectChainType>(1001), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 100 coins cover each of these costs, so a refusal cannot come from a lack of money.
        user->SetCoin(100);
        ObjectSpec spec;
        spec.objectID = c.objectID;
        spec.chainType = c.chain;
        spec.level = 1;
        EXPECT_EQ(EggShopPurchase::Buy(campEngine, spec, c.cost), EggShopPurchase::Result::Refused);
        EXPECT_EQ(user->coin(), 100);
        EXPECT_EQ(Saved(c.objectID), 0);
        EXPECT_FALSE(EggPurchaseJournal::Exists());
    }
}

TEST_F(EggShopTest, SlotsAreCentredOnTheContainerAGapApart) {
    struct Case {
        int n;
        std::vector<float> xs;
    };
    // Slot i of n stands at (i - (n - 1) / 2) × 235. For seven slots the first is at -3 × 235 =
    // -705 and the middle one at 0. For six no slot is in the middle, and the first is at -2.5 ×
    // 235 = -587.5.
    const Case cases[] = {{7, {-705, -470, -235, 0, 235, 470, 705}},
                          {6, {-587.5f, -352.5f, -117.5f, 117.5f, 352.5f, 587.5f}},
                          {1, {0}}};
    for (const Case& c : cases)
        for (int i = 0; i < c.n; ++i)
            EXPECT_FLOAT_EQ(PopupDragonEggShop::SlotX(c.n, i), c.xs[i]) << c.n << " slots, slot " << i;
    PopupDragonEggShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // The open shop has one slot for each regular chain, so the seven-slot row is the one to
    // compare with. A change in the number of chains needs a matching row.
    for (size_t i = 0; i < shop->_listEggSlotScripts.size(); ++i)
        EXPECT_FLOAT_EQ(shop->_listEggSlotScripts[i]->transform()->localPosition().x, cases[0].xs[i]);
}

}  // namespace
