/*
 * Prices shop eggs by how many were bought before, and keeps a JSON record of a purchase so that
 * one stopped halfway can be completed. The record holds the coins, purchase count and egg count
 * as they were before the purchase. Recover reads it through TryRead, checks it against the design
 * data and the loaded saves, then changes only those values still at their old state. It saves the
 * three containers involved and clears the record once all of them are written.
 */
#include "data/saves/EggPurchaseJournal.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "data/Utils.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "data/saves/SaveFileStore.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "data/tables/RawDataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "framework/EnumNames.h"

namespace {

constexpr size_t MAX_BYTES = 4096;

// The whole text must be a non-negative int: "12" gives 12, while "12a", "-1" and empty text fail
// and leave out unchanged.
bool ParseCount(const std::string& text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

int EggPurchaseJournal::PriceFor(int boughtCount) {
    // Computed in long long so that a large count cannot overflow int; the result is capped at
    // INT32_MAX.
    const long long price = BASE_PRICE + static_cast<long long>(INCREASE_PRICE_PER_PURCHASE) * boughtCount;
    return price > INT32_MAX ? INT32_MAX : static_cast<int>(price);
}

std::string EggPurchaseJournal::CountKeyOf(ObjectChainType chain) {
    return std::string(KEY_PREFIX) + Vornalis::EnumName(chain);
}

// A missing or unreadable count, or a container not yet loaded, counts as zero purchases.
int EggPurchaseJournal::StoredCount(const std::string& key) {
    KeyValuePairDataContainer* pairs = DataManager::KeyValuePairData();
    std::string stored;
    int count = 0;
    if (!pairs || !pairs->TryGetValue(key, stored) || !ParseCount(stored, count)) return 0;
    return count;
}

bool EggPurchaseJournal::IsSoldEgg(int objectID) {
    SpecManager* specs = SpecManager::Instance();
    ObjectSpec* spec = nullptr;
    int chain = 0;
    int level = 0;
    Utils::ParseObjectID(objectID, chain, level);
    if (!specs || level != 1 || chain > LAST_REGULAR_CHAIN || !specs->TryGetObjectSpec(objectID, spec) ||
        !spec)
        return false;
    // The chain must be a creature chain, and rebuilding the id from that chain and level 1 must
    // give the same number back.
    for (const Raw_CreatureChainSpec& c : specs->GetCreatureChainList())
        if (c.chainID == chain) return Utils::MakeObjectID(chain, 1) == objectID;
    return false;
}

std::string EggPurchaseJournal::Path() {
    return SaveFileStore::MainPath(FILE_NAME);
}

bool EggPurchaseJournal::Write(const Entry& entry) {
    nlohmann::ordered_json j;
    j["countKey"] = entry.countKey;
    j["countBefore"] = entry.countBefore;
    j["coinsBefore"] = entry.coinsBefore;
    j["cost"] = entry.cost;
    j["objectID"] = entry.objectID;
    j["eggsBefore"] = entry.eggsBefore;
    // A folder at this path would block the file write, so it is moved away first. The write is
    // tried even when the move fails, and its result decides what is returned.
    if (std::string aside; SaveFileStore::SetAsideFolder(Path(), aside))
        engine::Log::Error(
            fmt::format("[EggPurchaseJournal] a folder was in the place of the purchase record; {}",
                        aside.empty() ? "it could not be moved" : "kept as " + aside));
    if (engine::AtomicFile::Write(Path(), j.dump())) return true;
    engine::Log::Error("[EggPurchaseJournal] the purchase record cannot be written");
    return false;
}

bool EggPurchaseJournal::Clear() {
    if (!engine::AtomicFile::Exists(Path())) return true;
    if (engine::AtomicFile::Remove(Path())) return true;
    engine::Log::Error("[EggPurchaseJournal] the purchase record cannot be removed");
    return false;
}

bool EggPurchaseJournal::Exists() {
    return engine::AtomicFile::Exists(Path());
}

// A missing record returns false quietly. A damaged one is set aside and logged, so it is not met
// again at the next start. The caller's entry is filled only when every field is valid.
bool EggPurchaseJournal::TryRead(Entry& out) {
    std::string text;
    if (!engine::AtomicFile::Exists(Path())) return false;
    bool ok = engine::AtomicFile::Read(Path(), text, MAX_BYTES);
    if (ok) {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        ok = j.is_object();
        // One bad field clears ok, and every later call then fails at once, so the fields can be
        // read in a row and checked once at the end.
        auto readInt = [&](const char* name, int& field) {
            auto it = ok ? j.find(name) : j.end();
            if (!ok || it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
                it->get<long long>() > INT32_MAX) {
                ok = false;
                return;
            }
            field = it->get<int>();
        };
        Entry e;
        if (ok) {
            auto key = j.find("countKey");
            ok = key != j.end() && key->is_string() && !key->get<std::string>().empty();
            if (ok) e.countKey = key->get<std::string>();
        }
        readInt("countBefore", e.countBefore);
        readInt("coinsBefore", e.coinsBefore);
        readInt("cost", e.cost);
        readInt("objectID", e.objectID);
        readInt("eggsBefore", e.eggsBefore);
        ok = ok && e.cost > 0;
        if (ok) {
            out = e;
            return true;
        }
    }
    std::string aside = SaveFileStore::SetAsideQuietly(Path());
    engine::Log::Error(
        fmt::format("[EggPurchaseJournal] the purchase record is damaged; kept as \"{}\"", aside));
    return false;
}

int EggPurchaseJournal::SavedCount(int objectID) {
    CampObjectDataContainer* objects = DataManager::ObjectData();
    if (!objects) return 0;
    int n = 0;
    for (const CampObjectData& record : objects->listObjects)
        n += record.objectID == objectID ? 1 : 0;
    return n;
}

bool EggPurchaseJournal::Recover() {
    Entry e;
    if (!TryRead(e)) return false;
    BasicUserDataContainer* user = DataManager::UserData();
    KeyValuePairDataContainer* pairs = DataManager::KeyValuePairData();
    CampObjectDataContainer* objects = DataManager::ObjectData();
    // The record is checked against the design data, which the board builds later at a normal start.
    SpecManager* specs = SpecManager::Instance();
    if (specs && !specs->IsReady() && RawDataManager::RawData()) specs->Initialize();
    // Nothing is judged without the saves and specs; the record stays in place for a later
    // Recover.
    if (!user || !pairs || !objects || !specs || !specs->IsReady()) {
        engine::Log::Error(
            "[EggPurchaseJournal] the saves or the design data are not loaded; the purchase record is kept");
        return false;
    }
    std::string stored;
    int count = -1;
    // False for both a missing and an unreadable count; the checks below then accept only a record
    // whose countBefore is 0.
    const bool hasCount = pairs->TryGetValue(e.countKey, stored) && ParseCount(stored, count);
    const int eggs = SavedCount(e.objectID);
    int chain = 0;
    int level = 0;
    Utils::ParseObjectID(e.objectID, chain, level);
    std::string why;
    // Each saved value must be at its state before or after the purchase, because the three files
    // may not all have been written. If the price is 100 and 500 coins were held, saved coins of
    // 500 or 400 pass and 450 does not. The first failing check supplies the reason, and one
    // failure rejects the whole record before anything is changed.
    if (!IsSoldEgg(e.objectID))
        why = fmt::format("object {} is not an egg the shop sells", e.objectID);
    else if (e.countKey != CountKeyOf(static_cast<ObjectChainType>(chain)))
        why = fmt::format("\"{}\" is not the purchase count of egg {}", e.countKey, e.objectID);
    else if (e.cost != PriceFor(e.countBefore))
        why = fmt::format("a cost of {} is not the price {} asked after {} purchases", e.cost,
                          PriceFor(e.countBefore), e.countBefore);
    else if (e.cost > e.coinsBefore)
        why = fmt::format("a cost of {} is more than the {} coins held", e.cost, e.coinsBefore);
    else if (user->coin() != e.coinsBefore && user->coin() != e.coinsBefore - e.cost)
        why = fmt::format("the saved coins {} are neither {} nor {}", user->coin(), e.coinsBefore,
                          e.coinsBefore - e.cost);
    else if (hasCount ? count != e.countBefore && count != e.countBefore + 1 : e.countBefore != 0)
        why = fmt::format("the saved purchase count \"{}\" is neither {} nor {}", stored, e.countBefore,
                          e.countBefore + 1);
    else if (eggs != e.eggsBefore && eggs != e.eggsBefore + 1)
        why = fmt::format("the saves hold {} of egg {}, neither {} nor {}", eggs, e.objectID, e.eggsBefore,
                          e.eggsBefore + 1);
    if (!why.empty()) {
        std::string aside = SaveFileStore::SetAsideQuietly(Path());
        engine::Log::Error(fmt::format(
            "[EggPurchaseJournal] the purchase record is damaged ({}); kept as \"{}\", nothing changed", why,
            aside));
        return false;
    }
    engine::Log::Warning(fmt::format("[EggPurchaseJournal] completing the purchase of egg {} for {} coins",
                                     e.objectID, e.cost));
    // Each step runs only if its value is still the old one, so a finished step is not repeated.
    // With coins already taken, a count still at 3 and the egg absent, the coins stay, the count
    // becomes 4 and one egg is added. TryRead requires a cost above zero, which keeps the two coin
    // states distinct.
    if (user->coin() == e.coinsBefore) user->SetCoin(e.coinsBefore - e.cost);
    if (!hasCount || count == e.countBefore) pairs->SetValue(e.countKey, std::to_string(e.countBefore + 1));
    if (eggs == e.eggsBefore) {
        ObjectSpec* spec = nullptr;
        CampObjectData record;
        if (SpecManager::Instance()->TryGetObjectSpec(e.objectID, spec) && spec)
            record = CampObjectData(*spec);
        // Set after the spec is copied in, so the record carries the purchased id even when no
        // spec was found.
        record.objectID = e.objectID;
        // Off the board: it arrives in a bubble.
        record.x = -1;
        record.y = -1;
        objects->Add(record);
    }
    bool written = user->SaveToFile();
    // The save stands left of the && so that it runs even when an earlier one failed.
    written = pairs->SaveToFile() && written;
    written = objects->SaveToFile() && written;
    // After a failed write the record stays, and the next Recover completes whichever values were
    // not saved. The return value is true either way, since the record was valid and applied in
    // memory.
    if (written) Clear();
    return true;
}
