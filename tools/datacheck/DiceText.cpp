/*
 * Turns the short texts of the design document into dice faces and int lists. The parsers cut the
 * text with Split and pass each part to TryParseInt, so blanks, signs and ranges are handled in
 * one place. Nothing is shared between calls; results go to the caller's variables or the returned
 * list.
 */
#include "tools/datacheck/DiceText.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace datacheck {
namespace {

// Parts are views into text, so they live no longer than its characters. Empty parts are kept:
// "1,,2" gives "1", "" and "2", and empty text gives one empty part, which is why the parsers test
// for empty text first.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool DiceText::TryParseInt(std::string_view text, int& value) {
    text = Trim(text);
    // from_chars takes a minus sign but no plus sign, so a plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    long long parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check refuses trailing characters: "12x" parses 12 but stops before the x.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // Parsing as long long lets 2147483648 arrive intact and be refused here instead of wrapping
    // in the cast.
    if (parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool DiceText::TryParse(std::string_view text, std::vector<DiceFace>& faces, std::string& error) {
    faces.clear();
    if (text.empty()) return true;
    for (std::string_view piece : Split(text, '/')) {
        std::vector<std::string_view> pair = Split(piece, ',');
        DiceFace face;
        // A piece such as "5" or "5,1,2" does not split into two parts and fails before any index
        // is used.
        if (pair.size() != 2 || !TryParseInt(pair[0], face.rate) || !TryParseInt(pair[1], face.value)) {
            error = fmt::format("dice text \"{}\" has a bad face \"{}\"", text, piece);
            return false;
        }
        if (face.rate < 0) {
            error = fmt::format("dice text \"{}\" has a negative rate", text);
            return false;
        }
        faces.push_back(face);
    }
    return true;
}

bool DiceText::TryParseIntList(std::string_view text, std::vector<int>& values) {
    values.clear();
    if (text.empty()) return true;
    for (std::string_view part : Split(text, ',')) {
        int value = 0;
        if (!TryParseInt(part, value)) return false;
        values.push_back(value);
    }
    return true;
}

std::vector<int> DiceText::ParseLenientIntList(std::string_view text) {
    std::vector<int> values;
    if (text.empty()) return values;
    for (std::string_view part : Split(text, ',')) {
        int value = 0;
        if (TryParseInt(part, value)) values.push_back(value);
    }
    return values;
}

}  // namespace datacheck
