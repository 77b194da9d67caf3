/*
 * Checks the object side of the game's raw tables and sends what it finds to the report. Each rule
 * is a free function that reads a read-only content set, walks one or more lists by row index and
 * rejects the row or file at fault, carrying on to later rows afterwards. The rules keep no state
 * between calls and do not read each other's results, so a rule that needs something another one
 * checks simply skips the bad row. Links between lists are mostly tested from both ends: an object
 * that needs a detail row must have one, and a detail row must name a fitting object.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/DiceText.h"
#include "tools/datacheck/GameTables.h"
#include "tools/datacheck/Report.h"
#include "tools/datacheck/RuleHelpers.h"
#include "tools/datacheck/Rules.h"

namespace datacheck::rules {
namespace {

// Ties a boolean field of a listObjGeneral row to the list that holds the details for it. The rows
// of that list are matched by objID, and BehaviourRows uses the pair in both directions.
struct BehaviourDef {
    std::string_view flag;
    std::string_view list;
};
// The flag and list names do not always match: farmable goes with listCharge. A new entry here is
// picked up by both cross-checks and the result dice check in BehaviourRows, but limits of its own
// need separate code there.
constexpr BehaviourDef kBehaviours[] = {
    {"harvestable", "listHarvest"}, {"farmable", "listCharge"}, {"spawnable", "listSpawn"}};

}  // namespace

// Compares the raw lists with the field table in three steps: the list exists, each row is an
// object, and each row has exactly the declared fields with the declared kinds. The other rules in
// this file read fields by name without reporting a wrong kind, so a mistyped field is explained
// here.
void FieldShapes(const ContentSet& content, Report& report) {
    for (std::string_view list : kRawLists) {
        // A missing list has no row to point at, so it is reported against the file, and the rest
        // of the loop body is skipped for it.
        if (!content.HasList(list)) {
            report.RejectFile("rawdata", fmt::format("list {} is missing", list));
            continue;
        }
        const Json& rows = content.List(list);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            // Field lookups make sense only on a JSON object, so any other row gets this one
            // message instead of one for each declared field.
            if (!row.is_object()) {
                report.Reject(list, i, row, "row is not an object");
                continue;
            }
            std::set<std::string, std::less<>> known;
            for (const FieldDef& def : kRawFields) {
                if (def.list != list) continue;
                // The name is recorded before its value is tested. A declared field with the wrong
                // kind is then reported once for its kind and not a second time as unknown.
                known.emplace(def.field);
                const Json& value = ContentSet::Member(row, def.field);
                // A JSON null is reported as missing, so a declared field may not be null even
                // when its key is present.
                if (value.is_null())
                    report.Reject(list, i, row, fmt::format("field {} is missing", def.field));
                else if (!ContentSet::IsKind(value, def.kind))
                    report.Reject(
                        list, i, row,
                        fmt::format("field {} must be {}", def.field, ContentSet::KindName(def.kind)));
            }
            // The reverse pass catches keys the table does not declare, such as a misspelled name.
            // A misspelling therefore gives two reports: the right name is missing and the wrong
            // one is unknown.
            for (auto it = row.begin(); it != row.end(); ++it)
                if (!known.contains(it.key()))
                    report.Reject(list, i, row, fmt::format("unknown field {}", it.key()));
        }
    }
}

// Each key definition gets its own set, so the same number may appear in two lists but not twice
// under one key of one list.
void UniqueKeys(const ContentSet& content, Report& report) {
    for (const KeyDef& def : kUniqueKeys) {
        std::set<int> seen;
        const Json& rows = content.List(def.list);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int key = ContentSet::Int(rows[i], def.key);
            // insert returns false in second when the key was already there. The first row with a
            // key passes and each later one is reported: three rows with key 7 give two reports.
            if (!seen.insert(key).second)
                report.Reject(def.list, i, rows[i], fmt::format("{} {} is repeated", def.key, key));
        }
    }
}

// Checks chains against objects in both directions. The first loop wants an object row for each
// level a chain claims, and the second wants a chain row, and a level within its total, for each
// object.
void ObjectChains(const ContentSet& content, Report& report) {
    const Json& chains = content.List("listObjChain");
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const Json& chain = chains[i];
        int id = ContentSet::Int(chain, "chainID");
        int total = ContentSet::Int(chain, "totalChainCount");
        if (id <= 0 || id > 9999) report.Reject("listObjChain", i, chain, "chainID must lie in 1..9999");
        if (total < 1 || total > 99)
            report.Reject("listObjChain", i, chain, "totalChainCount must lie in 1..99");
        // The range test relies on NONE and CHEST being the lowest and highest values of
        // ConsumeType. A new type placed outside them would be rejected until this test and its
        // message change.
        int consume = ContentSet::Int(chain, "consumeType");
        if (consume < Consume(ConsumeType::NONE) || consume > Consume(ConsumeType::CHEST))
            report.Reject("listObjChain", i, chain, fmt::format("consumeType {} is not 0..7", consume));
        if (ContentSet::Text(chain, "skinName").empty())
            report.Reject("listObjChain", i, chain, "skinName is empty");
        // The second bound keeps the loop short when the total is out of range: a total of 500 is
        // rejected above and then only levels 1 to 99 are looked up. A total of 0 or less looks up
        // nothing.
        for (int level = 1; level <= total && level <= 99; ++level)
            if (!content.Object(ContentSet::MakeObjectId(id, level)))
                report.Reject("listObjChain", i, chain,
                              fmt::format("level {} (object {}) has no object row", level,
                                          ContentSet::MakeObjectId(id, level)));
    }
    const Json& objects = content.List("listObjGeneral");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        int id = ContentSet::Int(object, "objID");
        int chainId = ContentSet::ChainOf(id);
        int level = ContentSet::LevelOf(id);
        const Json* chain = content.Chain(chainId);
        // An id below the prefix is refused even if a chain was found for the number worked out
        // from it. Leaving the loop body here also means the chain pointer is not null where it is
        // dereferenced below.
        if (id < kObjectIdPrefix || !chain) {
            report.Reject("listObjGeneral", i, object, fmt::format("chain {} has no chain row", chainId));
            continue;
        }
        if (level < 1 || level > ContentSet::Int(*chain, "totalChainCount"))
            report.Reject("listObjGeneral", i, object,
                          fmt::format("level {} lies outside the chain's 1..{}", level,
                                      ContentSet::Int(*chain, "totalChainCount")));
        int size = ContentSet::Int(object, "sizeType");
        if (size < 1 || size > 5) report.Reject("listObjGeneral", i, object, "sizeType must lie in 1..5");
        if (ContentSet::Int(object, "sellPrice") < 0)
            report.Reject("listObjGeneral", i, object, "sellPrice is negative");
    }
}

// Checks where each object's merge leads. Below the top level the result must be the next level of
// the same chain; at the top it must be -1 or level 1 of a different chain. In a chain of 10,
// level 3 must name level 4, while level 10 may end the line or start another chain.
void MergeResults(const ContentSet& content, Report& report) {
    const Json& objects = content.List("listObjGeneral");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        int id = ContentSet::Int(object, "objID");
        const Json* chain = content.Chain(ContentSet::ChainOf(id));
        // Without a chain row there is no top level to compare with. ObjectChains reports such an
        // object, so it is passed over here.
        if (!chain) continue;
        int level = ContentSet::LevelOf(id);
        int top = ContentSet::Int(*chain, "totalChainCount");
        int result = ContentSet::Int(object, "mergeResult");
        // -1 means no merge result and is let through to the level tests. Any other value must
        // name an existing object, and a dangling one is reported just once because the later
        // tests are skipped.
        if (result != -1 && !content.Object(result)) {
            report.Reject("listObjGeneral", i, object,
                          fmt::format("merge result {} names no object", result));
            continue;
        }
        // A result of -1 on this branch is rejected too, since it differs from the next id. A gap
        // in the middle of a chain therefore cannot be hidden by ending the merges early.
        if (level < top) {
            int next = ContentSet::MakeObjectId(ContentSet::ChainOf(id), level + 1);
            if (result != next)
                report.Reject("listObjGeneral", i, object,
                              fmt::format("merge result {} is not the next level {}", result, next));
        } else if (result != -1) {
            // Objects at the top level land here, as do those above the chain's total. Refusing
            // the object's own chain stops a top level from looping straight back to its level 1.
            int chainOfResult = ContentSet::ChainOf(result);
            if (chainOfResult == ContentSet::ChainOf(id) || ContentSet::LevelOf(result) != 1)
                report.Reject(
                    "listObjGeneral", i, object,
                    fmt::format("the top level may only merge into level 1 of another chain, not {}",
                                result));
        }
    }
}

// Checks the merge bonus weights together with the bonus dice that go with them, then the form and
// placement of chestId.
void MergeBonuses(const ContentSet& content, Report& report) {
    const Json& objects = content.List("listObjGeneral");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        std::vector<int> rates;
        // The weights decide how bonusResult is checked, so when they cannot be parsed the
        // remaining checks for this object, including those on chestId, are skipped.
        if (!DiceText::TryParseIntList(ContentSet::Text(object, "bonusRate"), rates)) {
            report.Reject("listObjGeneral", i, object, "bonusRate must be plain ints separated by commas");
            continue;
        }
        bool anyBonus = false;
        for (std::size_t k = 0; k < rates.size(); ++k) {
            if (rates[k] < 0) report.Reject("listObjGeneral", i, object, "bonusRate has a negative weight");
            // The weight at index 0 is not counted as a bonus; only later positive weights are. A
            // rate of "100,0" leaves anyBonus false, while "90,10" sets it, and the flag is then
            // handed to the bonusResult check.
            if (k > 0 && rates[k] > 0) anyBonus = true;
        }
        CheckDiceField(content, report, "listObjGeneral", i, object, "bonusResult", DiceNames::Objects,
                       anyBonus);
        std::vector<int> chests;
        if (!DiceText::TryParseIntList(ContentSet::Text(object, "chestId"), chests))
            report.Reject("listObjGeneral", i, object, "chestId must be plain ints separated by commas");
        int id = ContentSet::Int(object, "objID");
        // ConsumeRows holds the other half of this rule: a chest must have a chestId, and here an
        // object that is no chest must not have one.
        if (content.ConsumeTypeOf(id) != Consume(ConsumeType::CHEST) && !chests.empty())
            report.Reject("listObjGeneral", i, object, "chestId is set on an object that is not a chest");
    }
}

// Matches the behaviour flags of objects with their detail rows in both directions, then checks
// the timings and limits in those detail lists.
void BehaviourRows(const ContentSet& content, Report& report) {
    const Json& objects = content.List("listObjGeneral");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        int id = ContentSet::Int(object, "objID");
        for (const BehaviourDef& def : kBehaviours)
            if (ContentSet::Bool(object, def.flag) && !content.HasRow(def.list, id))
                report.Reject("listObjGeneral", i, object,
                              fmt::format("{} is set but {} has no row", def.flag, def.list));
    }
    for (const BehaviourDef& def : kBehaviours) {
        const Json& rows = content.List(def.list);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            // The lookup may find nothing, so the flag is read only in the else branch. A row for
            // an unflagged object is rejected as well, which means that clearing a flag also
            // requires removing its row.
            const Json* object = content.Object(ContentSet::Int(row, "objID"));
            if (!object)
                report.Reject(def.list, i, row, "objID names no object");
            else if (!ContentSet::Bool(*object, def.flag))
                report.Reject(def.list, i, row, fmt::format("the object's {} flag is not set", def.flag));
            CheckDiceField(content, report, def.list, i, row, "result", DiceNames::Objects, true);
        }
    }
    const Json& harvest = content.List("listHarvest");
    for (std::size_t i = 0; i < harvest.size(); ++i) {
        const Json& row = harvest[i];
        if (ContentSet::Int(row, "concurrentHarvestCnt") < 1)
            report.Reject("listHarvest", i, row, "concurrentHarvestCnt must be at least 1");
        if (ContentSet::Number(row, "harvestTime") <= 0)
            report.Reject("listHarvest", i, row, "harvestTime must be above 0");
        int limit = ContentSet::Int(row, "harvestLimit");
        // -1 is the one value allowed below 1, so 0 is refused along with other negatives. The
        // tapLimit and spawnLimit fields follow the same rule further down.
        if (limit != -1 && limit < 1)
            report.Reject("listHarvest", i, row, "harvestLimit must be -1 or above 0");
    }
    // The two lists share minTime and maxTime and differ only in the name of the limit field, plus
    // one extra field in listCharge, so one loop serves both.
    for (std::string_view list : {std::string_view("listCharge"), std::string_view("listSpawn")}) {
        const Json& rows = content.List(list);
        std::string_view limitField = list == "listCharge" ? "tapLimit" : "spawnLimit";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            int minTime = ContentSet::Int(row, "minTime");
            int maxTime = ContentSet::Int(row, "maxTime");
            // A minimum of 5 with a maximum of 5 passes, which gives a fixed time; 0 with 5 and 5
            // with 4 both fail.
            if (minTime <= 0 || maxTime < minTime)
                report.Reject(list, i, row, "times must satisfy 0 < minTime <= maxTime");
            int limit = ContentSet::Int(row, limitField);
            if (limit != -1 && limit < 1)
                report.Reject(list, i, row, fmt::format("{} must be -1 or above 0", limitField));
            if (list == "listCharge" && ContentSet::Int(row, "maxChargeCount") < 1)
                report.Reject(list, i, row, "maxChargeCount must be at least 1");
        }
    }
}

// Works from the consume type of each object's chain to the detail it needs: a listConsume row, a
// listNest row or a chestId. The two detail lists are then walked to find rows whose object has a
// different type.
void ConsumeRows(const ContentSet& content, Report& report) {
    const Json& objects = content.List("listObjGeneral");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        int id = ContentSet::Int(object, "objID");
        int consume = content.ConsumeTypeOf(id);
        // The types from ORB to DIAMOND are treated as one unbroken run of tap-to-use kinds.
        // Moving a value in ConsumeType, or adding one inside the run, changes which objects need
        // a listConsume row here and which rows the loop below accepts.
        if (consume >= Consume(ConsumeType::ORB) && consume <= Consume(ConsumeType::DIAMOND) &&
            !content.HasRow("listConsume", id))
            report.Reject("listObjGeneral", i, object, "a tap-to-use object has no listConsume row");
        if (consume == Consume(ConsumeType::NEST) && !content.HasRow("listNest", id))
            report.Reject("listObjGeneral", i, object, "a nest has no listNest row");
        if (consume == Consume(ConsumeType::CHEST) && ContentSet::Text(object, "chestId").empty())
            report.Reject("listObjGeneral", i, object, "a chest has no chestId");
    }
    const Json& consumes = content.List("listConsume");
    for (std::size_t i = 0; i < consumes.size(); ++i) {
        const Json& row = consumes[i];
        int id = ContentSet::Int(row, "objID");
        int consume = content.ConsumeTypeOf(id);
        if (!content.Object(id) || consume < Consume(ConsumeType::ORB) ||
            consume > Consume(ConsumeType::DIAMOND))
            report.Reject("listConsume", i, row, "objID names no tap-to-use object");
        if (ContentSet::Int(row, "amount") <= 0)
            report.Reject("listConsume", i, row, "amount must be above 0");
        // orbSplitCount is tested only for orbs, so the other tap-to-use rows may hold any number
        // there.
        if (consume == Consume(ConsumeType::ORB) && ContentSet::Int(row, "orbSplitCount") < 1)
            report.Reject("listConsume", i, row, "an orb needs orbSplitCount of at least 1");
    }
    const Json& nests = content.List("listNest");
    for (std::size_t i = 0; i < nests.size(); ++i) {
        const Json& row = nests[i];
        int id = ContentSet::Int(row, "objID");
        if (!content.Object(id) || content.ConsumeTypeOf(id) != Consume(ConsumeType::NEST))
            report.Reject("listNest", i, row, "objID names no nest");
        // A nest has two dice fields with different meanings: the faces of eggCountRate are
        // checked as counts, and those of result as egg objects.
        CheckDiceField(content, report, "listNest", i, row, "eggCountRate", DiceNames::Counts, true);
        CheckDiceField(content, report, "listNest", i, row, "result", DiceNames::EggObjects, true);
    }
}

// Checks chest contents on their own first, then follows the chestId lists of chest objects to
// those rows. The second pass is where a price depends on the kind of chest that uses the
// contents.
void Chests(const ContentSet& content, Report& report) {
    const Json& chests = content.List("listChest");
    for (std::size_t i = 0; i < chests.size(); ++i) {
        const Json& row = chests[i];
        int category = ContentSet::Int(row, "category");
        int currency = ContentSet::Int(row, "unlockCurrencyType");
        if (category < 0 || category > 3) report.Reject("listChest", i, row, "category must lie in 0..3");
        if (currency < 0 || currency > 3)
            report.Reject("listChest", i, row, "unlockCurrencyType must lie in 0..3");
        if (ContentSet::Int(row, "unlockPrice") < 0)
            report.Reject("listChest", i, row, "unlockPrice is negative");
        int fixedCount = ContentSet::Int(row, "fixedCount");
        if (fixedCount < 0) report.Reject("listChest", i, row, "fixedCount is negative");
        // The flag is true only when there are fixed items to draw. A chest with fixedCount 0
        // passes false for fixedResult and is then covered by the result check below.
        CheckDiceField(content, report, "listChest", i, row, "fixedResult", DiceNames::Objects,
                       fixedCount > 0);
        bool random = ContentSet::Bool(row, "isRandom");
        // The counts matter only for random chests, so other rows may hold zeros here. Counts of 2
        // to 2 pass and give a fixed number; 3 to 2 fails.
        if (random && (ContentSet::Int(row, "minCount") < 1 ||
                       ContentSet::Int(row, "maxCount") < ContentSet::Int(row, "minCount")))
            report.Reject("listChest", i, row, "a random chest needs 1 <= minCount <= maxCount");
        // A chest must draw from somewhere: the flag is true if the chest is random or has no
        // fixed items. It is false only for a chest that is not random and has a nonzero
        // fixedCount.
        CheckDiceField(content, report, "listChest", i, row, "result", DiceNames::Objects,
                       random || fixedCount == 0);
    }
    const Json& objects = content.List("listObjGeneral");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        int id = ContentSet::Int(object, "objID");
        if (content.ConsumeTypeOf(id) != Consume(ConsumeType::CHEST)) continue;
        std::vector<int> ids;
        // MergeBonuses reports a chestId text that does not parse, so it is skipped here and not
        // reported twice.
        if (!DiceText::TryParseIntList(ContentSet::Text(object, "chestId"), ids)) continue;
        for (int contents : ids) {
            const Json* row = content.Row("listChest", contents);
            if (!row) {
                report.Reject("listObjGeneral", i, object,
                              fmt::format("chestId {} has no listChest row", contents));
                continue;
            }
            // The row checks above allow currency 0 and price 0, because the row alone does not
            // show which chest uses it. Contents reached through a locked chain need a currency of
            // at least 1 and a price above 0.
            if (IsLockedChestChain(ContentSet::ChainOf(id)) &&
                (ContentSet::Int(*row, "unlockCurrencyType") < 1 ||
                 ContentSet::Int(*row, "unlockPrice") <= 0))
                report.Reject(
                    "listObjGeneral", i, object,
                    fmt::format("a locked chest's contents {} have no currency or price", contents));
        }
    }
}

// Pairs the objects of the creature house chain with the listHouse rows in both directions, at any
// level of that chain.
void Houses(const ContentSet& content, Report& report) {
    const Json& objects = content.List("listObjGeneral");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        int id = ContentSet::Int(objects[i], "objID");
        if (ContentSet::ChainOf(id) == kCreatureHouseChain && !content.HasRow("listHouse", id))
            report.Reject("listObjGeneral", i, objects[i], "a creature house has no listHouse row");
    }
    const Json& houses = content.List("listHouse");
    for (std::size_t i = 0; i < houses.size(); ++i) {
        int id = ContentSet::Int(houses[i], "objID");
        if (!content.Object(id) || ContentSet::ChainOf(id) != kCreatureHouseChain)
            report.Reject("listHouse", i, houses[i], "objID names no creature house");
        if (ContentSet::Number(houses[i], "bonusStat") < 0)
            report.Reject("listHouse", i, houses[i], "bonusStat is negative");
    }
}

// Starts from the eggs the shop sells, then pairs egg objects with listEgg rows in both directions
// and checks what each egg hatches.
void Eggs(const ContentSet& content, Report& report) {
    for (const EggChainName& egg : kShopEggs) {
        int id = ContentSet::MakeObjectId(egg.chain, 1);
        // The shop table lives in code, so a missing egg has no data row to point at and is
        // reported against the file. The number egg.chain is looked up both as an object chain and
        // as a creature chain.
        if (!content.Object(id))
            report.RejectFile("rawdata",
                              fmt::format("listObjGeneral has no level-1 egg {} for the shop", id));
        if (!content.HasRow("listCrtChain", egg.chain))
            report.RejectFile("rawdata",
                              fmt::format("listCrtChain has no creature chain {} for egg {}", egg.chain, id));
    }
    const Json& objects = content.List("listObjGeneral");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        int id = ContentSet::Int(objects[i], "objID");
        if (ContentSet::IsEggChain(ContentSet::ChainOf(id)) && !content.HasRow("listEgg", id))
            report.Reject("listObjGeneral", i, objects[i], "an egg has no listEgg row");
    }
    const Json& eggs = content.List("listEgg");
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        int id = ContentSet::Int(eggs[i], "objID");
        if (!content.Object(id) || !ContentSet::IsEggChain(ContentSet::ChainOf(id)))
            report.Reject("listEgg", i, eggs[i], "objID names no egg");
        CheckDiceField(content, report, "listEgg", i, eggs[i], "result", DiceNames::Creatures, true);
    }
}

// Checks the creatures and their chains against each other: a creature needs a chain row, and a
// chain needs its level-1 creature.
void Creatures(const ContentSet& content, Report& report) {
    const Json& rows = content.List("listCrtGeneral");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        int id = ContentSet::Int(row, "creatureID");
        if (id < kCreatureIdPrefix || !content.HasRow("listCrtChain", ContentSet::CreatureChainOf(id)))
            report.Reject("listCrtGeneral", i, row,
                          fmt::format("creature chain {} has no chain row", ContentSet::CreatureChainOf(id)));
        if (ContentSet::LevelOf(id) < 1) report.Reject("listCrtGeneral", i, row, "level must be at least 1");
        if (ContentSet::Int(row, "power") <= 0)
            report.Reject("listCrtGeneral", i, row, "power must be above 0");
        if (ContentSet::Int(row, "maxStamina") <= 0)
            report.Reject("listCrtGeneral", i, row, "maxStamina must be above 0");
        // Unlike maxStamina, the initial stamina may be 0. It is not compared with the maximum
        // here.
        if (ContentSet::Int(row, "initStamina") < 0)
            report.Reject("listCrtGeneral", i, row, "initStamina is negative");
        for (std::string_view speed : {"moveSpeed", "harvestSpeed", "recoverySpeed"})
            if (ContentSet::Number(row, speed) <= 0)
                report.Reject("listCrtGeneral", i, row, fmt::format("{} must be above 0", speed));
    }
    const Json& chains = content.List("listCrtChain");
    for (std::size_t i = 0; i < chains.size(); ++i) {
        int chain = ContentSet::Int(chains[i], "chainID");
        // A creature id is the prefix plus the chain times 100 plus the level, so chain 12 looks
        // for the prefix plus 1201.
        if (!content.HasRow("listCrtGeneral", kCreatureIdPrefix + chain * 100 + 1))
            report.Reject("listCrtChain", i, chains[i], "the chain has no level-1 creature");
        if (ContentSet::Text(chains[i], "skinName").empty())
            report.Reject("listCrtChain", i, chains[i], "skinName is empty");
    }
}

// Checks the objects that the tool's own table names by fixed id, then the consume type of two
// particular chains. The ids come from code, so problems are reported against the file.
void SpecialObjects(const ContentSet& content, Report& report) {
    for (const SpecialObject& special : kSpecialObjects) {
        const Json* object = content.Object(special.objectId);
        if (!object) {
            report.RejectFile("rawdata",
                              fmt::format("{} ({}) has no object row", special.what, special.objectId));
            continue;
        }
        const Json* chain = content.Chain(ContentSet::ChainOf(special.objectId));
        // A missing chain is left alone at this point because ObjectChains rejects an object
        // without a chain row. Only an existing chain with an empty skin is reported.
        if (chain && ContentSet::Text(*chain, "skinName").empty())
            report.RejectFile("rawdata", fmt::format("{} ({}) has no skin", special.what, special.objectId));
    }
    const Json* orb = content.Chain(ContentSet::ChainOf(1200101));
    // A missing chain is not reported by this test, whereas the mana stone test below treats a
    // missing chain as an error too.
    if (orb && ContentSet::Int(*orb, "consumeType") != Consume(ConsumeType::ORB))
        report.RejectFile("rawdata", "the life essence chain is not an orb");
    const Json* mana = content.Chain(kManaStoneChain);
    if (!mana || ContentSet::Int(*mana, "consumeType") != Consume(ConsumeType::MANA_STONE))
        report.RejectFile("rawdata", "the mana stone chain is missing or not a mana stone");
}

}  // namespace datacheck::rules
