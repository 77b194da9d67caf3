#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"

// A take-only pool of items by integer key.
template <typename T>
class SimplePool : public engine::Component {
  public:
    bool IsInPool(int key) const {
        auto it = dicPool.find(key);
        return it != dicPool.end() && !it->second.empty();
    }

    // Takes the first item of the key's list.
    [[nodiscard]] bool TryGetItem(int key, T& item) {
        item = T{};
        auto it = dicPool.find(key);
        if (it == dicPool.end() || it->second.empty()) return false;
        item = std::move(it->second.front());
        it->second.erase(it->second.begin());
        return true;
    }

    std::map<int, std::vector<T>> dicPool;
};
