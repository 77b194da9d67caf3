/*
 * Keeps a small JSON record of an egg purchase, with the values the saves held before it, and uses
 * it to finish a purchase that was cut short. Recover compares the loaded saves with those values
 * and applies just what is missing: the coins, the purchase count or the egg. DataManager must
 * have loaded the three saves first. The record goes only when all three were written, so after a
 * failed write the next Recover tries again.
 */
#include "data/EggPurchaseJournal.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "data/BasicUserDataContainer.h"
#include "data/CampObjectData.h"
#include "data/CampObjectDataContainer.h"
#include "data/DataManager.h"
#include "data/KeyValuePairDataContainer.h"
#include "data/ObjectSpec.h"
#include "data/SaveFileStore.h"
#include "data/SpecManager.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {

constexpr size_t MAX_BYTES = 4096;

// Takes a whole non-negative decimal and nothing else: "12" gives 12, while "12a", " 12", "-1" and
// an empty text are refused. On failure out is unchanged.
bool ParseCount(const std::string& text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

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
    // A folder under the record's name would block the write, so it is moved away first.
    if (std::string aside; SaveFileStore::SetAsideFolder(Path(), aside))
        engine::Log::Error(
            fmt::format("[EggPurchaseJournal] a folder was in the place of the purchase record; {}",
                        aside.empty() ? "it could not be moved" : "kept as " + aside));
    if (engine::AtomicFile::Write(Path(), j.dump())) return true;
    engine::Log::Error("[EggPurchaseJournal] the purchase record cannot be written");
    return false;
}

// Having no record to remove counts as success.
bool EggPurchaseJournal::Clear() {
    if (!engine::AtomicFile::Exists(Path())) return true;
    if (engine::AtomicFile::Remove(Path())) return true;
    engine::Log::Error("[EggPurchaseJournal] the purchase record cannot be removed");
    return false;
}

bool EggPurchaseJournal::Exists() {
    return engine::AtomicFile::Exists(Path());
}

bool EggPurchaseJournal::TryRead(Entry& out) {
    std::string text;
    if (!engine::AtomicFile::Exists(Path())) return false;
    bool ok = engine::AtomicFile::Read(Path(), text, MAX_BYTES);
    if (ok) {
        // With exceptions turned off, bad text gives a discarded value; that is not an object, so
        // it ends in the damaged branch below.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        ok = j.is_object();
        // Shares ok with the code around it: the first bad field makes it false and later calls do
        // nothing, so one test at the end covers them all. The range is checked as long long
        // before the value is narrowed to int.
        auto readInt = [&](const char* name, int& field) {
            auto it = ok ? j.find(name) : j.end();
            if (!ok || it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
                it->get<long long>() > INT32_MAX) {
                ok = false;
                return;
            }
            field = it->get<int>();
        };
        // Filled apart from out, so the caller's entry stays untouched unless the whole record is
        // valid.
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
    std::string aside = SaveFileStore::SetAside(Path());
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
    if (!user || !pairs || !objects) {
        engine::Log::Error("[EggPurchaseJournal] the saves are not loaded; the purchase record is kept");
        return false;
    }
    engine::Log::Warning(fmt::format("[EggPurchaseJournal] completing the purchase of egg {} for {} coins",
                                     e.objectID, e.cost));
    // With coinsBefore 100 and cost 30, saved coins of 100 become 70, and 70 means the price was
    // already taken. Another amount, say 85, cannot be explained by the record and is left alone.
    if (user->coin() == e.coinsBefore) {
        user->SetCoin(e.coinsBefore - e.cost);
    } else if (user->coin() != e.coinsBefore - e.cost) {
        engine::Log::Warning(fmt::format("[EggPurchaseJournal] saved coins {} match neither {} nor {}; kept",
                                         user->coin(), e.coinsBefore, e.coinsBefore - e.cost));
    }
    std::string stored;
    int count = -1;
    // A count that is missing, unreadable or still the old one becomes countBefore + 1. A
    // different number is kept, so a count already raised is not raised twice.
    if (!pairs->TryGetValue(e.countKey, stored) || !ParseCount(stored, count) || count == e.countBefore)
        pairs->SetValue(e.countKey, std::to_string(e.countBefore + 1));
    // An unchanged number of saved eggs means this one never arrived; a different number counts as
    // delivered.
    if (SavedCount(e.objectID) == e.eggsBefore) {
        ObjectSpec* spec = nullptr;
        CampObjectData record;
        if (SpecManager* specs = SpecManager::Instance(); specs && specs->TryGetObjectSpec(e.objectID, spec))
            record = CampObjectData(*spec);
        // Needed when no spec was found: the record is then a default one, and the player still
        // gets the egg.
        record.objectID = e.objectID;
        // Off the board: it arrives in a bubble.
        record.x = -1;
        record.y = -1;
        objects->Add(record);
    }
    // All three saves are attempted even if one fails. Repeating Recover after a partial write
    // does not charge twice, because each step above first checks its own save.
    bool written = user->SaveToFile();
    written = pairs->SaveToFile() && written;
    written = objects->SaveToFile() && written;
    if (written) Clear();
    return true;
}
