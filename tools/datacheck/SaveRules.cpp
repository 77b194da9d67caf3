/*
 * Checks the seven starting save files, first for shape and then for sense against the design
 * tables and against one another. SaveShapes walks each record recursively along the field table,
 * while the other checks read single fields and compare them. The files are tightly linked:
 * objects need open cells from campdata, creatures need houses from campobj, uids are bounded by
 * counters in userbehaviour, and standing objects must appear in discover. A change to one
 * starting save therefore often needs a matching change in another. The checks share no state
 * beyond the content they read and the report they fill.
 */
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/DiceText.h"
#include "tools/datacheck/GameTables.h"
#include "tools/datacheck/Report.h"
#include "tools/datacheck/RuleHelpers.h"
#include "tools/datacheck/Rules.h"

namespace datacheck::rules {
namespace {

using Cell = std::pair<int, int>;

// Marks a spawn count that was never set. It is negative, so the range check in CampObjects has to
// let it through explicitly.
constexpr int kSpawnCountUnset = std::numeric_limits<int>::min();
// The smallest 64-bit value stands for no earning time at all, which keeps it distinct from a real
// time of 0.
constexpr long long kNeverEarned = std::numeric_limits<long long>::min();

// Checks one record against the save fields of its path: names, order and types; then its nested parts.
void CheckRecord(Report& report, std::string_view where, std::size_t row, const Json& record,
                 const std::string& path) {
    // Nothing below can be checked on a value without fields, so this ends the record.
    if (!record.is_object()) {
        report.Reject(where, row, record, fmt::format("{} is not an object", path));
        return;
    }
    // Collects the expected fields in table order; that order is the one the record must follow.
    // The path doubles as the key into the table, such as "campobj" for the file and
    // "campobj.listObjects" for an entry of its list.
    std::vector<const FieldDef*> defs;
    for (const FieldDef& def : kSaveFields)
        if (def.list == path) defs.push_back(&def);
    std::size_t at = 0;
    for (auto it = record.begin(); it != record.end(); ++it, ++at) {
        // Fields are compared by position. With a, b, c expected and a, c given, c meets b and is
        // reported as out of order, because it is known but stands in the wrong place.
        if (at >= defs.size() || it.key() != defs[at]->field) {
            bool known = std::any_of(defs.begin(), defs.end(),
                                     [&](const FieldDef* d) { return d->field == it.key(); });
            report.Reject(where, row, record,
                          known ? fmt::format("{}: field {} is out of order", path, it.key())
                                : fmt::format("{}: unknown field {}", path, it.key()));
            // One slip shifts every later position, so going on would only repeat the same error.
            // The missing-field loop at the end is skipped too.
            return;
        }
        if (!ContentSet::IsKind(it.value(), defs[at]->kind)) {
            report.Reject(
                where, row, record,
                fmt::format("{}: field {} must be {}", path, it.key(), ContentSet::KindName(defs[at]->kind)));
            // A wrong type does not shift positions, so the remaining fields are still checked;
            // only the descent into this value is skipped.
            continue;
        }
        std::string child = path + "." + it.key();
        // A nested record is reported under the outer list and row, with the longer path in the
        // message telling where it sits.
        if (defs[at]->kind == FieldKind::Record) CheckRecord(report, where, row, it.value(), child);
        if (defs[at]->kind == FieldKind::List) {
            // A list is descended into only if the table defines fields for its entries. Lists of
            // plain values, such as a list of ids, end here, and their entries are left to the
            // checks that read them.
            bool hasRecords = std::any_of(kSaveFields.begin(), kSaveFields.end(),
                                          [&](const FieldDef& d) { return d.list == child; });
            if (hasRecords)
                for (std::size_t i = 0; i < it.value().size(); ++i)
                    CheckRecord(report, child, i, it.value()[i], child);
        }
    }
    // Reached only when every field present matched its position, so whatever is left over is
    // missing from the end of the record.
    for (; at < defs.size(); ++at)
        report.Reject(where, row, record, fmt::format("{}: field {} is missing", path, defs[at]->field));
}

// The parts of a land row that the starting saves must agree with; an object of 0 means the row
// places none.
struct LandCell {
    int area = 0;
    int energy = 0;
    int object = 0;
};

// Indexes the land rows by coordinate. If two rows share a cell, emplace keeps the first and drops
// the later one.
std::map<Cell, LandCell> LandByCell(const ContentSet& content) {
    std::map<Cell, LandCell> land;
    for (const Json& row : content.List("listLand"))
        land.emplace(Cell{ContentSet::Int(row, "coordX"), ContentSet::Int(row, "coordY")},
                     LandCell{ContentSet::Int(row, "areaSeq"), ContentSet::Int(row, "unlockEnergy"),
                              ContentSet::Int(row, "objectID")});
    return land;
}

// Reads the areas from the save, not from the design tables. The set hides repeated entries, which
// is why CampCells looks for duplicates in the list itself.
std::set<int> UnlockedAreas(const ContentSet& content) {
    std::set<int> areas;
    for (const Json& row : SaveList(content.Save("campdata"), "_listUserUnlockAreas"))
        areas.insert(ContentSet::Int(row, "areaid"));
    return areas;
}

// Footprint of an object in cells along x and y.
struct Extent {
    int x;
    int y;
};

Extent ExtentOf(int sizeType) {
    static constexpr Extent kExtents[] = {{1, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 3}};
    return sizeType >= 1 && sizeType <= 5 ? kExtents[sizeType] : Extent{1, 1};
}

// Gathers the uids of the standing houses, recognised by their object chain. Duplicates collapse
// here and are reported by CampObjects.
std::set<int> HouseUids(const ContentSet& content) {
    std::set<int> uids;
    for (const Json& object : SaveList(content.Save("campobj"), "listObjects"))
        if (ContentSet::ChainOf(ContentSet::Int(object, "objectID")) == kCreatureHouseChain)
            uids.insert(ContentSet::Int(object, "uid"));
    return uids;
}

}  // namespace

// Each file is a single record, so it is passed as row 0 and its findings read as row 1. The file
// name is also the root path for the field lookup.
void SaveShapes(const ContentSet& content, Report& report) {
    for (std::string_view file :
         {"userdata", "campdata", "campobj", "campcreature", "discover", "userbehaviour", "keyvaluepair"})
        CheckRecord(report, file, 0, content.Save(file), std::string(file));
}

void UserData(const ContentSet& content, Report& report) {
    const Json& user = content.Save("userdata");
    if (!ContentSet::Bool(user, "isNewUser")) report.RejectFile("userdata", "isNewUser must be true");
    if (ContentSet::Int(user, "_missionlevel") != 0)
        report.RejectFile("userdata", "_missionlevel must start at 0");
    if (ContentSet::Int64(user, "newmembertime") != 0)
        report.RejectFile("userdata", "newmembertime must start at 0");
    // A purse may start at 0; only a negative amount is rejected.
    for (std::string_view purse : {"_coin", "_pearl", "_diamond"})
        if (ContentSet::Int(user, purse) < 0)
            report.RejectFile("userdata", fmt::format("{} is negative", purse));
}

// The cell list has two parts: the seeded closed cells in a fixed order, then the starting cells
// in any order. One index runs through both, so the second part begins exactly where the seeds
// end.
void CampCells(const ContentSet& content, Report& report) {
    const Json& cells = SaveList(content.Save("campdata"), "listCells");
    // A fresh camp is seeded with these closed cells, list by list; a shipped one must start with them.
    struct Seed {
        int x, y;
        bool dummy;
    };
    std::vector<Seed> seeds;
    // The order of the areas matters, since the saved cells are compared with the seeds by
    // position. Within an area the seeds follow the order of the land rows, so reordering those
    // rows also changes what the save must contain.
    for (int area : {kDisabledArea, kTreasureArea, kMissionArea})
        for (const Json& row : content.List("listLand"))
            if (ContentSet::Int(row, "areaSeq") == area)
                seeds.push_back(
                    {ContentSet::Int(row, "coordX"), ContentSet::Int(row, "coordY"), area == kTreasureArea});
    std::size_t i = 0;
    for (; i < seeds.size() && i < cells.size(); ++i) {
        const Json& cell = cells[i];
        const Seed& seed = seeds[i];
        // A seeded cell carries area 0 instead of the area of its land row, and is disabled; only
        // cells of the treasure area are dummies as well.
        if (ContentSet::Int(cell, "areaid") != 0 || ContentSet::Int(cell, "x") != seed.x ||
            ContentSet::Int(cell, "y") != seed.y || !ContentSet::Bool(cell, "isdisabled") ||
            ContentSet::Bool(cell, "isdummy") != seed.dummy || ContentSet::Bool(cell, "isRequiredHeal") ||
            ContentSet::Bool(cell, "isMissionCell")) {
            report.Reject("campdata.listCells", i, cell,
                          fmt::format("expected the seeded closed cell ({}, {}) here", seed.x, seed.y));
            // Stops at the first mismatch, because one missing or extra cell would make all later
            // ones differ. The checks on starting cells and areas are then skipped as well.
            return;
        }
    }
    // The loop ended because the save ran out of cells, so there are no starting cells left to
    // check.
    if (i < seeds.size()) {
        report.RejectFile("campdata", "listCells lacks the seeded closed cells");
        return;
    }
    auto land = LandByCell(content);
    std::set<int> unlocked = UnlockedAreas(content);
    std::set<Cell> seen;
    int starting = 0;
    for (; i < cells.size(); ++i) {
        const Json& cell = cells[i];
        Cell at{ContentSet::Int(cell, "x"), ContentSet::Int(cell, "y")};
        auto found = land.find(at);
        // Counted before any test, so cells without a land row and repeated cells also count
        // toward the total.
        ++starting;
        if (found == land.end()) {
            report.Reject("campdata.listCells", i, cell,
                          fmt::format("cell ({}, {}) has no land row", at.first, at.second));
            continue;
        }
        if (!seen.insert(at).second)
            report.Reject("campdata.listCells", i, cell,
                          fmt::format("cell ({}, {}) is listed twice", at.first, at.second));
        const LandCell& l = found->second;
        // The cell must carry the area of its land row, and that area must be unlocked; either
        // failure gives the same message.
        if (ContentSet::Int(cell, "areaid") != l.area || !unlocked.contains(l.area))
            report.Reject("campdata.listCells", i, cell,
                          fmt::format("the cell is not of an unlocked area {}", l.area));
        if (ContentSet::Bool(cell, "isdisabled") || ContentSet::Bool(cell, "isdummy") ||
            ContentSet::Bool(cell, "isMissionCell"))
            report.Reject("campdata.listCells", i, cell, "a starting cell must be open land");
        // Both heal fields derive from the unlock energy of the land row. An energy of 30 needs
        // the flag set and an amount of 30; an energy of 0 needs the flag clear and an amount of
        // 0.
        if (ContentSet::Bool(cell, "isRequiredHeal") != (l.energy != 0) ||
            ContentSet::Int(cell, "intRequiredHeal") != l.energy)
            report.Reject("campdata.listCells", i, cell, "heal fields differ from the land row");
    }
    if (starting != 25)
        report.RejectFile("campdata", fmt::format("{} starting cells; the island starts with 25", starting));
    // The reverse direction: the loop above proves that saved cells belong to the land, this one
    // that no cell of an unlocked area was left out.
    for (const auto& [at, l] : land)
        if (unlocked.contains(l.area) && !seen.contains(at))
            report.RejectFile("campdata", fmt::format("cell ({}, {}) of unlocked area {} has no record",
                                                      at.first, at.second, l.area));
    const Json& areas = SaveList(content.Save("campdata"), "_listUserUnlockAreas");
    std::set<int> listed;
    for (std::size_t k = 0; k < areas.size(); ++k) {
        int area = ContentSet::Int(areas[k], "areaid");
        // Checked on the list itself, as the set used above has already merged repeats.
        if (!listed.insert(area).second)
            report.Reject("campdata._listUserUnlockAreas", k, areas[k], "area listed twice");
        if (!content.HasRow("listLandUnlock", area))
            report.Reject("campdata._listUserUnlockAreas", k, areas[k], "area has no unlock row");
    }
    if (!SaveList(content.Save("campdata"), "_listMissionData").empty())
        report.RejectFile("campdata", "a new player has no open mission");
}

// Checks each object by itself, then compares the whole layout with the land rows. Along the way
// it records which cells are covered and which object starts at which cell; these are kept apart
// because a large object covers more cells than the one it is saved at.
void CampObjects(const ContentSet& content, Report& report) {
    std::map<Cell, const Json*> records;
    // Assignment lets a later record replace an earlier one for the same cell. The pointers refer
    // into the content, which outlives this check.
    for (const Json& cell : SaveList(content.Save("campdata"), "listCells"))
        records[{ContentSet::Int(cell, "x"), ContentSet::Int(cell, "y")}] = &cell;
    int seqHouse = ContentSet::Int(content.Save("userbehaviour"), "seqHouse");
    std::set<Cell> taken;
    std::map<Cell, int> placed;
    std::set<int> houseUids;
    const Json& objects = SaveList(content.Save("campobj"), "listObjects");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        int id = ContentSet::Int(object, "objectID");
        const Json* spec = content.Object(id);
        if (!spec) {
            report.Reject("campobj.listObjects", i, object, fmt::format("objectID {} names no object", id));
            // Without an object row there is no size or chain to check. The object is not recorded
            // as placed either, so its cell counts as empty in the comparison with the land rows.
            continue;
        }
        Extent extent = ExtentOf(ContentSet::Int(*spec, "sizeType"));
        int x = ContentSet::Int(object, "x"), y = ContentSet::Int(object, "y");
        // The saved position is the lowest corner and the footprint grows toward higher x and y.
        // Size type 4 at (4, 7) covers (4, 7), (4, 8), (5, 7) and (5, 8). Each bad cell gets its
        // own finding.
        for (int dx = 0; dx < extent.x; ++dx)
            for (int dy = 0; dy < extent.y; ++dy) {
                Cell c{x + dx, y + dy};
                auto r = records.find(c);
                // A cell without a record counts as closed, and so does one that still needs
                // healing. The end test must come first, since the others read through the
                // iterator.
                if (r == records.end() || ContentSet::Bool(*r->second, "isdisabled") ||
                    ContentSet::Bool(*r->second, "isdummy") || ContentSet::Bool(*r->second, "isRequiredHeal"))
                    report.Reject("campobj.listObjects", i, object,
                                  fmt::format("cell ({}, {}) is not open land", c.first, c.second));
                if (!taken.insert(c).second)
                    report.Reject("campobj.listObjects", i, object,
                                  fmt::format("cell ({}, {}) already holds an object", c.first, c.second));
            }
        int uid = ContentSet::Int(object, "uid");
        int chain = ContentSet::ChainOf(id);
        if (chain == kCreatureHouseChain) {
            // Gaps are allowed: uids 1 and 3 pass with a counter of 3. The range tests run first,
            // so an out-of-range uid is not remembered as taken.
            if (uid < 1 || uid > seqHouse || !houseUids.insert(uid).second)
                report.Reject("campobj.listObjects", i, object,
                              fmt::format("house uid {} is not a unique 1..{}", uid, seqHouse));
        } else if (uid != 0) {
            report.Reject("campobj.listObjects", i, object, "only a house carries a uid");
        }
        // Works in one direction only: a chest of a locked chain may also be saved unlocked.
        if (ContentSet::Bool(object, "locked") && !IsLockedChestChain(chain))
            report.Reject("campobj.listObjects", i, object, "only a locked chest starts locked");
        const Json& charge = ContentSet::Member(object, "chargeData");
        for (const Json& item : SaveList(charge, "chargedItems")) {
            // An entry that is not an integer is read as 0 and then looked up as object 0.
            int charged = item.is_number_integer() ? item.get<int>() : 0;
            // The value -1 is accepted without a lookup; any other value must have an object row.
            if (charged != -1 && !content.Object(charged))
                report.Reject("campobj.listObjects", i, object,
                              fmt::format("charged item {} names no object", charged));
        }
        int spawn = ContentSet::Int(ContentSet::Member(object, "spawnData"), "remainSpawnCount");
        if (spawn != kSpawnCountUnset && spawn < 0)
            report.Reject("campobj.listObjects", i, object, "remainSpawnCount is negative");
        // A quest id of 0 means the object carries no quest.
        int qid = ContentSet::Int(ContentSet::Member(object, "questData"), "qid");
        if (qid != 0 && !content.HasRow("listQuest", qid))
            report.Reject("campobj.listObjects", i, object, fmt::format("quest {} does not exist", qid));
        // Only the origin cell is recorded, to match land rows, which name an object at one cell.
        placed[{x, y}] = id;
    }
    // Unlocking an area again (after a reset) places its land objects: the start must be that same land.
    std::set<int> unlocked = UnlockedAreas(content);
    for (const auto& [at, l] : LandByCell(content)) {
        if (!unlocked.contains(l.area)) continue;
        auto found = placed.find(at);
        // Cells without an origin count as holding 0. For a two-cell object at (4, 7), the land
        // row of (4, 7) must name it and the row of (5, 7) must name 0, although the object covers
        // both.
        int standing = found == placed.end() ? 0 : found->second;
        if (standing != l.object)
            report.RejectFile("campobj", fmt::format("cell ({}, {}) holds {} but its land row places {}",
                                                     at.first, at.second, standing, l.object));
    }
}

// Creature uids follow the same rule as house uids: unique and within 1 to the counter in
// userbehaviour. The houses come from campobj, so removing a house there can make a creature fail
// here.
void CampCreatures(const ContentSet& content, Report& report) {
    int seqCreature = ContentSet::Int(content.Save("userbehaviour"), "seqCreature");
    std::set<int> houses = HouseUids(content);
    std::set<int> uids;
    const Json& creatures = SaveList(content.Save("campcreature"), "listCreatures");
    for (std::size_t i = 0; i < creatures.size(); ++i) {
        const Json& creature = creatures[i];
        int uid = ContentSet::Int(creature, "uid");
        if (uid < 1 || uid > seqCreature || !uids.insert(uid).second)
            report.Reject("campcreature.listCreatures", i, creature,
                          fmt::format("uid {} is not a unique 1..{}", uid, seqCreature));
        // The uid and home checks do not need the creature row, so an unknown id skips only the
        // stamina check.
        const Json* spec = content.Row("listCrtGeneral", ContentSet::Int(creature, "creatureID"));
        if (!spec) {
            report.Reject("campcreature.listCreatures", i, creature, "creatureID names no creature");
        } else {
            int stamina = ContentSet::Int(creature, "_stamina");
            // The upper limit is the sum of both stamina fields and is itself allowed: with a
            // maximum of 10 and an initial 5, a value of 15 passes and 16 is rejected.
            if (stamina < 0 ||
                stamina > ContentSet::Int(*spec, "maxStamina") + ContentSet::Int(*spec, "initStamina"))
                report.Reject("campcreature.listCreatures", i, creature,
                              "_stamina lies outside 0..max + initial");
        }
        int house = ContentSet::Int(creature, "houseUID");
        // A creature without a home has 0 and passes this check.
        if (house != 0 && !houses.contains(house))
            report.Reject("campcreature.listCreatures", i, creature,
                          fmt::format("houseUID {} names no house", house));
        if (!ContentSet::Text(creature, "awakeTimeInTicks").empty())
            report.Reject("campcreature.listCreatures", i, creature,
                          "a starting creature is awake: awakeTimeInTicks \"\"");
        // The key is spelled this way in the save data, so correcting the spelling here alone
        // would make the lookup miss the field.
        if (ContentSet::Int(creature, "sleepDistrubed") != -1)
            report.Reject("campcreature.listCreatures", i, creature, "sleepDistrubed must be -1");
    }
}

// Runs in two passes: the first gathers the discovered ids, the second requires the id of each
// standing object among them. Extra discovered ids are fine as long as they name objects.
void Discovered(const ContentSet& content, Report& report) {
    const Json& ids = SaveList(content.Save("discover"), "listDiscovered");
    std::set<int> seen;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The entries are plain numbers, not records; anything but an integer is read as 0.
        int id = ids[i].is_number_integer() ? ids[i].get<int>() : 0;
        if (!content.Object(id)) report.Reject("discover.listDiscovered", i, ids[i], "names no object");
        if (!seen.insert(id).second) report.Reject("discover.listDiscovered", i, ids[i], "is listed twice");
    }
    const Json& objects = SaveList(content.Save("campobj"), "listObjects");
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!seen.contains(ContentSet::Int(objects[i], "objectID")))
            report.Reject("campobj.listObjects", i, objects[i], "the object is not in discover");
}

// Requires the counters to equal the highest uid in use, while CampObjects and CampCreatures
// require each uid to lie within the counter. With creature uids 1, 2 and 3 the counter must be 3;
// with no creatures it must be 0.
void UserBehaviour(const ContentSet& content, Report& report) {
    const Json& behaviour = content.Save("userbehaviour");
    int maxCreature = 0, maxHouse = 0;
    for (const Json& creature : SaveList(content.Save("campcreature"), "listCreatures"))
        maxCreature = std::max(maxCreature, ContentSet::Int(creature, "uid"));
    for (int uid : HouseUids(content))
        maxHouse = std::max(maxHouse, uid);
    if (ContentSet::Int(behaviour, "seqCreature") != maxCreature)
        report.RejectFile("userbehaviour",
                          fmt::format("seqCreature must be {}, the last creature uid", maxCreature));
    if (ContentSet::Int(behaviour, "seqHouse") != maxHouse)
        report.RejectFile("userbehaviour", fmt::format("seqHouse must be {}, the last house uid", maxHouse));
    int cycle = ContentSet::Int(behaviour, "questCycleIndex");
    // The index is zero-based, so a cycle of five rows allows 0 to 4, and an empty cycle allows
    // none. The cast keeps the comparison signed.
    if (cycle < 0 || cycle >= static_cast<int>(content.List("listQuestGroupCycle").size()))
        report.RejectFile("userbehaviour", "questCycleIndex lies outside the quest cycle");
    if (!SaveList(behaviour, "listQuestTypeProgress").empty())
        report.RejectFile("userbehaviour", "a new player has no quest progress");
    const Json& island = ContentSet::Member(behaviour, "chestIsland");
    // The mana sequence starts at 1, unlike the zero-based cycle index beside it. All fields share
    // one finding, so the message does not tell which of them differs.
    if (ContentSet::Bool(island, "activated") || ContentSet::Int(island, "chestCycleIndex") != 0 ||
        ContentSet::Int(island, "currentManaReqSequence") != 1 ||
        ContentSet::Int(island, "currentChestID") != 0 || ContentSet::Int(island, "reqMana") != 0 ||
        ContentSet::Int(island, "earnedMana") != 0 ||
        ContentSet::Int64(island, "dtLastEarnedTime") != kNeverEarned)
        report.RejectFile("userbehaviour",
                          "the chest island must start switched off with no mana ever earned");
}

// An empty list passes, since no egg count is required to be present.
void KeyValues(const ContentSet& content, Report& report) {
    const Json& pairs = SaveList(content.Save("keyvaluepair"), "listKeyValues");
    std::set<std::string> keys;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        std::string key = ContentSet::Text(pairs[i], "key");
        // The key must be exactly the prefix followed by a shop egg's name, so a new egg in that
        // table is accepted here without further change.
        bool egg = std::any_of(kShopEggs.begin(), kShopEggs.end(), [&](const EggChainName& e) {
            return key == std::string(kEggCountKeyPrefix) + std::string(e.name);
        });
        if (!egg)
            report.Reject("keyvaluepair.listKeyValues", i, pairs[i],
                          "only egg purchase counts may be shipped");
        if (!keys.insert(key).second)
            report.Reject("keyvaluepair.listKeyValues", i, pairs[i], "key listed twice");
        int count = 0;
        // Values are stored as text, so the count is parsed first; 0 is a valid count. The parse
        // must stay on the left, because it fills the number that the second test reads.
        if (!DiceText::TryParseInt(ContentSet::Text(pairs[i], "value"), count) || count < 0)
            report.Reject("keyvaluepair.listKeyValues", i, pairs[i], "value must be a count");
    }
}

}  // namespace datacheck::rules
