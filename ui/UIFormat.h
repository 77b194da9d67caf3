#pragma once

#include <string>

// Number and time texts of the HUD, with a fixed ',' separator whatever the device's culture.
class UIFormat {
  public:
    // Thousands grouped, sign kept, nothing for zero (the counters' "{0:#,###}").
    static std::string GroupedOrEmpty(long long value);
    // Thousands grouped, no decimals ("n0"): zero is "0".
    static std::string N0(long long value);
    // The house countdown: "{h}h {m}m", "{m}m {s}s" or "{s}s". Hours are the whole hours left, days
    // included; a negative time reads as none left.
    static std::string RemainTime(int seconds);
};
