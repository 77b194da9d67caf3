/*
 * Looks entries up by scanning the loaded list from the front, so the first match wins; SetValue
 * finds its entry through GetPair.
 */
#include "data/saves/KeyValuePairDataContainer.h"

KeyValuePair* KeyValuePairDataContainer::GetPair(const std::string& key) {
    for (KeyValuePair& pair : listKeyValues)
        if (pair.key == key) return &pair;
    return nullptr;
}

bool KeyValuePairDataContainer::TryGetValue(const std::string& key, std::string& value) const {
    for (const KeyValuePair& pair : listKeyValues) {
        if (pair.key == key) {
            value = pair.value;
            return true;
        }
    }
    value.clear();
    return false;
}

void KeyValuePairDataContainer::SetValue(const std::string& key, const std::string& value) {
    if (KeyValuePair* pair = GetPair(key)) {
        pair->value = value;
        MarkDirty();
        return;
    }
    // Appending can move the whole vector, so a pointer from an earlier GetPair must not be used
    // after this.
    listKeyValues.push_back(KeyValuePair{key, value});
}
