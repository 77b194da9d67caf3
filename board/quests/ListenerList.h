#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Listeners called in the order added. A dispatch runs over the listeners there when it starts: one
// added or removed meanwhile counts from the next dispatch. Tokens are never 0 and never reused.
template <class Arg>
class ListenerList {
  public:
    using Listener = std::function<void(Arg)>;

    int Add(Listener listener) {
        entries_.push_back({++lastToken_, std::make_shared<Listener>(std::move(listener))});
        return lastToken_;
    }
    // Takes out the listener of that token; nothing when it is not there.
    void Remove(int token) {
        for (auto it = entries_.end(); it != entries_.begin();) {
            --it;
            if (it->first == token) {
                entries_.erase(it);
                return;
            }
        }
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void operator()(Arg arg) const {
        const std::vector<std::pair<int, std::shared_ptr<Listener>>> snapshot = entries_;
        for (const auto& entry : snapshot)
            if (*entry.second) (*entry.second)(arg);
    }

  private:
    std::vector<std::pair<int, std::shared_ptr<Listener>>> entries_;
    int lastToken_ = 0;
};
