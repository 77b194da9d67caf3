/*
 * Checks that a new player can get going from the starting save combined with the raw tables. Each
 * rule works out what the start offers, such as mergeable objects, coins, houses or creature
 * power, and compares it with the least the first steps demand. The two helpers feed those sums
 * with the number of eggs already bought and the best creature a shop egg can hatch. The rules
 * share no state and report against the save or table that falls short.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>

#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/DiceText.h"
#include "tools/datacheck/GameTables.h"
#include "tools/datacheck/MergeProgress.h"
#include "tools/datacheck/Report.h"
#include "tools/datacheck/RuleHelpers.h"
#include "tools/datacheck/Rules.h"

namespace datacheck::rules {
namespace {

// Looks up the saved purchase counter by prefix plus egg name. An entry whose value is not an
// integer is passed over and the search goes on; with no usable entry the count is 0.
int BoughtCount(const ContentSet& content, std::string_view eggName) {
    std::string key = std::string(kEggCountKeyPrefix) + std::string(eggName);
    for (const Json& pair : SaveList(content.Save("keyvaluepair"), "listKeyValues")) {
        int count = 0;
        if (ContentSet::Text(pair, "key") == key &&
            DiceText::TryParseInt(ContentSet::Text(pair, "value"), count))
            return count;
    }
    return 0;
}

// The strongest level-1 creature that a shop egg can hatch.
int BestHatchPower(const ContentSet& content) {
    int best = 0;
    for (const EggChainName& egg : kShopEggs) {
        const Json* row = content.Row("listEgg", ContentSet::MakeObjectId(egg.chain, 1));
        if (!row) continue;
        std::vector<DiceFace> faces;
        std::string error;
        // An egg whose dice text does not parse adds nothing to the result. The Eggs rule checks
        // that field, so the error text is dropped here.
        if (!DiceText::TryParse(ContentSet::Text(*row, "result"), faces, error)) continue;
        // Each face value is looked up as a creature id without regard to its odds, so the result
        // is the best case and not the expected one. It stays 0 when no face names a creature.
        for (const DiceFace& face : faces)
            if (const Json* creature = content.Row("listCrtGeneral", face.value))
                best = std::max(best, ContentSet::Int(*creature, "power"));
    }
    return best;
}

}  // namespace

// Requires that the first merge mission can be completed from the start, and that at least one
// object already on the land leads toward its target.
void FirstMissionReachable(const ContentSet& content, Report& report) {
    const MergeMission& first = kMergeMissions.front();
    int target = ContentSet::MakeObjectId(first.chain, first.level);
    // An object k merges below the target counts 3^-k. Two objects one merge below and three
    // objects two merges below give 2/3 + 3/9 = 1, just enough for one target.
    MergeProgress progress(target);
    int fromLand = 0;
    for (const Json& object : SaveList(content.Save("campobj"), "listObjects")) {
        int id = ContentSet::Int(object, "objectID");
        // Distance gives 0 for the target itself and -1 for an object that never leads there, so
        // neither raises the count.
        if (MergeProgress::Distance(content, id, target) >= 1) ++fromLand;
        progress.Add(content, id);
    }
    // Objects tied to the first mission with an energy of 0 are added too. They come after the
    // land is counted, so they can help reach the total but cannot stand in for an object on the
    // land.
    for (const Json& row : content.List("listMission"))
        if (ContentSet::Int(row, "missionKeyMissionNumber") == first.mission &&
            ContentSet::Int(row, "energy") == 0 && ContentSet::Int(row, "objectID") != 0)
            progress.Add(content, ContentSet::Int(row, "objectID"));
    if (fromLand == 0)
        report.RejectFile("campobj", fmt::format("nothing on the starting land merges toward {}", target));
    if (!progress.Reaches())
        report.RejectFile("campobj", fmt::format("the starting land and mission {} cannot merge into {}",
                                                 first.mission, target));
}

void EggsAffordable(const ContentSet& content, Report& report) {
    int coins = ContentSet::Int(content.Save("userdata"), "_coin");
    int cheapest = -1;
    for (const EggChainName& egg : kShopEggs) {
        int id = ContentSet::MakeObjectId(egg.chain, 1);
        if (!content.Object(id) || !content.HasRow("listEgg", id)) continue;
        // Each egg of this kind already bought adds 5 coins, so three purchases put the price 15
        // above the base.
        int price = kEggBasePrice + 5 * BoughtCount(content, egg.name);
        if (cheapest < 0 || price < cheapest) cheapest = price;
    }
    // -1 still standing means that no shop egg had both an object row and a listEgg row. This is
    // tested first, since otherwise any coin balance would pass.
    if (cheapest < 0)
        report.RejectFile("rawdata", "the egg shop has no egg to sell");
    else if (coins < cheapest)
        report.RejectFile("userdata",
                          fmt::format("{} coins cannot buy the cheapest egg at {}", coins, cheapest));
}

// Collects the uids of the creature houses on the land before looking at creatures, because a
// creature refers to one placed house and not to an object id. Without houses, each creature is
// reported as well.
void CreaturesHoused(const ContentSet& content, Report& report) {
    std::set<int> houses;
    for (const Json& object : SaveList(content.Save("campobj"), "listObjects"))
        if (ContentSet::ChainOf(ContentSet::Int(object, "objectID")) == kCreatureHouseChain)
            houses.insert(ContentSet::Int(object, "uid"));
    if (houses.empty()) report.RejectFile("campobj", "the starting land has no creature house");
    const Json& creatures = SaveList(content.Save("campcreature"), "listCreatures");
    for (std::size_t i = 0; i < creatures.size(); ++i)
        if (!houses.contains(ContentSet::Int(creatures[i], "houseUID")))
            report.Reject("campcreature.listCreatures", i, creatures[i], "the creature has no house");
}

void NextAreaReachable(const ContentSet& content, Report& report) {
    int power = 0;
    for (const Json& creature : SaveList(content.Save("campcreature"), "listCreatures"))
        if (const Json* spec = content.Row("listCrtGeneral", ContentSet::Int(creature, "creatureID")))
            power += ContentSet::Int(*spec, "power");
    std::set<int> unlocked;
    for (const Json& area : SaveList(content.Save("campdata"), "_listUserUnlockAreas"))
        unlocked.insert(ContentSet::Int(area, "areaid"));
    int nearest = -1;
    for (const Json& row : content.List("listLandUnlock")) {
        if (unlocked.contains(ContentSet::Int(row, "areaSeq"))) continue;
        int need = ContentSet::Int(row, "requiredPower");
        if (nearest < 0 || need < nearest) nearest = need;
    }
    // Allows for one extra creature, the best a shop egg can hatch. Starting powers of 3 and 2
    // with a best hatch of 4 reach 9, so an area needing 9 passes and one needing 10 fails.
    int reach = power + BestHatchPower(content);
    if (nearest > reach)
        report.RejectFile(
            "rawdata",
            fmt::format("the nearest locked area needs power {}, the start reaches {}", nearest, reach));
}

}  // namespace datacheck::rules
