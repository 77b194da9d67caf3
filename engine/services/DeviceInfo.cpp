#include "engine/services/DeviceInfo.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Language part of a locale name (before "_", "." or "@") to the platform's language.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 2> kLanguages{{
    {"ko", SystemLanguage::Korean},
    {"en", SystemLanguage::English},
}};

}  // namespace

SystemLanguage DeviceInfo::LanguageFromLocale(std::string_view locale) {
    std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    std::string lower;
    for (char c : language)
        lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    for (auto& [code, value] : kLanguages)
        if (lower == code) return value;
    return SystemLanguage::Unknown;
}

}  // namespace engine
