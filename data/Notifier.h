#pragma once

#include <functional>
#include <utility>
#include <vector>

// Multicast callback without arguments: dispatch runs over a snapshot in subscription order, so a
// listener may remove itself; a token removes one subscription. Never saved.
class Notifier {
  public:
    int Add(std::function<void()> fn) {
        listeners_.emplace_back(++lastToken_, std::move(fn));
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    void operator()() const {
        auto snapshot = listeners_;
        for (const auto& entry : snapshot)
            if (entry.second) entry.second();
    }

  private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int lastToken_ = 0;
};
