#pragma once

#include <string>
#include <string_view>
#include <vector>

// Number reading of the design texts: a decimal 32-bit integer with an optional sign and optional
// surrounding blanks; anything else (empty, fractions, overflow, trailing text) is refused.
bool TryParseInt32(std::string_view text, int& out);
bool TryParseFloat(std::string_view text, float& out);

// Splits on a separator, keeping empty pieces ("a,,b" gives three pieces, "" gives one empty piece).
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator);
