/*
 * Runs purchases through the unlock window and compares what each one leaves behind: the outcome,
 * the coins, the unlock count of the target, the visibility of the window and the holds on the
 * board engine. Open() shows the window and then hands it a target and a price, which puts a hold
 * on the board until the window closes. Holds are counted, so a window may give back its own and
 * no more. The coins and the target live as long as the fixture, which is why the purchase cases
 * set them anew.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardServices.h"
#include "board/CreatureService.h"
#include "board/EngineTestSupport.h"
#include "board/engine/CampEngine.h"
#include "content/SpareHudTemplates.h"
#include "data/Static.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "ui/PopupUnlockChest.h"

namespace {

constexpr int kHouse = 1000;

// A board object that tells when it is unlocked.
class UnlockCounter : public CampObjectBase {
  public:
    int unlocks = 0;
    // Counts the call and does not run the base version, so one house can be unlocked again in
    // case after case.
    void Unlock() override { ++unlocks; }
};

// Makes every house a counting one.
class CountingHouses : public NullCreatureService {
  public:
    // The component is added to the object passed in, and SetUp() casts the result back to
    // UnlockCounter to read its count.
    CampObjectBase* MakeHouse(engine::GameObject& object) override {
        return object.AddComponent<UnlockCounter>();
    }
};

// The window from its template over a live board engine, offered a house that counts its unlocks.
class PopupUnlockChestTest : public enginetest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SpareHudTemplates::Register();
        Catalogue({{kHouse, 1}});
        MakeEngine();
        // The service must be in place before MakeAt() below builds the house. With another
        // service the cast to UnlockCounter would give null and the assertion would stop the
        // setup.
        campEngine->Services().SetCreatures(std::make_shared<CountingHouses>());
        board->engine = campEngine;
        target = dynamic_cast<UnlockCounter*>(MakeAt(kHouse, 1, 2, 2));
        ASSERT_NE(target, nullptr);
        user = DataManager::UserData();
    }
    void TearDown() override {
        // The windows go first, while the board and the target they refer to are still there.
        if (PopupManager::HasInstance())
            engine::Object::DestroyImmediate(PopupManager::Instance()->gameObject());
        // One test changes this shared size, so the default is put back for whatever runs next.
        Static::uisizedelta = {720, 1280};
        EngineFixture::TearDown();
    }
    // The target is bound after showing, so the window is briefly up without one. With a live
    // target the engine gains a hold, while a null target is accepted and takes none.
    PopupUnlockChest* Open(CampObjectBase* object, int price) {
        auto* popup =
            PopupManager::Instance()->Show<PopupUnlockChest>(Vornalis::E_Resource::PopupUnlockChest);
        if (popup) popup->SetObject(object, price);
        return popup;
    }
    // True when both buttons respond, so a single one still held back makes it false.
    static bool Interactable(const PopupUnlockChest& popup) {
        return popup.buttonBuy->interactable() && popup.buttonClose->interactable();
    }

    UnlockCounter* target = nullptr;
    BasicUserDataContainer* user = nullptr;
};

TEST_F(PopupUnlockChestTest, BuyUnlocksOnlyWhenTheCoinsCoverThePrice) {
    using Outcome = PopupUnlockChest::Outcome;
    struct Case {
        int coins, price;
        Outcome outcome;
        int coinsAfter, unlocks;
        bool stillOpen;
    };
    // The price is met by an equal amount: 49 coins for 50 fall short and leave the window open,
    // 50 for 50 leave 0, and 120 for 50 leave 70. A price of 0 is a valid offer even to a player
    // without coins.
    const Case cases[] = {
        {49, 50, Outcome::ShortOfCoins, 49, 0, true},
        {50, 50, Outcome::Unlocked, 0, 1, false},
        {120, 50, Outcome::Unlocked, 70, 1, false},
        {0, 0, Outcome::Unlocked, 0, 1, false},
        // A price below nothing is no offer: nothing is paid to the player, nothing unlocked.
        {10, -5, Outcome::Refused, 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.coins << " coins for " << c.price);
        user->SetCoin(c.coins);
        // All cases share one house, so its count starts again from zero.
        target->unlocks = 0;
        PopupUnlockChest* popup = Open(target, c.price);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->textPrice->text(), std::to_string(c.price));
        // Gets past the pop-in, during which the buttons are held.
        StepSeconds(1);
        EXPECT_EQ(popup->OnButtonPlay(), c.outcome);
        EXPECT_EQ(user->coin(), c.coinsAfter);
        EXPECT_EQ(target->unlocks, c.unlocks);
        EXPECT_EQ(popup->gameObject()->activeSelf(), c.stillOpen);
        // The hold follows the window: one while it is still open, none as soon as the purchase
        // has closed it.
        EXPECT_EQ(campEngine->SuspendHolds(), c.stillOpen ? 1 : 0);
        // The first case plays the hint and the second expects it not to be playing, so the hint
        // must not survive into the next showing.
        bool hinted = popup->atMoreCoin->GetCurrentAnimatorStateInfo(0).IsName("PLAY");
        EXPECT_EQ(hinted, c.outcome == Outcome::ShortOfCoins);
        // In most cases the window is closed already. Closing it again must leave the count at
        // zero.
        popup->OnButtonClose();
        EXPECT_EQ(campEngine->SuspendHolds(), 0);
    }
}

TEST_F(PopupUnlockChestTest, PopsInWithItsButtonsHeldUntilTheScaleEnds) {
    Static::uisizedelta = {800, 1500};
    PopupUnlockChest* popup = Open(target, 10);
    ASSERT_NE(popup, nullptr);
    engine::Transform* panel = popup->popupPanel->transform();
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(popup->imageBlocker->color().a, 0.0f);
    EXPECT_EQ(popup->imageBlocker->rectTransform()->sizeDelta().x, 800);
    EXPECT_EQ(popup->imageBlocker->rectTransform()->sizeDelta().y, 1500);
    EXPECT_FALSE(Interactable(*popup));
    // The buttons are still held after 0.3 seconds and free after 0.7 in total, so the pop-in has
    // to end between those two moments.
    StepSeconds(0.3);
    EXPECT_FALSE(Interactable(*popup));
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_NEAR(popup->imageBlocker->color().a, PopupUnlockChest::DIMMER_ALPHA, 1e-3);
    EXPECT_TRUE(Interactable(*popup));
}

TEST_F(PopupUnlockChestTest, ClosedDuringThePopInItStaysClosedAndLetsTheBoardGo) {
    campEngine->SetStateSuspend();  // another modal's hold
    PopupUnlockChest* popup = Open(target, 10);
    ASSERT_NE(popup, nullptr);
    // One hold from the other modal and one from this window.
    EXPECT_EQ(campEngine->SuspendHolds(), 2);
    Step(5);
    popup->AndroidBackButton();
    // A second close right after the back button. If it released another hold, the count would
    // drop to 0 and the board would run under the other modal.
    popup->Hide();
    EXPECT_EQ(campEngine->SuspendHolds(), 1);
    // Runs past the time at which the pop-in would have ended. The interrupted animation must not
    // enable the buttons or bring the window back.
    StepSeconds(1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(Interactable(*popup));
    EXPECT_EQ(target->unlocks, 0);

    // Shown again, it pops in from nothing.
    popup = Open(target, 10);
    EXPECT_FLOAT_EQ(popup->popupPanel->transform()->localScale().x, 0.0f);
    StepSeconds(1);
    EXPECT_TRUE(Interactable(*popup));
    EXPECT_EQ(campEngine->SuspendHolds(), 2);
}

TEST_F(PopupUnlockChestTest, ATargetThatIsGoneIsNotPaidFor) {
    struct Case {
        const char* name;
        bool reuse;  // handed out again by the pool as another object
    };
    const Case cases[] = {{"terminated", false}, {"pooled again", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* house = dynamic_cast<UnlockCounter*>(MakeAt(kHouse, 1, 4, 4));
        ASSERT_NE(house, nullptr);
        // 100 coins cover the price of 50, so a refusal can come only from the missing target.
        user->SetCoin(100);
        PopupUnlockChest* popup = Open(house, 50);
        house->Terminate();
        if (c.reuse) {
            // The pool returns the very same address, so neither a null check nor a pointer
            // comparison reveals that the offered house is gone. The window has to tell the
            // earlier use of the object from the present one.
            ASSERT_EQ(MakeAt(kHouse, 1, 4, 4), house);
        }
        EXPECT_EQ(popup->OnButtonPlay(), PopupUnlockChest::Outcome::Refused);
        EXPECT_EQ(user->coin(), 100);
        EXPECT_EQ(house->unlocks, 0);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        if (c.reuse) house->Terminate();
    }
}

TEST_F(PopupUnlockChestTest, ShowsTheChestPanelForAnObjectWithoutAChain) {
    struct Case {
        ObjectChainType chain;
        bool chestShown;
    };
    const Case cases[] = {{ObjectChainType::NONE, true}, {ObjectChainType::CreatureHouse, false}};
    for (const Case& c : cases) {
        // The chain type is written straight into the spec before opening, because the choice of
        // panel is made when the target is bound.
        target->_objectSpec.chainType = c.chain;
        PopupUnlockChest* popup = Open(target, 1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->chestPanel->activeSelf(), c.chestShown);
        EXPECT_EQ(popup->eggnestPanel->activeSelf(), !c.chestShown);
        // Gives the hold back, so the zero checked after the loop speaks for the showing without a
        // target.
        popup->Hide();
    }
    // Without a target neither shows, and no board is held.
    PopupUnlockChest* popup = Open(nullptr, 1);
    EXPECT_FALSE(popup->chestPanel->activeSelf());
    EXPECT_FALSE(popup->eggnestPanel->activeSelf());
    EXPECT_EQ(campEngine->SuspendHolds(), 0);
    EXPECT_EQ(popup->OnButtonPlay(), PopupUnlockChest::Outcome::Refused);
}

}  // namespace
