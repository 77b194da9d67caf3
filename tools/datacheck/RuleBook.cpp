/*
 * Holds the ordered table that ties each rule's name and one-line description to the function that
 * checks it, and runs that table against the loaded content. A run hands the same content and the
 * same report to every check in turn, so all findings gather in one list in table order. The
 * report is told the rule's name before its check starts, which is how a finding gets its label
 * without the check passing its own name.
 */
#include "tools/datacheck/RuleBook.h"

#include <array>

#include "tools/datacheck/Report.h"
#include "tools/datacheck/Rules.h"

namespace datacheck {
namespace {

using namespace rules;

// The array size is deduced from the entries, so a new rule needs only a function of the shared
// signature, declared in Rules.h, and a row here. Row position is run order and therefore the
// order of the findings. The texts are string views, so they must point at storage that outlives
// the table, as literals do.
constexpr std::array kRules = {
    Rule{"field-shapes", "every list is present and every row has its fields with the right types",
         FieldShapes},
    Rule{"unique-keys", "keys are unique within each keyed list", UniqueKeys},
    Rule{"object-chains", "object ids follow their chain row and every chain level has a row", ObjectChains},
    Rule{"merge-results", "a merge result is the next level, or at the top -1 or the start of another chain",
         MergeResults},
    Rule{"merge-bonuses", "bonus rates are plain ints and bonus dice name objects", MergeBonuses},
    Rule{"behaviour-rows", "harvest, charge and spawn flags match their rows and the rows are sound",
         BehaviourRows},
    Rule{"consume-rows", "tap-to-use objects have their consume or nest rows", ConsumeRows},
    Rule{"chests", "chest contents exist and locked chests carry a price", Chests},
    Rule{"houses", "every creature house has a house row", Houses},
    Rule{"eggs", "shop eggs exist and every egg hatches existing creatures", Eggs},
    Rule{"creatures", "creature rows follow their chain and have positive stats", Creatures},
    Rule{"special-objects", "objects the game names by id exist", SpecialObjects},
    Rule{"land-cells", "land cells are small, unique and name existing objects, quests and chests",
         LandCells},
    Rule{"areas", "the mission rectangle, treasure cells and reachable unlock rows", Areas},
    Rule{"mission-rows", "missions run 1..N with cells inside the mission island", MissionRows},
    Rule{"merge-missions", "the first missions can be cleared by merging on the island", MergeMissions},
    Rule{"heal-missions", "every cell of the later missions can be healed", HealMissions},
    Rule{"quests",
         "quest rows name existing targets, pictures, rewards and unlocks, and their levels can be reached",
         Quests},
    Rule{"quest-cycle", "the quest cycle runs 1..N over groups with an active quest", QuestCycle},
    Rule{"chest-island", "the chest cycle and mana sequence run 1..N and name chests", ChestIsland},
    Rule{"string-ids", "every string id has English and Korean text", StringIds},
    Rule{"design-tables", "the sixteen table sources have unique ids and the framework texts", DesignTables},
    Rule{"font-glyphs", "every character of every text has a glyph in the game's font", FontGlyphs},
    Rule{"art", "every skin, tile, effect and picture the content and design data name has a sprite",
         ArtSprites},
    Rule{"save-shapes", "the seven starting saves have their fields", SaveShapes},
    Rule{"userdata", "the player starts as a new user", UserData},
    Rule{"campdata", "seeded cells come first, then the starting cells of unlocked areas", CampCells},
    Rule{"campobj", "starting objects stand on open cells without overlaps, as the land rows place them",
         CampObjects},
    Rule{"campcreature", "starting creatures have valid ids and homes", CampCreatures},
    Rule{"discover", "the starting objects are discovered", Discovered},
    Rule{"userbehaviour", "sequences match the saves and the chest island starts fresh", UserBehaviour},
    Rule{"keyvaluepair", "only egg purchase counts, no tutorial keys", KeyValues},
    Rule{"first-mission", "the starting land can merge toward the first mission's object",
         FirstMissionReachable},
    Rule{"egg-shop", "an egg can be bought with the starting coins", EggsAffordable},
    Rule{"creature-homes", "every starting creature has a house", CreaturesHoused},
    Rule{"next-area", "a locked area is within reach of the starting creatures and one hatched egg",
         NextAreaReachable},
};

}  // namespace

// The span views the constant table itself, so it stays valid for the whole program and a caller
// can list names and descriptions without running a check.
std::span<const Rule> RuleBook::Rules() {
    return kRules;
}

// A rule that rejects something does not stop the run. Later checks therefore still see content
// that failed field-shapes or save-shapes and must cope with missing or mistyped fields
// themselves.
void RuleBook::RunAll(const ContentSet& content, Report& report) {
    for (const Rule& rule : kRules) {
        // Must come before the check: the report copies this stored name into each finding, so a
        // late call would file findings under the previous rule.
        report.BeginRule(rule.name);
        rule.check(content, report);
    }
}

}  // namespace datacheck
