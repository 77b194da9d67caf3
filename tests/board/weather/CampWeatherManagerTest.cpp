/*
 * Runs the weather over a 3 x 3 board and checks what a rain or a snow does in time: it holds the
 * board for the five seconds it pours, drops puddles if it is rain, and stays in the skill list
 * until it has wound down about four seconds later. The tests advance the weather by hand in steps
 * of 0.05 s, except the last, which steps the world and lets the board engine run it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardLandService.h"
#include "board/BoardServices.h"
#include "board/ObjectTestSupport.h"
#include "board/engine/CampEngine.h"
#include "board/weather/CampWeatherManager.h"
#include "board/weather/CampWeatherSkill.h"
#include "content/WeatherGenerator.h"
#include "content/WeatherTemplates.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace {

constexpr int kTree = 1001;

// The weather with its seams, a board with a puddle row and trees, and a board engine to hold.
class CampWeatherManagerTest : public objecttest::ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        Catalogue({{0, 1}, {kTree, 1}});
        MakeBoard(3, 3);
        engine::GameObject* host = engine::GameObject::Create("CampEngine");
        board = host->AddComponent<CampEngine>();
        weather = CampWeatherManager::Instance();
        weather->Init();
        weather->SetCamp(*camp);
    }
    void TearDown() override {
        CampWeatherManager::Release();
        BoardServices::Current().Reset();
        ObjectFixture::TearDown();
    }
    void Run(float seconds) {
        // Adding half before the cut rounds to the nearest step: 2.6f - 0.5f may come out just
        // under 2.1, which still gives 42 steps, not 41.
        const int steps = static_cast<int>(seconds * 20 + 0.5f);
        for (int i = 0; i < steps; ++i)
            weather->UpdateMe(0.05f);
    }
    int Puddles() const {
        int n = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (auto* o = camp->GetCell(x, y)->campobject;
                    o && o->GetObjectID() == Utils::MakeObjectID(0, 1))
                    ++n;
        return n;
    }

    CampEngine* board = nullptr;
    CampWeatherManager* weather = nullptr;
};

TEST_F(CampWeatherManagerTest, WithoutAStartTheSeasonStaysIntro) {
    // 700 s is more than two of the gaps of about 300 s that bring rain once the weather is
    // started.
    Run(700);
    EXPECT_EQ(weather->eCurrentWeather, E_WEATHER::INTRO);
    EXPECT_EQ(BoardLandService().CurrentWhether(), E_WEATHER::INTRO);
    EXPECT_TRUE(weather->Skills().empty());
    EXPECT_EQ(Puddles(), 0);
}

TEST_F(CampWeatherManagerTest, ARainHoldsTheBoardFiveSecondsAndDropsFourPuddles) {
    MakeAt(kTree, 1, 0, 0);
    weather->StartWeather();
    EXPECT_EQ(weather->eCurrentWeather, E_WEATHER::SUMMER);
    ASSERT_EQ(weather->Skills().size(), 1u);
    EXPECT_EQ(board->SuspendHolds(), 1);
    struct Moment {
        float at;
        int holds, puddles;
        bool pouring;
    } moments[] = {{0.5f, 1, 0, true}, {2.6f, 1, 2, true}, {4.8f, 1, 4, true}, {5.3f, 0, 4, false}};
    float now = 0;
    // The table's times count from the start of the rain, so each turn runs only the difference.
    // At 5.3 s the board is free, yet the skill is still listed; the 4 s after the loop take it to
    // 9.3 s, past its end.
    for (const Moment& m : moments) {
        Run(m.at - now);
        now = m.at;
        EXPECT_EQ(board->SuspendHolds(), m.holds) << m.at;
        EXPECT_EQ(Puddles(), m.puddles) << m.at;
        ASSERT_EQ(weather->Skills().size(), 1u);
        EXPECT_EQ(weather->Skills().front()->_isRainyPouring, m.pouring) << m.at;
    }
    Run(4);  // done 4 s after pouring ends
    EXPECT_TRUE(weather->Skills().empty());
    EXPECT_EQ(Puddles(), 4);
}

TEST_F(CampWeatherManagerTest, EveryGapBringsAnotherSummerRainAndNeverWinter) {
    weather->StartWeather();
    weather->StartWeather();  // once only
    EXPECT_EQ(weather->Skills().size(), 1u);
    Run(230);
    EXPECT_FALSE(weather->_bPreAlerted);
    Run(15);  // 60 s before the change
    EXPECT_TRUE(weather->_bPreAlerted);
    // This makes 302 s in all. The second rain still holds the board then, so it began less than
    // five seconds before; the first has long left the list, which is why one skill is counted.
    Run(57);
    EXPECT_EQ(weather->eCurrentWeather, E_WEATHER::SUMMER);
    EXPECT_FALSE(weather->_bPreAlerted);
    EXPECT_EQ(weather->Skills().size(), 1u);  // the second rain
    EXPECT_EQ(board->SuspendHolds(), 1);
}

TEST_F(CampWeatherManagerTest, SnowPoursWithoutPuddlesAndStoppingAnyPourLeavesTheBoardLive) {
    weather->StartWinter();
    ASSERT_EQ(weather->Skills().size(), 1u);
    EXPECT_EQ(board->SuspendHolds(), 1);
    Run(5.5f);
    EXPECT_EQ(board->SuspendHolds(), 0);
    EXPECT_EQ(Puddles(), 0);

    weather->StartSummer();
    Run(1.5f);
    EXPECT_EQ(board->SuspendHolds(), 1);
    // The rain started last, so it is the one at the back. Its hold goes within this call, while
    // the skill itself leaves the list only with the next updates; the snow, 7 s old by now,
    // stays.
    weather->Skills().back()->SetSkillDone();
    EXPECT_EQ(board->SuspendHolds(), 0);
    Run(0.1f);
    EXPECT_EQ(weather->Skills().size(), 1u);  // the snow still winds down
    Run(4);
    EXPECT_TRUE(weather->Skills().empty());
}

TEST_F(CampWeatherManagerTest, APuddleOnAFullBoardPlacesNothingAndIsUsedUp) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            MakeAt(kTree, 1, x, y);
    // Nine trees fill all nine cells. The 10 s outlast the whole rain, so puddles with no place to
    // go neither delay its end nor keep the board held.
    weather->StartWeather();
    Run(10);
    EXPECT_EQ(Puddles(), 0);
    EXPECT_TRUE(weather->Skills().empty());
    EXPECT_EQ(board->SuspendHolds(), 0);
}

// The rain pours its pooled generator over the board: it rises with the skill's tween while the objects on
// open land are weathered, and sinks again once the board is let go.
TEST_F(CampWeatherManagerTest, TheRainPoursItsGeneratorOverTheObjectsOnOpenLand) {
    // Registered before the rain starts, because the skill must already have its generator when
    // StartWeather returns.
    WeatherTemplates::Register();
    CampObjectBase* tree = MakeAt(kTree, 1, 1, 1);
    weather->StartWeather();
    ASSERT_EQ(weather->Skills().size(), 1u);
    const CampWeatherSkill& rain = *weather->Skills().front();
    EXPECT_EQ(rain._listRained, std::vector<CampObjectBase*>{tree});
    ASSERT_NE(rain.rain, nullptr);
    auto* generator = rain.rain->GetComponent<WeatherGenerator>();
    ASSERT_NE(generator, nullptr);
    EXPECT_FLOAT_EQ(generator->Intensity(), 0.0f);
    // The board engine runs the weather each frame.
    StepSeconds(3.1);
    EXPECT_FLOAT_EQ(generator->Intensity(), 1.0f);
    EXPECT_EQ(board->SuspendHolds(), 1);
    StepSeconds(2.2);  // pouring has ended
    EXPECT_EQ(board->SuspendHolds(), 0);
    // This ends at 8.4 s, when the generator has sunk to nothing but the rain, listed for about 9
    // s, is not yet gone.
    StepSeconds(3.1);
    EXPECT_FLOAT_EQ(generator->Intensity(), 0.0f);
    EXPECT_FALSE(tree->IsTerminated());
    engine::Templates::Clear();
}

}  // namespace
