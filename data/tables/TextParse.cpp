/*
 * Parses numbers strictly and splits text without allocating copies of it. Both number readers set
 * the result to zero first, trim blanks, and succeed if the whole remaining text was consumed. The
 * returned pieces are views, so the caller's text must outlive them.
 */
#include "data/tables/TextParse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool TryParseInt32(std::string_view text, int& out) {
    out = 0;
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars accepts a minus but no plus, so the plus is removed by hand. Without this
        // check "+-5" would then read as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Overflow sets ec, while "12x" or "1.5" stops early and leaves ptr before end.
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

bool TryParseFloat(std::string_view text, float& out) {
    out = 0.0f;
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", which are refused here.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        // For "a,,b" the pieces start at 0, 2 and 3, giving "a", "" and "b". A trailing separator
        // leaves start at the text's end, which substr accepts and returns as an empty piece.
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
