/*
 * Checks what a merge of a given count produces, from the bare counting rule up to objects built
 * from table rows. Rules fills raw tables and restarts the specs and the factory from them, then
 * ResultsOf makes one object and asks it for its results. Objects answer with next-level results,
 * then same-level ones, then bonuses, while eggs answer with creatures in place of the next level.
 * The dice in the rows are weighted so that a single outcome is possible, which keeps the tests
 * free of chance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ObjectTestSupport.h"
#include "board/merge/EggMergeBehaviour.h"
#include "board/merge/MergeBehaviour.h"
#include "board/merge/MergeResult.h"
#include "data/tables/RawRows.h"
#include "engine/core/Log.h"

using objecttest::ObjectFixture;

namespace {

constexpr int kTree = 1001;
constexpr int kEgg = 5001;
constexpr int kObj = MergeResult::TYPE_OBJECT;
constexpr int kCreature = MergeResult::TYPE_CREATURE;

int Id(int chain, int level) {
    return Utils::MakeObjectID(chain, level);
}

TEST(MergeCountRule, TurnsACountIntoLevelUpsAndSameLevelResults) {
    struct Case {
        int count, lvUp, lvStay;
    };
    // Each full five gives two level-ups. Of the rest, three give one more, two give one object of
    // the same level, and one gives nothing: 12 = 5 + 5 + 2 makes 4 up and 1 kept. A rest of four
    // depends on the count: 4 alone makes 1 up and 1 kept, but 9 makes 3 up and keeps none.
    const Case cases[] = {{3, 1, 0}, {4, 1, 1},  {5, 2, 0},  {6, 2, 0},  {7, 2, 1}, {8, 3, 0},
                          {9, 3, 0}, {10, 4, 0}, {11, 4, 0}, {12, 4, 1}, {13, 5, 0}};
    for (const Case& c : cases) {
        // No count may give -1, so an output left unwritten fails the checks.
        int up = -1, stay = -1;
        MergeBehaviour::CalcMergeResultObjectCount(c.count, up, stay);
        EXPECT_EQ(up, c.lvUp) << c.count;
        EXPECT_EQ(stay, c.lvStay) << c.count;
    }
}

// One object row with its bonus dice; eggs may have a merge row.
struct RuleRow {
    int chain;
    int level;
    int mergeResult;
    // Weights whose position is the number of bonuses: "0,1" always gives one and "1" always gives
    // none.
    std::string bonusRate;
    // A weight followed by the object id it stands for: "1,9001" always gives 9001.
    std::string bonusResult;
};

class MergeRulesTest : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        MergeBehaviour::Register();
    }

    // Can be called several times in one test; each call starts from an empty raw container, so
    // rows of an earlier call do not linger.
    void Rules(const std::vector<RuleRow>& rows, const std::vector<Raw_EggMergeSpec>& eggRows = {}) {
        RawDataContainer raw;
        for (const RuleRow& r : rows) {
            bool known = false;
            for (const Raw_ChainSpec& c : raw.listObjChain)
                known = known || c.chainID == r.chain;
            // Several levels may share a chain, but the chain itself is entered only once.
            if (!known) raw.listObjChain.push_back({r.chain, 5, false, 1, "skin", 0});
            Raw_ObjectGeneralSpec g;
            g.objID = Id(r.chain, r.level);
            g.sizeType = 1;
            g.mergeResult = r.mergeResult;
            g.bonusRate = r.bonusRate;
            g.bonusResult = r.bonusResult;
            raw.listObjGeneral.push_back(g);
        }
        raw.listEgg = eggRows;
        FreshSpecs().Initialize(raw);
        factory = CampObjectFactory::Instance();
        // The specs must be loaded before this, as the factory is set up anew for these rows.
        factory->Initialize();
    }

    // The flag behind answered tells a refusal from a list that merely came out empty. It is also
    // false when the object could not be made.
    std::vector<MergeResult> ResultsOf(int chain, int level, int count, bool* answered = nullptr) {
        CampObjectBase* obj = Make(chain, level);
        EXPECT_NE(obj, nullptr);
        std::vector<MergeResult> out;
        const bool ok = obj && obj->GetMergeResult(count, out);
        if (answered) *answered = ok;
        return out;
    }
};

TEST_F(MergeRulesTest, ObjectsGiveTheNextLevelThenTheSameLevelInThatOrder) {
    Rules({{kTree, 1, Id(kTree, 2), "", ""}, {kTree, 2, -1, "", ""}});
    struct Case {
        int count;
        std::vector<MergeResult> expected;
    };
    const MergeResult up{kObj, Id(kTree, 2), 0};
    const MergeResult stay{kObj, Id(kTree, 1), 0};
    const Case cases[] = {
        {3, {up}}, {4, {up, stay}}, {5, {up, up}}, {7, {up, up, stay}}, {12, {up, up, up, up, stay}}};
    for (const Case& c : cases) {
        bool answered = false;
        EXPECT_EQ(ResultsOf(kTree, 1, c.count, &answered), c.expected) << c.count;
        EXPECT_TRUE(answered);
    }
    // A maximum level still answers (with -1); the engine never offers such a merge.
    EXPECT_EQ(ResultsOf(kTree, 2, 3), (std::vector<MergeResult>{{kObj, -1, 0}}));
}

TEST_F(MergeRulesTest, BonusResultsFollowTheCountResults) {
    // "0,0,1": always two bonus objects; one face of bonus id.
    Rules({{kTree, 1, Id(kTree, 2), "0,0,1", "1,9001"},
           {kTree, 3, Id(kTree, 4), "1", "1,9001"},
           {kTree, 4, Id(kTree, 5), "0,1", ""}});
    // Has to exist before the merge runs, since the bonus line checked below is logged during it.
    engine::LogCapture capture;
    EXPECT_EQ(ResultsOf(kTree, 1, 3),
              (std::vector<MergeResult>{{kObj, Id(kTree, 2), 0}, {kObj, 9001, 0}, {kObj, 9001, 0}}));
    EXPECT_TRUE(capture.Contains("[Merge] " + std::to_string(Id(kTree, 1)) + " 3개 => 보너스 : 2개 "));
    // A bonus count of 0 adds nothing; a bonus id dice without faces drops the bonus.
    EXPECT_EQ(ResultsOf(kTree, 3, 3), (std::vector<MergeResult>{{kObj, Id(kTree, 4), 0}}));
    EXPECT_EQ(ResultsOf(kTree, 4, 3), (std::vector<MergeResult>{{kObj, Id(kTree, 5), 0}}));
}

TEST_F(MergeRulesTest, EggsHatchCreaturesAndKeepSameLevelEggs) {
    const int creature = Utils::MakeCreatureID(1, 1);
    // The object row names a level 2 egg as the merge result, but the egg row decides: the
    // level-ups become creatures. Four eggs count as 1 up and 1 kept, so one creature comes first
    // and then one egg of the same level.
    Rules({{kEgg, 1, Id(kEgg, 2), "", ""}}, {{Id(kEgg, 1), "1," + std::to_string(creature)}});
    EXPECT_EQ(ResultsOf(kEgg, 1, 3), (std::vector<MergeResult>{{kCreature, creature, 0}}));
    EXPECT_EQ(ResultsOf(kEgg, 1, 4),
              (std::vector<MergeResult>{{kCreature, creature, 0}, {kObj, Id(kEgg, 1), 0}}));
    EXPECT_EQ(ResultsOf(kEgg, 1, 5),
              (std::vector<MergeResult>{{kCreature, creature, 0}, {kCreature, creature, 0}}));
}

TEST_F(MergeRulesTest, AnEggMergeThatCannotHatchRefusesRatherThanEatingTheEggs) {
    struct Case {
        const char* what;
        std::vector<Raw_EggMergeSpec> eggRows;
    };
    const Case cases[] = {
        {"no egg-merge row", {}},
        {"a dice without faces", {{Id(kEgg, 1), ""}}},
        {"a dice that rolls 0", {{Id(kEgg, 1), "1,0"}}},
    };
    for (const Case& c : cases) {
        // The object row still has a merge result here, so these cases also show that an egg does
        // not fall back to it.
        Rules({{kEgg, 1, Id(kEgg, 2), "", ""}}, c.eggRows);
        bool answered = true;
        EXPECT_TRUE(ResultsOf(kEgg, 1, 3, &answered).empty()) << c.what;
        EXPECT_FALSE(answered) << c.what;
    }
}

TEST_F(MergeRulesTest, AnObjectWithoutAMergeRuleCannotMerge) {
    // Undoes the registration made in SetUp and must come before the object is made. SetUp
    // registers the rule again for the next test.
    CampObjectBase::ClearBehaviourMakers();
    Rules({{kTree, 1, Id(kTree, 2), "", ""}});
    bool answered = true;
    EXPECT_TRUE(ResultsOf(kTree, 1, 3, &answered).empty());
    EXPECT_FALSE(answered);
}

}  // namespace
