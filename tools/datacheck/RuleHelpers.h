#pragma once

#include <cstddef>
#include <string_view>

#include "tools/datacheck/ContentSet.h"

namespace datacheck {

class Report;

enum class DiceNames { Objects, Creatures, EggObjects, Counts };

// Rejects a dice field that does not parse, is empty while required, or names what does not exist.
void CheckDiceField(const ContentSet& content, Report& report, std::string_view list, std::size_t row,
                    const Json& value, std::string_view field, DiceNames names, bool required);

// Rejects a reference to an object id that has no object row; 0 is allowed when optional.
bool CheckObjectRef(const ContentSet& content, Report& report, std::string_view list, std::size_t row,
                    const Json& value, std::string_view field, bool optional);

// A list member of a save record; an empty array when absent.
const Json& SaveList(const Json& record, std::string_view key);

// Chests of these chains start locked and open only for a price.
bool IsLockedChestChain(int chain);

}  // namespace datacheck
