/*
 * Keeps typed preferences in memory and moves them to and from one JSON file. The first access
 * loads the file; later reads and changes work on the map, and changes mark it dirty until Save
 * writes the whole map again. A damaged file is renamed rather than overwritten, and if the rename
 * fails, saving is blocked for that store. The shared instance follows the persistent folder and
 * is replaced when its path changes.
 */
#include "engine/storage/Preferences.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/RunStatus.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

// How each value type is named in the file; JSON cannot tell 1 from 1.0 reliably, so the type is written.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// Non-finite floats have no JSON number.
struct NonFinite {
    const char* text;
    float value;
};
// FloatEntry picks from this table by position and ReadEntry by text, so the order nan, inf, -inf
// must stay, and changed texts would make saved files unreadable.
const NonFinite kNonFinite[] = {
    {"nan", std::numeric_limits<float>::quiet_NaN()},
    {"inf", std::numeric_limits<float>::infinity()},
    {"-inf", -std::numeric_limits<float>::infinity()},
};

Json FloatEntry(float v) {
    if (std::isnan(v)) return kNonFinite[0].text;
    if (std::isinf(v)) return v > 0 ? kNonFinite[1].text : kNonFinite[2].text;
    return json::FloatNumber(v);
}

// Sets out only on success. The entry must be an object with a string "type" and a "value" that
// fits it; one failure rejects this entry, and Load goes on with the others.
bool ReadEntry(const Json& entry, std::variant<int, float, std::string>& out) {
    if (!entry.is_object()) return false;
    auto type = entry.find("type");
    auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string()) return false;
    const std::string& name = type->get_ref<const std::string&>();
    std::string path = "preference";
    if (name == kTypeInt) {
        int v = 0;
        if (!json::ReadValue(*value, v, path)) return false;
        out = v;
        return true;
    }
    if (name == kTypeFloat) {
        // A string is accepted for a float just when it is one of the non-finite names: "inf"
        // reads as infinity, "1.5" in quotes is refused.
        if (value->is_string()) {
            for (const NonFinite& nf : kNonFinite)
                if (value->get_ref<const std::string&>() == nf.text) {
                    out = nf.value;
                    return true;
                }
            return false;
        }
        float v = 0;
        if (!json::ReadValue(*value, v, path)) return false;
        out = v;
        return true;
    }
    if (name == kTypeString) {
        if (!value->is_string()) return false;
        out = value->get<std::string>();
        return true;
    }
    return false;
}

struct Shared {
    std::mutex mutex;
    std::unique_ptr<Preferences> store;
};

Shared& SharedStore() {
    static Shared shared;
    return shared;
}

}  // namespace

Preferences::Preferences(std::string filePath) : filePath_(std::move(filePath)) {}

// The path is worked out on each call, which is how a changed folder is noticed. Replacing the
// store destroys the old one, so a reference must not be kept across a folder change or
// ResetInstance.
Preferences& Preferences::Instance() {
    std::string path = Paths::Join(Paths::PersistentFolder(), kFileName);
    Shared& shared = SharedStore();
    std::lock_guard lock(shared.mutex);
    if (!shared.store || shared.store->FilePath() != path) {
        // Save takes the store's own mutex while shared.mutex is held. Code holding a store's
        // mutex must therefore not call Instance, or the two locks could be taken in opposite
        // orders.
        if (shared.store) shared.store->Save();
        shared.store = std::make_unique<Preferences>(path);
    }
    return *shared.store;
}

void Preferences::ResetInstance() {
    Shared& shared = SharedStore();
    std::lock_guard lock(shared.mutex);
    shared.store.reset();
}

// Callers hold mutex_. The flag is set before loading, so a file that failed to load is not tried
// again on every access.
void Preferences::LoadIfNeeded() {
    if (loaded_) return;
    loaded_ = true;
    Load();
}

void Preferences::Load() {
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a missing target does not pass for a
    // missing file. A missing file is the normal first run and logs nothing.
    const auto type = std::filesystem::symlink_status(filePath_, ec).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none) return;
    if (type == std::filesystem::file_type::directory) {
        SetAside("it is a folder");
        return;
    }
    std::string text;
    if (!AtomicFile::Read(filePath_, text, kMaxFileBytes)) {
        SetAside("it cannot be read");
        return;
    }
    // The depth is checked on the raw text, before the parser builds any nested values from it.
    if (!JsonDepthWithin(text)) {
        SetAside("it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return;
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next line
    // tests.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        SetAside(root.is_discarded() ? "it is not valid JSON" : "it is not a JSON object");
        return;
    }
    std::vector<std::string> dropped;
    for (const auto& [key, entry] : root.items()) {
        Value v;
        if (ReadEntry(entry, v))
            values_.insert_or_assign(key, std::move(v));
        else
            dropped.push_back(key);
    }
    if (!dropped.empty()) {
        std::string keys;
        for (const std::string& k : dropped)
            keys += (keys.empty() ? "\"" : ", \"") + k + "\"";
        // What could be read is kept; the original stays aside for a look.
        SetAside("these entries are unreadable and were dropped: " + keys);
        // The rename moved the original away, so the kept entries exist only in memory until the
        // next Save. If the rename failed, the original is still in place and there is nothing to
        // write.
        dirty_ = !writeBlocked_;
    }
}

void Preferences::SetAside(const std::string& reason) {
    std::string aside;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present, the file becomes
    // .corrupt-3. A free name matters because rename would replace an existing file.
    for (int n = 1;; ++n) {
        aside = filePath_ + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::symlink_status(aside, ec).type() == std::filesystem::file_type::not_found) break;
    }
    if (std::rename(filePath_.c_str(), aside.c_str()) != 0) {
        // Stays set for the life of this object. Values can still be read and changed in memory,
        // but Save refuses to write them.
        writeBlocked_ = true;
        Log::Error("[Preferences] \"" + filePath_ + "\" is damaged (" + reason +
                   ") and cannot be set aside; it will not be overwritten");
        return;
    }
    // Load clears the map first and fills it before reporting dropped entries, so a non-empty map
    // here means that some entries were read.
    std::string kept = values_.empty() ? "the preferences start empty" : "the readable entries are kept";
    Log::Error("[Preferences] \"" + filePath_ + "\" is damaged (" + reason + "); it is kept as \"" + aside +
               "\" and " + kept);
}

template <class T>
bool Preferences::TryGet(std::string_view key, T& out) {
    std::lock_guard lock(mutex_);
    LoadIfNeeded();
    // The map's transparent comparison looks up a string_view without building a string.
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    // The stored type must match exactly: an int 1 is not found through TryGetFloat, and out stays
    // as it was.
    const T* v = std::get_if<T>(&it->second);
    if (!v) return false;
    out = *v;
    return true;
}

void Preferences::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    LoadIfNeeded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Variants of different types compare unequal, so replacing int 1 with float 1.0 is a
        // change. NaN differs from itself, so setting it again marks the store dirty each time.
        if (it->second == value) return;  // nothing to write again
        it->second = std::move(value);
    }
    dirty_ = true;
}

bool Preferences::TryGetInt(std::string_view key, int& out) {
    return TryGet(key, out);
}
bool Preferences::TryGetFloat(std::string_view key, float& out) {
    return TryGet(key, out);
}
bool Preferences::TryGetString(std::string_view key, std::string& out) {
    return TryGet(key, out);
}
int Preferences::GetInt(std::string_view key, int defaultValue) {
    // defaultValue doubles as the output: TryGet leaves it alone when the key is absent or has
    // another type, so the default is what returns.
    TryGet(key, defaultValue);
    return defaultValue;
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    TryGet(key, defaultValue);
    return defaultValue;
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    TryGet(key, value);
    return value;
}
void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    LoadIfNeeded();
    // True for a key of any type, so a getter for another type may still give its default.
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    LoadIfNeeded();
    auto it = values_.find(key);
    // Deleting an absent key leaves dirty_ alone and causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    LoadIfNeeded();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    std::lock_guard lock(mutex_);
    // A store that was not accessed yet is not dirty, so saving it neither reads nor creates the
    // file.
    if (!dirty_) return true;
    if (writeBlocked_) {
        Log::Error("[Preferences] not saved: \"" + filePath_ + "\" is damaged and was kept as it is");
        return false;
    }
    // Each value is wrapped with its type: int 3 under "lives" becomes "lives": {"type": "int",
    // "value": 3}, the form ReadEntry expects.
    Json root = Json::object();
    for (const auto& [key, value] : values_) {
        Json entry = Json::object();
        if (const int* i = std::get_if<int>(&value)) {
            entry["type"] = kTypeInt;
            entry["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry["type"] = kTypeFloat;
            entry["value"] = FloatEntry(*f);
        } else {
            entry["type"] = kTypeString;
            entry["value"] = std::get<std::string>(value);
        }
        root[key] = std::move(entry);
    }
    std::string error;
    if (!AtomicFile::Write(filePath_, DumpJsonText(root, true), error)) {
        // Once while the writes keep failing.
        if (!writeFailing_) Log::Error("[Preferences] not saved: " + error);
        // dirty_ stays true on this path, so the next Save tries again with everything changed
        // since.
        writeFailing_ = true;
        RunStatus::ProgressNotSaved();
        return false;
    }
    if (writeFailing_) Log::Info("[Preferences] saved again: " + filePath_);
    writeFailing_ = false;
    // Cleared only after the write succeeded; clearing it earlier would lose the changes when a
    // write fails.
    dirty_ = false;
    return true;
}

}  // namespace engine
