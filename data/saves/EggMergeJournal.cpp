/*
 * Writes an egg merge down as a small JSON record and later uses that record to settle a merge
 * that stopped halfway. Recover reads the file, checks it with Parse and counts how many of the
 * recorded dragons the creature container holds: all of them means the eggs must go, none means
 * the merge is dropped. It works on the containers held by DataManager, so these must be loaded
 * first. Recover clears a valid record only once the object container is saved or needed no
 * change.
 */
#include "data/saves/EggMergeJournal.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/SaveFileStore.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonGuard.h"

namespace {

constexpr size_t MAX_BYTES = 4096;

bool ReadInt(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    // A uint64 above the signed range turns negative when read as long long: 18446744073709551615
    // becomes -1 and would pass both signed limits, so unsigned values are compared again as
    // uint64_t.
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() < INT32_MIN ||
        it->get<long long>() > INT32_MAX || (it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX))
        return false;
    out = it->get<int>();
    return true;
}

bool Parse(const std::string& text, EggMergeJournal::Entry& out) {
    if (!engine::JsonDepthWithin(text)) return false;
    // With exceptions off, broken text gives a discarded value, which is not an object, so the
    // next check refuses it.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    auto uids = j.find("creatureUIDs");
    auto eggs = j.find("eggs");
    if (uids == j.end() || !uids->is_array() || uids->empty() ||
        uids->size() > EggMergeJournal::MAX_CREATURES || eggs == j.end() || !eggs->is_array() ||
        eggs->empty() || eggs->size() > EggMergeJournal::MAX_EGGS)
        return false;
    EggMergeJournal::Entry e;
    for (const auto& uid : *uids) {
        if (!uid.is_number_integer() || uid.get<long long>() <= 0 || uid.get<long long>() > INT32_MAX)
            return false;
        e.creatureUIDs.push_back(uid.get<int>());
    }
    for (const auto& egg : *eggs) {
        EggMergeJournal::Egg one;
        if (!egg.is_object() || !ReadInt(egg, "objectID", one.objectID) || !ReadInt(egg, "x", one.x) ||
            !ReadInt(egg, "y", one.y))
            return false;
        e.eggs.push_back(one);
    }
    // Assigned only after every uid and egg has passed, so a failed parse leaves the caller's
    // entry untouched.
    out = std::move(e);
    return true;
}

}  // namespace

std::string EggMergeJournal::Path() {
    return SaveFileStore::MainPath(FILE_NAME);
}

// Parse accepts one or two dragons and one to five eggs; an entry outside those counts would be
// set aside by Recover.
bool EggMergeJournal::Write(const Entry& entry) {
    nlohmann::ordered_json j;
    j["creatureUIDs"] = entry.creatureUIDs;
    j["eggs"] = nlohmann::ordered_json::array();
    for (const Egg& egg : entry.eggs)
        j["eggs"].push_back({{"objectID", egg.objectID}, {"x", egg.x}, {"y", egg.y}});
    if (engine::AtomicFile::Write(Path(), j.dump())) return true;
    engine::Log::Error("[EggMergeJournal] the merge record cannot be written");
    return false;
}

bool EggMergeJournal::Clear() {
    if (!engine::AtomicFile::Exists(Path())) return true;
    if (engine::AtomicFile::Remove(Path())) return true;
    engine::Log::Error("[EggMergeJournal] the merge record cannot be removed");
    return false;
}

bool EggMergeJournal::Exists() {
    return engine::AtomicFile::Exists(Path());
}

bool EggMergeJournal::Recover() {
    if (!Exists()) return false;
    CampCreatureDataContainer* creatures = DataManager::CreatureData();
    CampObjectDataContainer* objects = DataManager::ObjectData();
    if (!creatures || !objects) {
        engine::Log::Error("[EggMergeJournal] the saves are not loaded; the merge record is kept");
        return false;
    }
    std::string text;
    Entry e;
    size_t saved = 0;
    const bool readable = engine::AtomicFile::Read(Path(), text, MAX_BYTES) && Parse(text, e);
    if (readable)
        for (int uid : e.creatureUIDs)
            saved += std::any_of(creatures->listCreatures.begin(), creatures->listCreatures.end(),
                                 [uid](const CampDragonData& d) { return d.uid == uid; });
    // With two recorded dragons, finding one fits neither outcome and the record is set aside;
    // finding none or both goes on.
    if (!readable || (saved != 0 && saved != e.creatureUIDs.size())) {
        std::string aside = SaveFileStore::SetAsideQuietly(Path());
        engine::Log::Error(
            fmt::format("[EggMergeJournal] the merge record is damaged; kept as \"{}\"", aside));
        return false;
    }
    if (saved == 0) {
        engine::Log::Warning(
            "[EggMergeJournal] an egg merge stopped before its dragons were saved; the eggs stay");
        Clear();
        return true;
    }
    int removed = 0;
    for (const Egg& egg : e.eggs) {
        // Id and both coordinates must match, and one object is erased per recorded egg. An egg
        // not found is skipped, since an earlier run may already have removed it.
        auto it = std::find_if(objects->listObjects.begin(), objects->listObjects.end(),
                               [&](const CampObjectData& o) {
                                   return o.objectID == egg.objectID && o.x == egg.x && o.y == egg.y;
                               });
        if (it == objects->listObjects.end()) continue;
        objects->listObjects.erase(it);
        ++removed;
    }
    engine::Log::Warning(
        fmt::format("[EggMergeJournal] completing an egg merge: {} eggs used for {} dragons removed", removed,
                    e.creatureUIDs.size()));
    // A failed object save leaves the record in place, so a later Recover can finish the removal.
    if (removed == 0 || objects->SaveToFile()) Clear();
    return true;
}
