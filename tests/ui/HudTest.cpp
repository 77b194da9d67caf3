/*
 * Tests the small displays around the board and the rules behind their numbers. Text formats,
 * gauge widths and the choice of sell buttons are plain functions, checked with tables of values.
 * Gauges and currency counters change over time, so their fixtures run a world and the tests step
 * its frames, reading the values in the middle of a change as well as at its end. The counters and
 * the unlock charge work on real user data, which must be initialized before anything reads a
 * balance. Several tests also end a display early, by destroying or clearing it, and check that it
 * then stays silent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "board/HudService.h"
#include "data/StartUpFixture.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopupObjectUnlock.h"
#include "ui/UIAreaUnlock.h"
#include "ui/UICoinBar.h"
#include "ui/UIDescriptionBar_Module_Buttons.h"
#include "ui/UIDiamondBar.h"
#include "ui/UIFormat.h"
#include "ui/UIGaugeWidth.h"
#include "ui/UILifeGauge.h"
#include "ui/UIRemainTimer.h"

namespace {

TEST(UIFormatTest, GroupsThousandsWithAFixedSeparator) {
    struct Case {
        long long value;
        const char* grouped;
        const char* n0;
    };
    // The two formats differ at zero alone, where one leaves the text empty and the other writes
    // "0". LLONG_MIN is in the table because its positive counterpart does not fit in a long long,
    // so it cannot simply be negated and then grouped.
    const Case cases[] = {
        {0, "", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {1234567, "1,234,567", "1,234,567"},
        {-1234, "-1,234", "-1,234"},
        {LLONG_MIN, "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIFormat::GroupedOrEmpty(c.value), c.grouped) << c.value;
        EXPECT_EQ(UIFormat::N0(c.value), c.n0) << c.value;
    }
}

TEST(UIFormatTest, RemainingTimeTexts) {
    struct Case {
        int seconds;
        const char* text;
    };
    // A day or more keeps its whole hours, so a long sleep never reads as a short one.
    const Case cases[] = {{3725, "1h 2m"}, {125, "2m 5s"}, {59, "59s"}, {90000, "25h 0m"},
                          {3600, "1h 0m"}, {60, "1m 0s"},  {0, "0s"},   {-5, "0s"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIFormat::RemainTime(c.seconds), c.text) << c.seconds;
}

TEST(UIGaugeWidthTest, TruncatesAndClampsToTheFullBar) {
    struct Case {
        int value, max, width;
    };
    // The full bar is 90 wide. 3 of 7 gives 270 / 7 = 38.57, cut to 38, and 9 of 7 stops at 90. A
    // maximum of 0 gives an empty bar in place of a division by zero. 90 × INT_MAX does not fit in
    // an int, so the INT_MAX rows fail if the product is formed in that type.
    const Case cases[] = {{3, 7, 38}, {7, 7, 90}, {9, 7, 90},       {0, 7, 0},
                          {5, 0, 0},  {-1, 7, 0}, {INT_MAX, 2, 90}, {INT_MAX, INT_MAX, 90}};
    for (const Case& c : cases)
        EXPECT_EQ(UIGaugeWidth::Of(c.value, c.max), c.width) << c.value << "/" << c.max;
}

TEST(SellRuleTest, ButtonsByPriceAndHouses) {
    using Buttons = UIDescriptionBar_Module_Buttons::SellButtons;
    struct Case {
        bool isHouse;
        int price;
        int distinctHouses;  // one house on two cells is one house
        Buttons expected;
    };
    // The first flag is the sell button and the second the discard button.
    const Buttons none{false, false}, sell{true, false}, discard{false, true}, both{true, true};
    // The price carries more than an amount. For an ordinary object -1 removes both buttons, while
    // 0 and -2 merely rule out the sale. For a house the count is looked at first: with fewer than
    // two no price brings up a button, and with two even -1 can be discarded.
    const Case cases[] = {
        // Any other object: the houses on the board do not matter.
        {false, 25, 1, sell},
        {false, 0, 1, discard},
        {false, -1, 1, none},
        {false, -2, 1, discard},
        {false, 25, 2, sell},
        // The only house, on one cell or on two, stays.
        {true, 25, 1, none},
        {true, 0, 1, none},
        {true, -1, 1, none},
        {true, -2, 1, none},
        // With another house on the board it may go, and is sold only for a positive price.
        {true, 25, 2, both},
        {true, 0, 2, discard},
        {true, -1, 2, discard},
        {true, -2, 2, discard},
        {true, 25, 0, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIDescriptionBar_Module_Buttons::SellRule(c.isHouse, c.price, c.distinctHouses), c.expected)
            << "house " << c.isHouse << " price " << c.price << " houses " << c.distinctHouses;
}

class GaugeTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The tween manager is tied to this test's world before the scene is loaded, and one frame
        // is stepped before the test body starts.
        engine::TweenManager::AttachTo(world());
        engine::SceneManager::RegisterScene("Gauges", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Gauges");
        Step();
    }
    void TearDown() override {
        // A test may end with a tween still running, so the tweens are killed before the world
        // they act in is taken down.
        engine::TweenManager::Instance().KillAll();
        WorldFixture::TearDown();
    }
    template <class T>
    T* Make(const char* name) {
        // The bar is 90 wide from the start, the full width in the gauge tests above, and the new
        // component is added after its children exist. Each call overwrites the fixture's bar and
        // label, and the test must still hand them to the gauge itself.
        engine::GameObject* go = engine::GameObject::Create(name);
        bar = engine::GameObject::Create("Bar", go->transform())->AddComponent<engine::RectTransform>();
        bar->SetSizeDelta({90, 12});
        label = engine::GameObject::Create("Text", go->transform())->AddComponent<engine::Text>();
        return go->AddComponent<T>();
    }
    engine::RectTransform* bar = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(GaugeTest, HealGaugeFillsAndRaisesCompleteOnceForTwoQuickHeals) {
    auto* gauge = Make<UILifeGauge>("PotionGauge");
    gauge->gaugebar = bar;
    gauge->text = label;
    gauge->Setup(7, 1);
    EXPECT_EQ(label->text(), "Healed : 1/7");
    int completes = 0;
    gauge->COMPLETE.Add([&] { ++completes; });

    // The number passed is the new total and not a gain: after 2 and then 3 the gauge shows 3 of
    // 7. The second call comes two frames into the first fill and takes its place, so one
    // completion is raised and not two.
    gauge->PlayClarifyAction(2);
    Step(2);
    gauge->PlayClarifyAction(3);
    StepSeconds(0.2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(gauge->showinglife, 3);
    // The fill moves the shown life, while the current life stays at the 1 given to Setup.
    EXPECT_EQ(gauge->currentlife, 1);
    // 3 of 7 gives the truncated width of 38. The height of 12 has to survive, as the fill changes
    // the width alone.
    EXPECT_EQ(bar->sizeDelta().x, 38);
    EXPECT_EQ(bar->sizeDelta().y, 12);
    EXPECT_EQ(label->text(), "Healed : 3/7");

    // 12 is above the maximum of 7, so the bar stops at its full width. The fill still counts as
    // complete and raises the event a second time.
    gauge->PlayClarifyAction(12);
    StepSeconds(0.2);
    EXPECT_EQ(bar->sizeDelta().x, 90);
    EXPECT_EQ(completes, 2);
}

TEST_F(GaugeTest, HealGaugeDestroyedMidFillRaisesNothing) {
    auto* gauge = Make<UILifeGauge>("PotionGauge");
    gauge->Setup(7, 0);
    int completes = 0;
    gauge->COMPLETE.Add([&] { ++completes; });
    gauge->PlayClarifyAction(5);
    Step();
    // The gauge goes one frame into its fill. The 0.3 seconds that follow are longer than the 0.2
    // in which the test above sees a fill complete, so a late completion would show up here. The
    // gauge pointer must not be used after this.
    engine::Object::Destroy(gauge->gameObject());
    StepSeconds(0.3);
    EXPECT_EQ(completes, 0);
}

TEST_F(GaugeTest, AreaGaugeWithNoRequirementStaysEmpty) {
    auto* gauge = Make<UIAreaUnlock>("AreaUnlockGauge");
    gauge->gaugebar = bar;
    gauge->text = label;
    // A requirement of 0 gives no width, however much has been gathered, but the text still prints
    // both numbers. The next call shows that the same gauge recovers once there is a real
    // requirement.
    gauge->SetCurrentStatus(5, 0);
    EXPECT_EQ(bar->sizeDelta().x, 0);
    EXPECT_EQ(label->text(), "5/0");
    gauge->SetCurrentStatus(3, 7);
    EXPECT_EQ(bar->sizeDelta().x, 38);
    EXPECT_EQ(label->text(), "3/7");
}

TEST_F(GaugeTest, TimerHidesItselfAndWritesOnlyNewSeconds) {
    engine::GameObject* go = engine::GameObject::Create("uiRemainTimer");
    label = go->AddComponent<engine::Text>();
    auto* timer = go->AddComponent<UIRemainTimer>();
    // Adding the component is enough to switch the object off, before any time has been set.
    EXPECT_FALSE(go->activeSelf());
    timer->txtTimer = label;
    timer->UpdateTimer(3725);
    EXPECT_EQ(label->text(), "1h 2m");
    // The marker stands in for the timer's own text. It survives a second call with the same 3725
    // seconds, which proves that nothing was written, and a new time replaces it.
    label->SetText("marker");
    timer->UpdateTimer(3725);
    EXPECT_EQ(label->text(), "marker");
    timer->UpdateTimer(125);
    EXPECT_EQ(label->text(), "2m 5s");
}

class CounterTest : public StartUpFixture {
  protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        DataManager::Instance()->Initialize();
        // A fatal failure in SetUp keeps the test body from running, so no test works on user data
        // that is not ready.
        ASSERT_TRUE(DataManager::Instance()->IsReady());
        user = DataManager::UserData();
        engine::GameObject* go = engine::GameObject::Create("CoinBar");
        text = go->AddComponent<engine::Text>();
        // Init is left to the tests, because the counter takes the balance of that moment as its
        // starting value and each test wants a different one.
        coins = go->AddComponent<UICoinBar>();
        coins->count = text;
        engine::GameObject* d = engine::GameObject::Create("DiamondBar");
        diamondText = d->AddComponent<engine::Text>();
        diamonds = d->AddComponent<UIDiamondBar>();
        diamonds->count = diamondText;
    }
    BasicUserDataContainer* user = nullptr;
    engine::Text* text = nullptr;
    engine::Text* diamondText = nullptr;
    UICoinBar* coins = nullptr;
    UIDiamondBar* diamonds = nullptr;
};

TEST_F(CounterTest, ShowsZeroAndGroupedValues) {
    user->SetCoin(0);
    coins->Init();
    EXPECT_EQ(text->text(), "0");
    // Clear comes before the new balance, so the counter does not hear the change and count
    // towards it. The second Init then shows the full value at once, with no frame stepped.
    coins->Clear();
    user->SetCoin(1234567);
    coins->Init();
    EXPECT_EQ(text->text(), "1,234,567");
}

TEST_F(CounterTest, CountsTowardTheNewValueOverASecond) {
    user->SetCoin(100);
    coins->Init();
    user->SpendCoin(30);
    // Ten frames fall inside the one-second count from 100 down to 70, so the shown value must lie
    // strictly between the two. The text has to follow that value and not the new balance.
    Step(10);
    int mid = coins->_intCurrentShowingCount;
    EXPECT_LT(mid, 100);
    EXPECT_GT(mid, 70);
    EXPECT_EQ(text->text(), UIFormat::N0(mid));
    StepSeconds(1.0);
    EXPECT_EQ(text->text(), "70");
    // Once the target is reached the tween has to end too, not just stop changing the number.
    EXPECT_FALSE(coins->_showingTween.IsActive());
}

TEST_F(CounterTest, RetargetMidCountStartsFromTheShownValueForAnotherSecond) {
    user->SetCoin(0);
    coins->Init();
    user->EarnCoin(100);
    StepSeconds(0.5);
    int shown = coins->_intCurrentShowingCount;
    // Both bounds are asserted because the rest of the test means nothing unless the first count
    // is still under way.
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 100);
    user->EarnCoin(100);
    Step();
    EXPECT_GE(coins->_intCurrentShowingCount, shown);  // no jump backwards, no jump to the end
    EXPECT_LT(coins->_intCurrentShowingCount, 200);
    // The first count runs from 0 to about 1.0 second and the second from about 0.5 to 1.5. This
    // step reaches about 1.3, where the value must still be short of 200, and the next one reaches
    // about 1.6, where it must have arrived.
    StepSeconds(0.8);
    EXPECT_LT(coins->_intCurrentShowingCount, 200);  // the first count would have ended by now
    StepSeconds(0.3);
    EXPECT_EQ(text->text(), "200");
}

TEST_F(CounterTest, ClearStopsHearingAndCounting) {
    user->SetCoin(10);
    coins->Init();
    user->EarnCoin(90);
    Step(5);
    // Clear comes in the middle of a count, so the text stays at whatever value it had reached.
    // The 1.5 seconds below are longer than a whole count, enough for a tween left running or a
    // balance change still heard to alter it.
    coins->Clear();
    std::string frozen = text->text();
    user->EarnCoin(1000);
    StepSeconds(1.5);
    EXPECT_EQ(text->text(), frozen);
    EXPECT_EQ(coins->_intCurrentCount, 0);
}

TEST_F(CounterTest, DiamondsCountTheSameWay) {
    user->SetDiamond(5);
    diamonds->Init();
    // Setting the balance outright starts a count just as earning does, and 1.1 seconds is a
    // little more than the count needs.
    user->SetDiamond(25);
    StepSeconds(1.1);
    EXPECT_EQ(diamondText->text(), "25");
}

class UnlockChargeTest : public StartUpFixture {
  protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        DataManager::Instance()->Initialize();
        ASSERT_TRUE(DataManager::Instance()->IsReady());
        user = DataManager::UserData();
    }
    BasicUserDataContainer* user = nullptr;
};

// Counts the answers of an unlock offer into counts that outlive it.
class UnlockAnswers : public ChestUnlockListener {
  public:
    UnlockAnswers(int& paid, int& refused) : paid_(paid), refused_(refused) {}
    void OnChestUnlockPaid() override { ++paid_; }
    void OnChestUnlockRefused() override { ++refused_; }

  private:
    int& paid_;
    int& refused_;
};

TEST_F(UnlockChargeTest, TheUnlockOfferAnswersOnlyAListenerStillAlive) {
    auto* popup = engine::GameObject::Create("PopupObjectUnlock")->AddComponent<PopupObjectUnlock>();
    ChestSpec spec;
    spec.unlockCurrencyType = CurrencyType::COIN;
    spec.unlockPrice = 5;
    int paid = 0;
    int refused = 0;
    auto listener = std::make_shared<UnlockAnswers>(paid, refused);
    popup->SetObject(nullptr, &spec, listener);
    popup->OnButtonClose();
    EXPECT_EQ(refused, 1);

    // This releases the test's only hold on the listener. Had the popup kept it alive, the close
    // below would raise refused to 2, so the popup must not own it. Callers have to keep their
    // listener for as long as they want an answer.
    listener.reset();
    popup->OnButtonClose();
    popup->OnButtonPlay();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(paid, 0);
}

TEST_F(UnlockChargeTest, ChargesOnlyWhatThePlayerCanCover) {
    using Outcome = PopupObjectUnlock::Outcome;
    struct Case {
        CurrencyType currency;
        int balance;
        int price;
        Outcome outcome;
        int after;
    };
    // A balance equal to the price is enough, and one less is refused with nothing taken. A
    // currency the charge does not know is Free: 7 coins against a price of 50 still pass and stay
    // 7.
    const Case cases[] = {
        {CurrencyType::COIN, 49, 50, Outcome::ShortOfCoins, 49},
        {CurrencyType::COIN, 50, 50, Outcome::Paid, 0},
        {CurrencyType::PEARL, 9, 10, Outcome::ShortOfPearls, 9},
        {CurrencyType::PEARL, 12, 10, Outcome::Paid, 2},
        {CurrencyType::GEM_STONE, 2, 3, Outcome::ShortOfDiamonds, 2},
        {CurrencyType::GEM_STONE, 3, 3, Outcome::Paid, 0},
        {CurrencyType::UNKNOWN, 7, 50, Outcome::Free, 7},
        {static_cast<CurrencyType>(9), 7, 50, Outcome::Free, 7},
    };
    for (const Case& c : cases) {
        // Only the currency under test gets the balance and the others are set to 0, so a charge
        // to the wrong one comes up short. For an unknown currency the balance goes into coins,
        // where the check below can see that it was left alone.
        user->SetCoin(c.currency == CurrencyType::COIN || static_cast<int>(c.currency) > 3 ||
                              c.currency == CurrencyType::UNKNOWN
                          ? c.balance
                          : 0);
        user->SetPearl(c.currency == CurrencyType::PEARL ? c.balance : 0);
        user->SetDiamond(c.currency == CurrencyType::GEM_STONE ? c.balance : 0);
        EXPECT_EQ(PopupObjectUnlock::Charge(c.currency, c.price), c.outcome) << static_cast<int>(c.currency);
        // The balance is read back from the currency that was filled above, with coins again
        // standing for the unknown ones. The two choices have to agree when a currency is added.
        int balance = c.currency == CurrencyType::PEARL       ? user->pearl()
                      : c.currency == CurrencyType::GEM_STONE ? user->diamond()
                                                              : user->coin();
        EXPECT_EQ(balance, c.after) << static_cast<int>(c.currency) << " " << c.balance;
    }
}

}  // namespace
