/*
 * Checks the static helpers that turn chains and levels into ids and back, classify chains by
 * range, and convert numbers and names to enums. Most are pure functions driven by tables of
 * cases; the catalogue test first fills Specs() from raw rows, because its queries look ids up
 * there. Refused input is recognised by a fallback value and, for some helpers, a logged error.
 */
#include <gtest/gtest.h>

#include <climits>

#include "DataTestSupport.h"
#include "data/DataEnums.h"
#include "data/Utils.h"
#include "data/specs/SpecManager.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"

namespace {

// One id in all its forms. An object id is 1000000 + chain * 100 + level and a creature id starts
// from 2000000 instead: chain 5001 at level 2 gives 1500102 and 2500102.
struct IdCase {
    int chain;
    int level;
    int objectID;
    int creatureID;
};

class IdCodecTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(IdCodecTest, MakesAndParsesIds) {
    const IdCase& c = GetParam();
    EXPECT_EQ(Utils::MakeObjectID(c.chain, c.level), c.objectID);
    EXPECT_EQ(Utils::MakeCreatureID(c.chain, c.level), c.creatureID);
    // Starting from -1, which no case contains, shows that the parser wrote both outputs.
    int chain = -1;
    int level = -1;
    Utils::ParseObjectID(c.objectID, chain, level);
    EXPECT_EQ(chain, c.chain);
    EXPECT_EQ(level, c.level);
    Utils::ParseCreatureID(c.creatureID, chain, level);
    EXPECT_EQ(chain, c.chain);
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(Utils::GetObjectLevel(c.objectID), c.level);
}

// Level 99 is the highest that fits the two last digits; 100 would read back as level 0 of the
// next chain. Chain 0 shows that the base alone is a usable id.
INSTANTIATE_TEST_SUITE_P(Ids, IdCodecTest,
                         ::testing::Values(IdCase{5001, 2, 1500102, 2500102},
                                           IdCase{5021, 1, 1502101, 2502101},
                                           IdCase{1000, 0, 1100000, 2100000},
                                           IdCase{9904, 99, 1990499, 2990499},
                                           IdCase{0, 7, 1000007, 2000007}));

// The parameterised suite is registered with the prefix "Ids/", so plain tests can share its name.
TEST(IdCodecTest, EnumOverloadsAgreeWithPlainChains) {
    EXPECT_EQ(Utils::MakeObjectID(ObjectChainType::Egg1, 2), Utils::MakeObjectID(5001, 2));
    EXPECT_EQ(Utils::MakeCreatureID(CreatureChainType::SP_CREATURE_1, 1), 2000000 + 5021 * 100 + 1);
}

TEST(IdCodecTest, ParsesWithoutValidation) {
    int chain = 0;
    int level = 0;
    Utils::ParseObjectID(0, chain, level);
    // (0 - 1000000) / 100 = -10000 with remainder 0: ids below the base give negative chains
    // instead of an error.
    EXPECT_EQ(chain, -10000);
    EXPECT_EQ(level, 0);
    Utils::ParseObjectID(INT_MIN, chain, level);  // must not overflow
    // The subtraction leaves the int range, so it is done in long long; the quotient, -21484836,
    // fits an int again.
    EXPECT_EQ(chain, static_cast<int>((static_cast<long long>(INT_MIN) - 1000000) / 100));
}

TEST(IdCodecTest, RefusesIdsBeyondThirtyTwoBits) {
    engine::LogCapture capture;
    // Both products pass 2147483647; the second is 30000000 * 100 + 2000000 = 3002000000. Each
    // refusal returns 0 and logs one error.
    EXPECT_EQ(Utils::MakeObjectID(INT_MAX, 1), 0);
    EXPECT_EQ(Utils::MakeCreatureID(30000000, 0), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

// Eggs take chains 5000 to 5999 and nests 6000 to 6999; the cases sit on both sides of each edge.
// The int and enum overloads must agree, also for numbers that name no enumerator.
struct RangeCase {
    int chain;
    bool egg;
    bool nest;
};

class ChainRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ChainRangeTest, EggAndNestRanges) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(Utils::IsEggChain(c.chain), c.egg);
    EXPECT_EQ(Utils::IsEgg(static_cast<ObjectChainType>(c.chain)), c.egg);
    EXPECT_EQ(Utils::IsNestChain(c.chain), c.nest);
    EXPECT_EQ(Utils::IsNest(static_cast<ObjectChainType>(c.chain)), c.nest);
}

INSTANTIATE_TEST_SUITE_P(Edges, ChainRangeTest,
                         ::testing::Values(RangeCase{4999, false, false}, RangeCase{5000, true, false},
                                           RangeCase{5999, true, false}, RangeCase{6000, false, true},
                                           RangeCase{6999, false, true}, RangeCase{7000, false, false}));

class UtilsCatalogueTest : public DataFixture {};

TEST_F(UtilsCatalogueTest, ObjectIdQueriesGoThroughTheCatalogue) {
    RawDataContainer raw;
    // The fourth value is the id of the chain's name. Text 10 is added below and 11 is left out,
    // so the nest falls back to its object id as text.
    raw.listObjChain.push_back({5001, 3, true, 10, "egg", 0});
    raw.listObjChain.push_back({6001, 3, true, 11, "nest", 6});
    Raw_ObjectGeneralSpec egg;
    egg.objID = Utils::MakeObjectID(5001, 1);
    Raw_ObjectGeneralSpec nest;
    nest.objID = Utils::MakeObjectID(6001, 1);
    // Level 1 of each chain is registered and nothing else, which makes level 2 of the egg chain
    // an unknown object.
    raw.listObjGeneral = {egg, nest};
    raw.listStringTable.push_back({10, "Blue Egg", "파란 알"});
    Specs().Initialize(raw);

    EXPECT_TRUE(Utils::IsEggObjectID(egg.objID));
    EXPECT_FALSE(Utils::IsEggObjectID(Utils::MakeObjectID(5001, 2)));  // egg range, but unknown
    EXPECT_TRUE(Utils::IsNestObjectID(nest.objID));
    EXPECT_EQ(Utils::GetObjectChainType(nest.objID), ObjectChainType::EggNest1);
    EXPECT_EQ(Utils::GetObjectChainType(42), ObjectChainType::NONE);
    EXPECT_EQ(Utils::GetObjectChainName(egg.objID), "Blue Egg");
    EXPECT_EQ(Utils::GetObjectChainName(nest.objID), std::to_string(nest.objID));  // no string 11
    EXPECT_EQ(Utils::GetLocalString(10), "Blue Egg");
    EXPECT_EQ(Utils::GetLocalString(12345), "UNDEFINED");
}

TEST(UtilsTest, SizeTypeFootprints) {
    struct Row {
        int size;
        Vector2Int extent;
    };
    // Sizes 2 and 3 cover two cells each, but 2 lies along x and 3 along y. Size 6 falls back to a
    // single cell.
    const Row rows[] = {{0, {1, 1}}, {1, {1, 1}}, {2, {2, 1}}, {3, {1, 2}},
                        {4, {2, 2}}, {5, {3, 3}}, {6, {1, 1}}};
    for (const Row& row : rows)
        EXPECT_EQ(Utils::SizeTypeToVector2(static_cast<SizeType>(row.size)), row.extent) << row.size;
}

TEST(UtilsTest, ConsumeTypeOutsideTheTableBecomesNone) {
    engine::LogCapture capture;
    EXPECT_EQ(Utils::IntToConsumeType(7), ConsumeType::CHEST);
    // 0 is a proper value that happens to mean NONE, so it logs nothing; 8 and -1 also give NONE,
    // but with an error.
    EXPECT_EQ(Utils::IntToConsumeType(0), ConsumeType::NONE);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Utils::IntToConsumeType(8), ConsumeType::NONE);
    EXPECT_EQ(Utils::IntToConsumeType(-1), ConsumeType::NONE);
    EXPECT_TRUE(capture.Contains("[Error] 8을 ConsumeType으로 변경할 수 없습니다."));
}

TEST(UtilsTest, ChainNamesRoundTrip) {
    EXPECT_EQ(ObjectChainTypeName(ObjectChainType::TreeofLifeMinus1), "TreeofLifeMinus1");
    // A number without an enumerator is written as its digits, so a name can always be printed.
    EXPECT_EQ(ObjectChainTypeName(static_cast<ObjectChainType>(1234)), "1234");
    ObjectChainType type = ObjectChainType::NONE;
    EXPECT_TRUE(TryParseObjectChainType("Egg7", type));
    EXPECT_EQ(type, ObjectChainType::Egg7);
    // Parsing is case-sensitive.
    EXPECT_FALSE(TryParseObjectChainType("egg7", type));
}

}  // namespace
