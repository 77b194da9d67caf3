#pragma once

#include <string>
#include <string_view>

// The game's own interface texts in every language it speaks. A text is looked up by its English wording;
// one the string table holds comes from there, one the table does not know is shown as it is (numbers,
// signs, names).
class InterfaceTexts {
  public:
    struct Row {
        const char* english;
        const char* korean;
        int stringTableID;  // 0: not in the string table
    };

    // The text in the current language.
    static std::string Get(std::string_view english);
    // The text in Korean (true) or English (false), from the table only.
    static std::string Get(std::string_view english, bool korean);
    static const Row* Find(std::string_view english);
};
