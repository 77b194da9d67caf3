/*
 * Checks the weighted dice: reading it from text, rolling it and the limits on its weights. A text
 * lists faces as "rate,value", parted by "/", and the total of the rates sets the range of draws,
 * from 0 to the total minus 1. Tests of exact results hand in the draw themselves; the others roll
 * through the engine's shared random generator, seeded where the sequence matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Dice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

struct ParseCase {
    const char* text;
    bool ok;
    // The faces still held after parsing, also when it fails; each is a rate followed by a value.
    std::vector<DiceFaceInfo> faces;
};

class DiceParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DiceParseTest, KeepsTheFacesReadBeforeABadPiece) {
    const ParseCase& c = GetParam();
    engine::LogCapture capture;
    Dice dice;
    dice.AddDiceRate(DiceFaceInfo(99, 99));  // a reused dice starts over
    EXPECT_EQ(Dice::TryParse(c.text, dice), c.ok);
    EXPECT_EQ(dice.listRates, c.faces);
    int total = 0;
    for (const DiceFaceInfo& face : c.faces)
        total += face.rate;
    // The total must match the kept faces alone, so neither the old 99 nor a refused face may
    // remain in it.
    EXPECT_EQ(dice.totalRate, total);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error) > 0, !c.ok);
}

// Spaces and a plus sign are accepted, and a value may be negative but a rate may not. An empty
// text is a valid dice without faces, while an empty piece, as after the last "/" in "10,1/", is
// an error. 2147483647 is the largest int, so the face after it would overflow the total and is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DiceParseTest,
    ::testing::Values(ParseCase{"", true, {}}, ParseCase{"70,5/30,6", true, {{70, 5}, {30, 6}}},
                      ParseCase{"10,1/", false, {{10, 1}}}, ParseCase{"10,1,2", false, {}},
                      ParseCase{" +5 , 7", true, {{5, 7}}}, ParseCase{"5,-7", true, {{5, -7}}},
                      ParseCase{"-1,3", false, {}}, ParseCase{"1,3/x,4", false, {{1, 3}}},
                      ParseCase{"1.5,3", false, {}}, ParseCase{"/1,3", false, {}},
                      ParseCase{"2147483647,1/1,2", false, {{2147483647, 1}}},
                      ParseCase{"99999999999,1", false, {}}));

struct RollCase {
    const char* text;
    int draw;
    bool ok;
    int result;
};

class DiceRollTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(DiceRollTest, FirstFaceCoveringTheDrawWins) {
    const RollCase& c = GetParam();
    Dice dice;
    ASSERT_TRUE(Dice::TryParse(c.text, dice));
    // No case expects -5, so a roll that leaves the result untouched is noticed. A failed roll
    // must set it to 0.
    int result = -5;
    EXPECT_EQ(dice.TryRollDiceWithDraw(c.draw, result), c.ok);
    EXPECT_EQ(result, c.result);
}

// With "70,5/30,6", draws 0 to 69 give 5 and 70 to 99 give 6. A face of rate 0 covers no draw, so
// in "0,7/5,8" draw 0 already gives 8.
INSTANTIATE_TEST_SUITE_P(Draws, DiceRollTest,
                         ::testing::Values(RollCase{"70,5/30,6", 0, true, 5},
                                           RollCase{"70,5/30,6", 69, true, 5},
                                           RollCase{"70,5/30,6", 70, true, 6},
                                           RollCase{"70,5/30,6", 99, true, 6},
                                           RollCase{"0,7/5,8", 0, true, 8}, RollCase{"0,7/5,8", 4, true, 8},
                                           RollCase{"0,7", 0, false, 0}, RollCase{"", 0, false, 0}));

TEST(DiceTest, RollsOnlyFacesWithWeight) {
    Dice dice;
    // Faces of rate 0 stand first and in the middle, the places where a wrong comparison at a
    // boundary would pick them.
    ASSERT_TRUE(Dice::TryParse("0,7/5,8/0,9/3,10", dice));
    for (int i = 0; i < 200; ++i) {
        int result = 0;
        ASSERT_TRUE(dice.TryRollDice(result));
        EXPECT_TRUE(result == 8 || result == 10) << result;
    }
    Dice empty;
    int result = 3;
    EXPECT_FALSE(empty.TryRollDice(result));
    EXPECT_EQ(result, 0);
}

TEST(DiceTest, SeededRollsRepeat) {
    Dice dice;
    ASSERT_TRUE(Dice::TryParse("70,5/30,6", dice));
    auto rolls = [&dice](uint32_t seed) {
        // Seeding restarts the shared generator, so each call of the lambda begins the same
        // sequence.
        engine::Random::InitState(seed);
        std::vector<int> results;
        for (int i = 0; i < 50; ++i) {
            int result = 0;
            EXPECT_TRUE(dice.TryRollDice(result));
            results.push_back(result);
        }
        return results;
    };
    std::vector<int> first = rolls(7);
    EXPECT_EQ(rolls(7), first);
    // Both faces must turn up, otherwise a dice stuck on one value would pass as repeatable.
    EXPECT_NE(std::count(first.begin(), first.end(), 5), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), 6), 0);
}

TEST(DiceTest, GetAllValuesKeepsRepeats) {
    Dice dice;
    ASSERT_TRUE(Dice::TryParse("1,3/1,3", dice));
    // The 42 shows that the list is replaced and not added to.
    std::vector<int> values{42};
    dice.GetAllValues(values);
    EXPECT_EQ(values, (std::vector<int>{3, 3}));
}

TEST(DiceTest, RefusesNegativeAndOverflowingRates) {
    engine::LogCapture capture;
    Dice dice;
    EXPECT_FALSE(dice.AddDiceRate(DiceFaceInfo(-1, 3)));
    EXPECT_TRUE(dice.AddDiceRate(DiceFaceInfo(INT_MAX, 1)));
    // The total is already at INT_MAX, so even a rate of 1 is refused, and the dice stays as it
    // was.
    EXPECT_FALSE(dice.AddDiceRate(DiceFaceInfo(1, 2)));
    EXPECT_EQ(dice.totalRate, INT_MAX);
    EXPECT_EQ(dice.listRates.size(), 1u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    int result = 0;
    // The highest valid draw for this total, still covered by the single face.
    EXPECT_TRUE(dice.TryRollDiceWithDraw(INT_MAX - 1, result));
    EXPECT_EQ(result, 1);
}

}  // namespace
