/*
 * Checks the quests and the cycle lists that put quest groups and chests in order. A quest's type
 * decides what its target must be, and the target is then looked up among the object or creature
 * chains. Quests above level 1 must be reachable through activated quests one level lower, and
 * each group in the cycle must contain an activated quest. The helpers return a result or a
 * message, apart from the running-id check, which reports directly and is shared by the quest and
 * chest cycles.
 */
#include <fmt/format.h>

#include <map>
#include <vector>

#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/DiceText.h"
#include "tools/datacheck/GameTables.h"
#include "tools/datacheck/Report.h"
#include "tools/datacheck/RuleHelpers.h"
#include "tools/datacheck/Rules.h"

namespace datacheck::rules {
namespace {

// What the target of a quest type must be; types not listed count with target 0.
enum class Target {
    None,
    Chain,
    HarvestChain,
    ChargeChain,
    ConsumeChain,
    NestChain,
    EggChain,
    CreatureChain
};

// Maps a quest type to the kind of chain its targetID must name. Types without a case fall to
// None, where TargetProblem accepts only target 0, so a new type that counts a target needs a case
// here.
Target TargetOf(int type) {
    switch (static_cast<QuestType>(type)) {
        case QuestType::MERGE:
        case QuestType::MERGE_5:
            return Target::Chain;
        case QuestType::MERGE_EGG:
            return Target::EggChain;
        case QuestType::MERGE_CREATURE:
            return Target::CreatureChain;
        case QuestType::TAP_NEST:
            return Target::NestChain;
        case QuestType::CONSUME:
            return Target::ConsumeChain;
        case QuestType::TAP_COLLECT:
            return Target::ChargeChain;
        case QuestType::HARVEST:
            return Target::HarvestChain;
        default:
            return Target::None;
    }
}

// Walks the chain from level 1 until an object is missing and returns true at the first level with
// the flag. One flagged level is enough, but levels beyond a gap are not seen.
bool ChainHasFlag(const ContentSet& content, int chain, std::string_view flag) {
    const Json* object = content.Object(ContentSet::MakeObjectId(chain, 1));
    for (int level = 1; object; object = content.Object(ContentSet::MakeObjectId(chain, ++level)))
        if (ContentSet::Bool(*object, flag)) return true;
    return false;
}

// Returns a message for the first thing wrong with the target, or an empty string when it fits,
// and leaves the reporting to Quests.
std::string TargetProblem(const ContentSet& content, int type, int target) {
    Target kind = TargetOf(type);
    // Target 0 is accepted for each quest type, including those that can name a chain, so it has
    // to be tested before any lookup.
    if (target == 0) return "";
    if (kind == Target::None)
        return fmt::format("quest type {} counts no target, but targetID is {}", type, target);
    // Creature chains have their own list, so they must be handled before the object chain lookup,
    // which would search the wrong table for them.
    if (kind == Target::CreatureChain)
        return content.HasRow("listCrtChain", target)
                   ? ""
                   : fmt::format("targetID {} is no creature chain", target);
    // This test also guards the next line, which dereferences the same lookup.
    if (!content.Chain(target)) return fmt::format("targetID {} is no object chain", target);
    int consume = ContentSet::Int(*content.Chain(target), "consumeType");
    switch (kind) {
        case Target::EggChain:
            return ContentSet::IsEggChain(target) ? "" : fmt::format("targetID {} is no egg chain", target);
        case Target::NestChain:
            return consume == Consume(ConsumeType::NEST)
                       ? ""
                       : fmt::format("targetID {} is no nest chain", target);
        case Target::ConsumeChain:
            // Any consume type other than NONE will do, so nests and chests count here as well as
            // tap-to-use objects.
            return consume != Consume(ConsumeType::NONE)
                       ? ""
                       : fmt::format("targetID {} cannot be used up", target);
        case Target::HarvestChain:
            return ChainHasFlag(content, target, "harvestable")
                       ? ""
                       : fmt::format("targetID {} is never harvested", target);
        case Target::ChargeChain:
            return ChainHasFlag(content, target, "farmable")
                       ? ""
                       : fmt::format("targetID {} never charges", target);
        // A plain Chain target gets here and needs no more than the existing chain row already
        // confirmed above.
        default:
            return "";
    }
}

// Activated quests by group.
std::map<int, int> ActiveQuestsByGroup(const ContentSet& content) {
    std::map<int, int> groups;
    for (const Json& quest : content.List("listQuest")) {
        for (int group : DiceText::ParseLenientIntList(ContentSet::Text(quest, "groupIDs"))) {
            // The entry is created even when the quest is not activated, so a group can be present
            // with a count of 0. Callers must treat that like a missing group, as QuestCycle does.
            // A quest listed in two groups counts in both.
            int& count = groups[group];
            if (ContentSet::Bool(quest, "activated")) ++count;
        }
    }
    return groups;
}

// A quest of level L is offered once the player's level for its type and target is L or L - 1, and a
// completed quest sets that level to its own: levels above 1 need an activated quest one level below.
bool LevelReachable(const ContentSet& content, int type, int target, int level, int depth = 0) {
    // Level 3 needs an activated quest of level 2, which in turn needs one of level 1, and there
    // the search ends with success. Levels 0 and 1 need nothing before them.
    if (level <= 1) return true;
    // Limits the recursion for very large levels. As each step lowers the level by one, level 101
    // is the highest that can succeed.
    if (depth > 99) return false;
    // Following the first match is enough: the recursive call depends only on type, target and
    // level, and those are the same for any other match.
    for (const Json& quest : content.List("listQuest"))
        if (ContentSet::Bool(quest, "activated") && ContentSet::Int(quest, "qType") == type &&
            ContentSet::Int(quest, "targetID") == target && ContentSet::Int(quest, "qLv") == level - 1)
            return LevelReachable(content, type, target, level - 1, depth + 1);
    return false;
}

// Ids of a cycle list must run 1..N in row order.
void CheckRunningIds(const ContentSet& content, Report& report, std::string_view list) {
    const Json& rows = content.List(list);
    // The loop below has nothing to check in an empty list, so emptiness needs its own report
    // against the file.
    if (rows.empty()) report.RejectFile("rawdata", fmt::format("{} is empty", list));
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (ContentSet::Int(rows[i], "id") != static_cast<int>(i) + 1)
            report.Reject(list, i, rows[i], fmt::format("id must be {}", i + 1));
}

}  // namespace

// Checks each quest row by itself and against the chains, reward objects and other quests, then
// makes sure that at least one quest is open to a new player.
void Quests(const ContentSet& content, Report& report) {
    const Json& quests = content.List("listQuest");
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const Json& quest = quests[i];
        int type = ContentSet::Int(quest, "qType");
        if (type < kQuestTypeFirst || type > kQuestTypeLast)
            report.Reject("listQuest", i, quest, fmt::format("qType {} is not a quest type", type));
        std::string problem = TargetProblem(content, type, ContentSet::Int(quest, "targetID"));
        if (!problem.empty()) report.Reject("listQuest", i, quest, problem);
        if (ContentSet::Int(quest, "goalCount") <= 0)
            report.Reject("listQuest", i, quest, "goalCount must be above 0");
        if (ContentSet::Int(quest, "rate") <= 0) report.Reject("listQuest", i, quest, "rate must be above 0");
        if (ContentSet::Int(quest, "qLv") < 0) report.Reject("listQuest", i, quest, "qLv is negative");
        int image = ContentSet::Int(quest, "imageID");
        // Pictures are numbered like quest types, so the same bounds apply, but the picture does
        // not have to match the quest's own type.
        if (image < kQuestTypeFirst || image > kQuestTypeLast)
            report.Reject("listQuest", i, quest, fmt::format("imageID {} names no quest picture", image));
        // rewardLv is a level in the ancient statue chain and not an object id, so the id is built
        // before the lookup.
        int reward = ContentSet::MakeObjectId(kAncientStatueChain, ContentSet::Int(quest, "rewardLv"));
        if (!content.Object(reward))
            report.Reject("listQuest", i, quest,
                          fmt::format("rewardLv names ancient statue {}, which has no row", reward));
        CheckObjectRef(content, report, "listQuest", i, quest, "reqUnlock", true);
        // Only activated quests need a path to them. An inactive quest may sit above a gap, but it
        // cannot fill one for others either.
        if (ContentSet::Bool(quest, "activated") &&
            !LevelReachable(content, type, ContentSet::Int(quest, "targetID"), ContentSet::Int(quest, "qLv")))
            report.Reject(
                "listQuest", i, quest,
                fmt::format("no activated quest of level {} for the same type and target leads here",
                            ContentSet::Int(quest, "qLv") - 1));
        std::vector<int> groups;
        // Parsing is strict here, while ActiveQuestsByGroup reads the same text leniently. A
        // malformed list is thus reported in this place and does not stop the group count.
        if (!DiceText::TryParseIntList(ContentSet::Text(quest, "groupIDs"), groups) || groups.empty())
            report.Reject("listQuest", i, quest, "groupIDs must be a list of group ids");
    }
    bool firstQuests = false;
    // Levels 0 and 1 are the ones LevelReachable accepts without an earlier quest, so without an
    // activated one among them no quest chain could begin.
    for (const Json& quest : quests)
        if (ContentSet::Bool(quest, "activated") && ContentSet::Int(quest, "qLv") <= 1) firstQuests = true;
    if (!firstQuests) report.RejectFile("rawdata", "listQuest has no active quest of level 0 or 1");
}

void QuestCycle(const ContentSet& content, Report& report) {
    CheckRunningIds(content, report, "listQuestGroupCycle");
    auto groups = ActiveQuestsByGroup(content);
    const Json& rows = content.List("listQuestGroupCycle");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int group = ContentSet::Int(rows[i], "groupID");
        auto it = groups.find(group);
        // A group that no quest names and a group with only inactive quests are equally useless in
        // the cycle. The end test must come first, as the iterator cannot be read otherwise.
        if (it == groups.end() || it->second == 0)
            report.Reject("listQuestGroupCycle", i, rows[i],
                          fmt::format("group {} has no active quest", group));
    }
}

// Checks the numbering of the two mana stone lists, then their contents: each cycle row must lead
// to a chest and each sequence row must ask for some mana.
void ChestIsland(const ContentSet& content, Report& report) {
    CheckRunningIds(content, report, "listManaStoneChestCycle");
    CheckRunningIds(content, report, "listManaStoneSequence");
    const Json& cycle = content.List("listManaStoneChestCycle");
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        // chestType holds a chain number, not an object id, so the level-1 object is built from
        // it. That object must exist and its chain must have the CHEST consume type.
        int chain = ContentSet::Int(cycle[i], "chestType");
        int first = ContentSet::MakeObjectId(chain, 1);
        if (!content.Object(first) || content.ConsumeTypeOf(first) != Consume(ConsumeType::CHEST))
            report.Reject("listManaStoneChestCycle", i, cycle[i],
                          fmt::format("chain {} has no level-1 chest", chain));
    }
    const Json& sequence = content.List("listManaStoneSequence");
    for (std::size_t i = 0; i < sequence.size(); ++i)
        if (ContentSet::Int(sequence[i], "reqMana") <= 0)
            report.Reject("listManaStoneSequence", i, sequence[i], "reqMana must be above 0");
}

}  // namespace datacheck::rules
