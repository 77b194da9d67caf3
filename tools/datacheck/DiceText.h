#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datacheck {

struct DiceFace {
    int rate = 0;
    int value = 0;
};

// The text forms of the design document: dice "r,v/r,v" and comma lists of ints.
class DiceText {
  public:
    // Empty text is a dice without faces. On failure error says why.
    static bool TryParse(std::string_view text, std::vector<DiceFace>& faces, std::string& error);
    // Every part must be an int; an empty text gives an empty list.
    static bool TryParseIntList(std::string_view text, std::vector<int>& values);
    // Parts that are not ints are skipped.
    static std::vector<int> ParseLenientIntList(std::string_view text);
    // A decimal 32-bit int with an optional sign and surrounding blanks.
    static bool TryParseInt(std::string_view text, int& value);
};

}  // namespace datacheck
