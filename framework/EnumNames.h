#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Vornalis {

// Name table of an enumeration, for lookups by name. Specialise for each enumeration that needs it:
//   template <> struct EnumNames<E_Resource> {
//       static constexpr std::pair<std::string_view, E_Resource> entries[] = {{"PopupCommon", ...}, ...};
//   };
template <typename T>
struct EnumNames;

// The member's name when T has a name table and lists the value, else its number.
template <typename T>
std::string EnumName(T value) {
    if constexpr (requires { EnumNames<T>::entries; }) {
        for (const auto& [name, v] : EnumNames<T>::entries)
            if (v == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
}

}  // namespace Vornalis
