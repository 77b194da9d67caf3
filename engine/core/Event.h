#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback. Dispatch runs over a snapshot in subscription order: a listener may remove itself
// or others (removed ones that have not run yet are skipped) and may add listeners, which first run on the
// next dispatch. Tokens are never reused and never 0.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener fn) {
        int token = ++lastToken_;
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        entries_.push_back(Entry{token, std::move(slot)});
        return token;
    }

    bool Remove(int token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token == token) {
                it->slot->alive = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries_)
            e.slot->alive = false;
        entries_.clear();
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void operator()(Args... args) const {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<Slot>> snapshot;
        snapshot.reserve(entries_.size());
        for (auto& e : entries_)
            snapshot.push_back(e.slot);
        for (auto& slot : snapshot)
            if (slot->alive && slot->fn) slot->fn(args...);
    }

  private:
    struct Slot {
        Listener fn;
        bool alive = true;
    };
    struct Entry {
        int token;
        std::shared_ptr<Slot> slot;
    };
    std::vector<Entry> entries_;
    int lastToken_ = 0;
};

}  // namespace engine
