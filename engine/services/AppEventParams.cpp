/*
 * Stores event parameters as a list searched from the front; both Set overloads go through Put,
 * which overwrites a match before it would append, so a key has one entry at most.
 */
#include "engine/services/AppEventParams.h"

namespace engine {

void AppEventParams::Set(std::string_view key, int32_t value) {
    Put(key, AppEventValue(value));
}

void AppEventParams::Set(std::string_view key, std::string_view value) {
    Put(key, AppEventValue(std::string(value)));
}

// Leaves out untouched when the key is missing.
bool AppEventParams::TryGet(std::string_view key, AppEventValue& out) const {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            out = v;
            return true;
        }
    }
    return false;
}

void AppEventParams::Put(std::string_view key, AppEventValue value) {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

}  // namespace engine
