/*
 * Turns numbers and seconds into text without keeping any state; GroupedOrEmpty only adds the zero
 * case to N0.
 */
#include "ui/UIFormat.h"

#include <fmt/format.h>

std::string UIFormat::N0(long long value) {
    bool negative = value < 0;
    // Negating in unsigned arithmetic handles the lowest long long, whose magnitude does not fit
    // the signed type.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 1234567 gets one before the 2
        // and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string UIFormat::GroupedOrEmpty(long long value) {
    return value == 0 ? std::string() : N0(value);
}

std::string UIFormat::RemainTime(int seconds) {
    if (seconds < 0) seconds = 0;
    int hours = seconds / 3600;
    int minutes = seconds % 3600 / 60;
    int secs = seconds % 60;
    if (hours > 0) return fmt::format("{0}h {1}m", hours, minutes);
    if (minutes > 0) return fmt::format("{0}m {1}s", minutes, secs);
    return fmt::format("{0}s", secs);
}
