#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AppEventValue = std::variant<int32_t, std::string>;

// The parameters of an app event: text keys to integer or text values, kept in the order keys were first
// set; setting a key again replaces its value in place.
class AppEventParams {
  public:
    using Entry = std::pair<std::string, AppEventValue>;

    void Set(std::string_view key, int32_t value);
    void Set(std::string_view key, std::string_view value);
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    bool TryGet(std::string_view key, AppEventValue& out) const;
    void Clear() { entries_.clear(); }

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

  private:
    void Put(std::string_view key, AppEventValue value);

    std::vector<Entry> entries_;
};

}  // namespace engine
