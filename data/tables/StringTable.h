/*
 * Declares a bilingual string record and its conversion from a raw row.
 */
#pragma once

#include <string>

struct Raw_StringTable;

// One design string.
struct StringTable {
    int id = 0;
    std::string English;
    std::string Korean;

    static StringTable Parse(const Raw_StringTable& raw);
};
