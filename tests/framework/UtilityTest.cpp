/*
 * Checks a set of small helpers for formatting and shortening text, parsing enum names, editing
 * and shuffling lists, sharing wait objects, copying folders and counting a number up on screen.
 * Most tests call a static helper and compare its result directly. The folder tests use the
 * framework fixture for a scratch directory, and the counting test uses it for frames that advance
 * a routine. Many cases sit at a boundary, such as an empty list, a zero limit or a zero duration,
 * where the helpers return a defined fallback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/FrameworkFixture.h"
#include "framework/TUtils.h"
#include "framework/Utility.h"
#include "framework/YieldInstructionCache.h"

using Vornalis::Utility;

// The values leave gaps, so a conversion that returned the table position would be caught: Pear is
// at position 2 but has the value 5.
enum class Fruit { None = 0, Apple = 3, Pear = 5 };

template <>
struct Vornalis::EnumNames<Fruit> {
    static constexpr std::pair<std::string_view, Fruit> entries[] = {
        {"None", Fruit::None}, {"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}};
};

TEST(UtilityFormat, FillsCompositeFormatsIndependently) {
    std::string first = Utility::UseStringBuilder("{0}_{1}", "LocalUser", "KFV");
    std::string second = Utility::UseStringBuilder("{0}/{1}/{0}", "a", 2);
    EXPECT_EQ(first, "LocalUser_KFV");
    EXPECT_EQ(second, "a/2/a");
    // The inner call finishes while the outer call's arguments are being evaluated, so neither may
    // disturb the other's text.
    EXPECT_EQ(Utility::UseStringBuilder("{0}_{1}", Utility::UseStringBuilder("{0}", "x"), "y"), "x_y");
    engine::LogCapture capture;
    // With no argument for {1} the whole result is empty and one error is logged; the part that
    // could be filled is not returned.
    EXPECT_EQ(Utility::UseStringBuilder("{0}_{1}", "only one"), "");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

TEST(UtilityEnum, ConvertsExactNamesOnly) {
    struct Case {
        const char* name;
        bool found;
        Fruit value;
    };
    const Case cases[] = {{"Apple", true, Fruit::Apple},
                          {"Pear", true, Fruit::Pear},
                          {"apple", false, Fruit::None},
                          {"", false, Fruit::None},
                          {"Plum", false, Fruit::None}};
    for (const Case& c : cases) {
        // Starts as Pear so that a failed conversion is seen to overwrite it with None. A caller
        // cannot keep a default in the variable.
        Fruit out = Fruit::Pear;
        EXPECT_EQ(Utility::TryConvertEnumToEnum(c.name, out), c.found) << c.name;
        EXPECT_EQ(out, c.value) << c.name;
    }
}

TEST(UtilityText, LimitsLengthAndBytes) {
    // A text over the limit keeps limit - 1 characters and gains three dots, so the result can be
    // longer than the limit: four letters and the dots make 7 for a limit of 5. A text of exactly
    // the limit is left as it is.
    EXPECT_EQ(Utility::LimitLengthString("abcdefghij", 5), "abcd...");
    EXPECT_EQ(Utility::LimitLengthString("abcde", 5), "abcde");
    EXPECT_EQ(Utility::LimitLengthString("abc", 0), "...");
    // The limit counts characters, not encoded bytes: two of the four syllables are kept for a
    // limit of 3.
    EXPECT_EQ(Utility::LimitLengthString("가나다라", 3), "가나...");
    // Hangul counts 2, Latin 1; cut one character before the one that passes the limit.
    EXPECT_EQ(Utility::LimitByteString("abcdef", 4), "abc..");
    // The running count is 2, 4, 6, so the third syllable passes the limit of 4. The cut falls one
    // character earlier and keeps a single syllable.
    EXPECT_EQ(Utility::LimitByteString("가나다", 4), "가..");
    EXPECT_EQ(Utility::LimitByteString("abc", 3), "abc");
    EXPECT_EQ(Utility::LimitByteString("가", 1), "..");
}

TEST(UtilityNumbers, GroupsDigitsAndCountsUp) {
    EXPECT_EQ(Utility::GetAnimateNumber(1234567, true), "1,234,567");
    // The minus sign takes no part in the grouping, so no separator follows it directly.
    EXPECT_EQ(Utility::GetAnimateNumber(-1000, true), "-1,000");
    EXPECT_EQ(Utility::GetAnimateNumber(999, true), "999");
    EXPECT_EQ(Utility::GetAnimateNumber(1234567, false), "1234567");
    // Elapsed over duration is 0.5 / 2 = 0.25, giving 25 on the way up and 100 - 25 = 75 on the
    // way down.
    EXPECT_EQ(Utility::AnimateNumberValue(0, 100, 0.5f, 2.0f), 25);
    EXPECT_EQ(Utility::AnimateNumberValue(100, 0, 0.5f, 2.0f), 75);
    EXPECT_EQ(Utility::AnimateNumberValue(0, 100, 2.0f, 2.0f), 100);
    // A zero duration returns the target at once, where a plain division would be 0 / 0.
    EXPECT_EQ(Utility::AnimateNumberValue(0, 100, 0.0f, 0.0f), 100);
}

TEST(UtilityLists, AddRemoveAndRanges) {
    std::vector<int> list = {1, 2, 3};
    EXPECT_FALSE(Utility::AddListNotContains(list, 2));
    EXPECT_TRUE(Utility::AddListNotContains(list, 4));
    Utility::ArrayAdd(list, std::vector<int>{7, 8});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 7, 8}));
    // Items are checked against the growing list, so the second 9 is refused just like the 8 that
    // was there before.
    Utility::AddRangeListNotContains(list, std::vector<int>{8, 9, 9});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 7, 8, 9}));
    Utility::ExceptList(list, std::vector<int>{1, 9});
    Utility::ArrayRemove(list, 4);
    // Removing a value that is not in the list changes nothing.
    Utility::ArrayRemove(list, 42);
    EXPECT_EQ(list, (std::vector<int>{2, 3, 7, 8}));
    // The list has four items by now, so 3 is the last valid index.
    EXPECT_TRUE(Utility::VerifyIsRange(list, 3));
    EXPECT_FALSE(Utility::VerifyIsRange(list, 4));
    EXPECT_FALSE(Utility::VerifyIsRange(list, -1));
    EXPECT_TRUE(Utility::CheckIgnoreList("seqKey"));
    EXPECT_FALSE(Utility::CheckIgnoreList("seq"));
}

TEST(UtilityRandom, ShufflesKeepTheItemsAndProbabilityReachesBothEnds) {
    // A fixed seed makes the shuffles and draws below repeatable.
    engine::Random::InitState(7);
    // Sizes 0 and 1 are the edges where nothing can move; there the shuffled copy must equal the
    // original.
    for (size_t n : {0u, 1u, 2u, 9u}) {
        std::vector<int> original(n);
        for (size_t i = 0; i < n; ++i)
            original[i] = static_cast<int>(i);
        std::vector<int> copy = TUtils<int>::CreateShuffleList(original);
        std::vector<int> inPlace = original;
        Utility::ShuffleList(inPlace);
        EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), original.begin(), original.end()));
        EXPECT_TRUE(std::is_permutation(inPlace.begin(), inPlace.end(), original.begin(), original.end()));
        if (n <= 1) {
            EXPECT_EQ(copy, original);
        }
    }
    std::vector<int> partial = {0, 1, 2, 3, 4, 5};
    // The count limits the shuffle to the first three places, so 3, 4 and 5 must keep theirs.
    Utility::ShuffleList(partial, 3);
    EXPECT_EQ((std::vector<int>(partial.begin() + 3, partial.end())), (std::vector<int>{3, 4, 5}));
    bool zero = false, hundred = false;
    // Both 0 and 100 must be possible results. The loop stops once it has seen both; with 101
    // equally likely values, 20000 draws would hardly ever miss one.
    for (int i = 0; i < 20000 && !(zero && hundred); ++i) {
        int p = Utility::GetProbability100();
        ASSERT_GE(p, 0);
        ASSERT_LE(p, 100);
        zero |= p == 0;
        hundred |= p == 100;
    }
    EXPECT_TRUE(zero && hundred);
}

TEST(YieldInstructionCacheTest, OneSharedWaitPerExactSeconds) {
    // Addresses are compared because equal seconds alone would not show that the object is shared.
    EXPECT_EQ(&YieldInstructionCache::WaitForSeconds(0.1f), &YieldInstructionCache::WaitForSeconds(0.1f));
    EXPECT_NE(&YieldInstructionCache::WaitForSeconds(0.1f), &YieldInstructionCache::WaitForSeconds(0.2f));
    EXPECT_FLOAT_EQ(YieldInstructionCache::WaitForSeconds(0.2f).seconds, 0.2f);
    EXPECT_EQ(&YieldInstructionCache::WaitForEndOfFrame(), &YieldInstructionCache::WaitForEndOfFrame());
}

class CopyAllFilesTest : public framework_testing::FrameworkFixture {
  protected:
    void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before anything copies it.
        std::ofstream(path) << text;
    }
    // A missing file reads as an empty string, so the tests check absence with exists instead.
    std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CopyAllFilesTest, MapsEachEntryBelowTheDestination) {
    // The source path recurs below itself: each entry still lands at its own place.
    auto from = persistentDir() / "src";
    auto to = persistentDir() / "dst";
    Write(from / "a.txt", "a");
    Write(from / "src" / "b.txt", "b");
    Write(from / "deep" / "src" / "c.txt", "c");
    // This file exists only in the destination: a copy with false keeps it, a copy with true
    // removes it. The stale a.txt has to be overwritten either way.
    Write(to / "old.txt", "old");
    Write(to / "a.txt", "stale");
    ASSERT_TRUE(Utility::CopyAllFiles(from.string(), to.string(), false));
    EXPECT_EQ(Read(to / "a.txt"), "a");
    EXPECT_EQ(Read(to / "src" / "b.txt"), "b");
    EXPECT_EQ(Read(to / "deep" / "src" / "c.txt"), "c");
    EXPECT_TRUE(std::filesystem::exists(to / "old.txt"));
    ASSERT_TRUE(Utility::CopyAllFiles(from.string(), to.string(), true));
    EXPECT_FALSE(std::filesystem::exists(to / "old.txt"));
    EXPECT_EQ(Read(to / "a.txt"), "a");
    engine::LogCapture capture;
    // A missing source is refused before the destination is cleared, even though clearing was
    // requested, so a.txt survives.
    EXPECT_FALSE(Utility::CopyAllFiles((persistentDir() / "none").string(), to.string(), true));
    EXPECT_TRUE(std::filesystem::exists(to / "a.txt"));
}

class AnimateNumberTest : public framework_testing::FrameworkFixture {};

namespace {
// Has no behaviour of its own; it is the component that AnimateNumber is given to run on.
class Host : public engine::Component {};
}  // namespace

TEST_F(AnimateNumberTest, CountsUpFrameByFrameToTheTarget) {
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> shown;
    Utility::AnimateNumber(
        host, [&shown](const std::string& text) { shown.push_back(text); }, 0, 1000, 0.1f, true);
    // The start value is shown during the call itself, before any frame has passed.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), "0");
    Step(10);
    EXPECT_EQ(shown.back(), "1,000");
    // The count takes several frames but ends before the ten steps are over, and nothing more is
    // shown after it has ended.
    EXPECT_GT(shown.size(), 5u);
    EXPECT_LT(shown.size(), 10u);
    shown.clear();
    Utility::AnimateNumber(
        host, [&shown](const std::string& text) { shown.push_back(text); }, 5, 7, 0.0f, false);
    // With a zero duration only the target is shown; the start value 5 does not appear.
    EXPECT_EQ(shown, (std::vector<std::string>{"7"}));
}
