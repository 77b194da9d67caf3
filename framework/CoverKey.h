#pragma once

#include <type_traits>
#include <typeindex>

// A caller's hold on the cover: an enumeration type and value, and for holders that share one enumeration
// value, the holder's own id.
struct CoverKey {
    std::type_index type = typeid(void);
    int value = 0;
    int owner = 0;

    template <class E>
    static CoverKey Of(E e, int owner = 0) {
        static_assert(std::is_enum_v<E>, "cover keys are enumeration values");
        return CoverKey{typeid(E), static_cast<int>(e), owner};
    }
    bool operator==(const CoverKey& o) const {
        return type == o.type && value == o.value && owner == o.owner;
    }
};
