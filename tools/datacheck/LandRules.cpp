/*
 * Checks that the land and the mission islands of the content can be built, unlocked and healed.
 * Each rule reads the rows from ContentSet and hands its findings to Report, and none needs
 * another to have run first. LandCells and MissionRows look at single cells and row order, while
 * Areas compares the land with the unlock rows. MergeMissions and HealMissions group the mission
 * rows by number and ask whether the objects placed there are enough to clear the mission or
 * revive its land.
 */
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/GameTables.h"
#include "tools/datacheck/MergeProgress.h"
#include "tools/datacheck/Report.h"
#include "tools/datacheck/RuleHelpers.h"
#include "tools/datacheck/Rules.h"

namespace datacheck::rules {
namespace {

using Cell = std::pair<int, int>;

// Area 0, the chest island, is not among these, so it counts as ordinary land: it may carry energy
// and objects, and Areas wants an unlock row for it.
bool IsSpecialArea(int area) {
    return area == kMissionArea || area == kDisabledArea || area == kTreasureArea ||
           (area >= kPremiumAreaFirst && area <= kPremiumAreaLast);
}

// Quest and chest ids handed to a placed object must fit that object.
void CheckPlacedObject(const ContentSet& content, Report& report, std::string_view list, std::size_t i,
                       const Json& row, std::string_view objectField) {
    // Shared by the land and mission rules. Zero means "none" in the object, quest and chest
    // fields. The quest and chest tests run even when the object is 0, so an id on an empty cell
    // is still held against the object it needs.
    int object = ContentSet::Int(row, objectField);
    if (object != 0) CheckObjectRef(content, report, list, i, row, objectField, true);
    int quest = ContentSet::Int(row, "fixedQuestID");
    if (quest != 0) {
        if (!content.HasRow("listQuest", quest))
            report.Reject(list, i, row, fmt::format("fixedQuestID {} names no quest", quest));
        // A fixed quest fits just one object: chain 1020 at level 3. Another level of the same
        // chain is refused too.
        if (ContentSet::ChainOf(object) != kForgottenStatueChain ||
            ContentSet::LevelOf(object) != kQuestStatueLevel)
            report.Reject(list, i, row, "fixedQuestID is given to an object that holds no quest");
    }
    int chest = ContentSet::Int(row, "fixedChestContentsID");
    if (chest != 0) {
        if (!content.HasRow("listChest", chest))
            report.Reject(list, i, row, fmt::format("fixedChestContentsID {} has no listChest row", chest));
        if (content.ConsumeTypeOf(object) != Consume(ConsumeType::CHEST))
            report.Reject(list, i, row, "fixedChestContentsID is given to an object that is not a chest");
    }
}

// One listMission row in short form. The field row is the index into that list, kept so that a
// finding about a cell can name the row it came from.
struct MissionCell {
    std::size_t row;
    int x;
    int y;
    int energy;
    int object;
};

// Cells keep their document order inside a mission, so front() is the mission's first row. An
// entry is created only together with its first cell, so no mission in the map has an empty vector
// and front() is valid.
std::map<int, std::vector<MissionCell>> MissionsById(const ContentSet& content) {
    std::map<int, std::vector<MissionCell>> missions;
    const Json& rows = content.List("listMission");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        missions[ContentSet::Int(row, "missionKeyMissionNumber")].push_back(
            {i, ContentSet::Int(row, "x"), ContentSet::Int(row, "y"), ContentSet::Int(row, "energy"),
             ContentSet::Int(row, "objectID")});
    }
    return missions;
}

const Json& MissionRow(const ContentSet& content, const MissionCell& cell) {
    return content.List("listMission")[cell.row];
}

}  // namespace

// Tests each land row by itself, apart from the set of seen coordinates that spans the whole list.
// A row can collect several findings, since no test ends the work on it.
void LandCells(const ContentSet& content, Report& report) {
    const Json& rows = content.List("listLand");
    std::set<Cell> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        int x = ContentSet::Int(row, "coordX");
        int y = ContentSet::Int(row, "coordY");
        int area = ContentSet::Int(row, "areaSeq");
        if (x < 0 || y < 0 || x >= kMaxBoardSide || y >= kMaxBoardSide)
            report.Reject("listLand", i, row,
                          fmt::format("cell ({}, {}) lies outside 0..{}", x, y, kMaxBoardSide - 1));
        // insert reports false when the coordinates are already in the set, so the first row of a
        // pair passes and the later one is rejected.
        if (!seen.insert({x, y}).second)
            report.Reject("listLand", i, row, fmt::format("cell ({}, {}) is listed twice", x, y));
        int energy = ContentSet::Int(row, "unlockEnergy");
        int object = ContentSet::Int(row, "objectID");
        if (IsSpecialArea(area) && (energy != 0 || object != 0))
            report.Reject("listLand", i, row,
                          "a mission, disabled or treasure cell carries energy or an object");
        if (energy < kEnergyCompleteDead)
            report.Reject("listLand", i, row, fmt::format("unlockEnergy {} is below -1", energy));
        // Land with energy -1 is revived by a merge, so it needs an object that can take part in
        // one. Energy 0 or above has no such need.
        if (energy == kEnergyCompleteDead && !content.IsMergeable(object))
            report.Reject("listLand", i, row, "complete-dead land without a mergeable object can never heal");
        CheckPlacedObject(content, report, "listLand", i, row, "objectID");
    }
}

// Counts the cells per area first, then compares the counts with listLandUnlock in both
// directions. Special areas stay out of ordinaryCells, so an unlock row that names one is rejected
// as having no land cells.
void Areas(const ContentSet& content, Report& report) {
    const Json& rows = content.List("listLand");
    std::map<int, int> ordinaryCells;
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN, missionCells = 0,
        treasureCells = 0;
    for (const Json& row : rows) {
        int area = ContentSet::Int(row, "areaSeq");
        int x = ContentSet::Int(row, "coordX"), y = ContentSet::Int(row, "coordY");
        if (area == kMissionArea) {
            ++missionCells;
            minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x),
            maxY = std::max(maxY, y);
        } else if (area == kTreasureArea) {
            ++treasureCells;
        } else if (!IsSpecialArea(area)) {
            ++ordinaryCells[area];
        }
    }
    // The count is tested first on purpose: with no mission cells the limits still hold their
    // INT32 start values, and maxX - minX would overflow. A hundred cells spanning 10 by 10 fill
    // the rectangle only if no cell repeats, and LandCells reports repeats.
    if (missionCells != kMissionIslandWidth * kMissionIslandLength ||
        maxX - minX + 1 != kMissionIslandWidth || maxY - minY + 1 != kMissionIslandLength)
        report.RejectFile("rawdata", fmt::format("listLand: the area-{} cells do not form a {}x{} rectangle",
                                                 kMissionArea, kMissionIslandWidth, kMissionIslandLength));
    if (treasureCells == 0)
        report.RejectFile("rawdata",
                          fmt::format("listLand: no area-{} cells for the chest island", kTreasureArea));
    for (int area : {kChestIslandArea, 1, 2})
        if (!ordinaryCells.contains(area))
            report.RejectFile("rawdata", fmt::format("listLand: area {} has no cells", area));

    // Stays 0 when there are no creatures, and then 0 is the highest requiredPower that passes
    // below.
    int strongest = 0;
    for (const Json& creature : content.List("listCrtGeneral"))
        strongest = std::max(strongest, ContentSet::Int(creature, "power"));
    const Json& unlocks = content.List("listLandUnlock");
    std::set<int> unlocked;
    for (std::size_t i = 0; i < unlocks.size(); ++i) {
        const Json& row = unlocks[i];
        int area = ContentSet::Int(row, "areaSeq");
        int power = ContentSet::Int(row, "requiredPower");
        unlocked.insert(area);
        if (!ordinaryCells.contains(area))
            report.Reject("listLandUnlock", i, row, fmt::format("area {} has no land cells", area));
        // The ceiling is fifteen creatures of the greatest power: with a strongest power of 20,
        // 300 passes and 301 is rejected.
        if (power < 0 || power > kActiveCreatureCount * strongest)
            report.Reject("listLandUnlock", i, row, fmt::format("requiredPower {} cannot be reached", power));
    }
    // The reverse direction: land that no unlock row names. It is a finding on the file because
    // there is no unlock row to point at.
    for (const auto& [area, count] : ordinaryCells)
        if (!unlocked.contains(area))
            report.RejectFile("rawdata", fmt::format("listLandUnlock: area {} has no unlock row", area));
}

// Walks the rows in document order and expects the missions as unbroken blocks numbered 1, 2, 3
// and so on.
void MissionRows(const ContentSet& content, Report& report) {
    const Json& rows = content.List("listMission");
    std::set<int> finished;
    int current = 0;
    std::set<Cell> cellsOfCurrent;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        int mission = ContentSet::Int(row, "missionKeyMissionNumber");
        // Starting from 0 makes mission 1 the expected first number. The i == 0 test is needed for
        // a first row with mission 0, which equals current and would otherwise slip past the order
        // check.
        if (i == 0 || mission != current) {
            if (finished.contains(mission))
                report.Reject("listMission", i, row,
                              fmt::format("rows of mission {} are not together", mission));
            else if (mission != current + 1)
                report.Reject("listMission", i, row,
                              fmt::format("mission {} follows mission {}", mission, current));
            // Rows numbered 1, 1, 2, 1 fail at the last one, because 1 became finished when 2
            // began. After a gap, current takes the new number, so 1, 3, 4 gives one finding, at
            // 3.
            finished.insert(current);
            current = mission;
            // Cells are unique within a mission only; different missions may use the same
            // coordinates.
            cellsOfCurrent.clear();
        }
        int x = ContentSet::Int(row, "x"), y = ContentSet::Int(row, "y");
        if (x < 0 || y < 0 || x >= kMissionIslandWidth || y >= kMissionIslandLength)
            report.Reject("listMission", i, row,
                          fmt::format("cell ({}, {}) lies outside the mission island", x, y));
        if (!cellsOfCurrent.insert({x, y}).second)
            report.Reject("listMission", i, row, fmt::format("cell ({}, {}) is listed twice", x, y));
        int energy = ContentSet::Int(row, "energy");
        if (energy < kEnergyCompleteDead && energy != kEnergyNoCell)
            report.Reject("listMission", i, row,
                          fmt::format("energy {} is not 0, above 0, -1 or -999", energy));
        // Energy -999 marks a place of the 10 by 10 island without a cell, so nothing can stand
        // there.
        if (energy == kEnergyNoCell && ContentSet::Int(row, "objectID") != 0)
            report.Reject("listMission", i, row, "an object stands where there is no cell");
        CheckPlacedObject(content, report, "listMission", i, row, "objectID");
    }
    // current is the last mission number here, which equals the number of missions when the
    // numbering checks above found nothing.
    if (current < kMinimumMissions)
        report.RejectFile("rawdata", fmt::format("listMission holds {} missions, fewer than {}", current,
                                                 kMinimumMissions));
}

// For the missions cleared by making an object, tests whether the objects that can be used from
// the start suffice to merge up to the goal. It also checks the tutorial mission for the tree it
// points at.
void MergeMissions(const ContentSet& content, Report& report) {
    auto missions = MissionsById(content);
    for (const MergeMission& goal : kMergeMissions) {
        auto it = missions.find(goal.mission);
        int target = ContentSet::MakeObjectId(goal.chain, goal.level);
        if (it == missions.end()) {
            report.RejectFile("rawdata", fmt::format("listMission has no mission {}", goal.mission));
            continue;
        }
        const MissionCell& first = it->second.front();
        if (!content.Object(target))
            report.Reject(
                "listMission", first.row, MissionRow(content, first),
                fmt::format("mission {} asks for object {}, which has no row", goal.mission, target));
        // A fresh tally for each goal, since distances are measured to this target.
        MergeProgress progress(target);
        bool healthy = false;
        for (const MissionCell& cell : it->second) {
            // Objects on dead land are left out, so the goal has to be reachable without healing
            // anything first.
            if (cell.energy != 0) continue;
            healthy = true;
            if (cell.object != 0) progress.Add(content, cell.object);
        }
        if (!healthy)
            report.Reject("listMission", first.row, MissionRow(content, first),
                          fmt::format("mission {} has no healthy cell to merge on", goal.mission));
        if (!progress.Reaches() || progress.Sources() < kMergeCount)
            report.Reject("listMission", first.row, MissionRow(content, first),
                          fmt::format("mission {} holds too little on healthy cells to merge into {}",
                                      goal.mission, target));
    }
    auto tutorial = missions.find(kTreeTutorialMission.mission);
    int tree = ContentSet::MakeObjectId(kTreeTutorialMission.chain, kTreeTutorialMission.level);
    // The tree itself must be there at the start; objects that could merge into it do not count. A
    // missing mission 6 is passed over here because MissionRows reports it, as a gap or as too few
    // missions.
    if (tutorial != missions.end() &&
        std::none_of(tutorial->second.begin(), tutorial->second.end(),
                     [tree](const MissionCell& c) { return c.energy == 0 && c.object == tree; })) {
        const MissionCell& first = tutorial->second.front();
        report.Reject(
            "listMission", first.row, MissionRow(content, first),
            fmt::format("mission {} has no object {} on a healthy cell", kTreeTutorialMission.mission, tree));
    }
}

// Looks at missions from number 4 on. Land with positive energy needs an orb to exist in the game;
// land with energy -1 needs a possible merge around it.
void HealMissions(const ContentSet& content, Report& report) {
    bool orbs = false;
    // One object of the orb type anywhere in the game is enough. Its placement on the island is
    // not examined.
    for (const Json& object : content.List("listObjGeneral"))
        if (content.ConsumeTypeOf(ContentSet::Int(object, "objID")) == Consume(ConsumeType::ORB)) orbs = true;
    auto missions = MissionsById(content);
    for (const auto& [mission, cells] : missions) {
        if (mission < kFirstHealMission) continue;
        std::map<Cell, const MissionCell*> at;
        // Places without a cell are left out, so they can neither join a group nor serve as a free
        // neighbour. The pointers stay valid because missions is not changed while they are in
        // use.
        for (const MissionCell& cell : cells)
            if (cell.energy != kEnergyNoCell) at[{cell.x, cell.y}] = &cell;
        for (const MissionCell& cell : cells) {
            if (cell.energy > 0 && !orbs)
                report.Reject("listMission", cell.row, MissionRow(content, cell),
                              "dead land but the game has no orbs");
            if (cell.energy != kEnergyCompleteDead) continue;
            // Complete-dead land heals only under a merge: its object joins alike neighbours and a third one.
            bool ok = false;
            if (cell.object != 0 && content.IsMergeable(cell.object)) {
                // Flood fill over cells that share a side and hold the same object, whatever their
                // energy. Diagonal contact does not connect cells.
                std::set<Cell> group;
                std::vector<Cell> open{{cell.x, cell.y}};
                while (!open.empty()) {
                    Cell c = open.back();
                    open.pop_back();
                    auto found = at.find(c);
                    // A cell can be pushed several times, from different neighbours. The failed
                    // insert drops the repeats, and this is what ends the loop.
                    if (found == at.end() || found->second->object != cell.object || !group.insert(c).second)
                        continue;
                    for (Cell d : {Cell{c.first + 1, c.second}, Cell{c.first - 1, c.second},
                                   Cell{c.first, c.second + 1}, Cell{c.first, c.second - 1}})
                        open.push_back(d);
                }
                bool healthyMember = false, freeNeighbour = false;
                int healthyElsewhere = 0;
                for (const Cell& c : group) {
                    // The index operator adds nothing here, since group holds only coordinates
                    // that were found in the map.
                    if (at[c]->energy == 0) healthyMember = true;
                    for (Cell d : {Cell{c.first + 1, c.second}, Cell{c.first - 1, c.second},
                                   Cell{c.first, c.second + 1}, Cell{c.first, c.second - 1}}) {
                        auto n = at.find(d);
                        // Free means healthy and empty: a place beside the group where an object
                        // brought from elsewhere could be put down.
                        if (n != at.end() && n->second->energy == 0 && n->second->object == 0)
                            freeNeighbour = true;
                    }
                }
                for (const auto& [c, other] : at)
                    if (!group.contains(c) && other->object == cell.object && other->energy == 0)
                        ++healthyElsewhere;
                int size = static_cast<int>(group.size());
                // Two ways to a merge of three. Either the group already has three cells, one of
                // them healthy, or one healthy copy from elsewhere is added on a free neighbour.
                // Two dead cells plus that copy make 2 + 1 = 3 and pass; a single dead cell makes
                // 2 and fails.
                ok = (healthyMember && size >= kMergeCount) ||
                     (healthyElsewhere > 0 && freeNeighbour && size + 1 >= kMergeCount);
            }
            if (!ok)
                report.Reject(
                    "listMission", cell.row, MissionRow(content, cell),
                    fmt::format("complete-dead cell ({}, {}) of mission {} can never be healed by a merge",
                                cell.x, cell.y, mission));
        }
    }
}

}  // namespace datacheck::rules
