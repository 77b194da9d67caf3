#pragma once

#include <string>

#include "data/saves/SaveRecords.h"

// "keyvaluepair": a string store in insertion order.
class KeyValuePairDataContainer : public KeyValuePairDataToSave {
  public:
    KeyValuePair* GetPair(const std::string& key);
    [[nodiscard]] bool TryGetValue(const std::string& key, std::string& value) const;
    // A changed existing entry is written at once; a new entry waits for the next whole save.
    void SetValue(const std::string& key, const std::string& value);
    void Reset() override { listKeyValues.clear(); }
};
