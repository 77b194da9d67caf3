/*
 * Hands out shared objects of one type and takes them back for reuse. Get moves an item from the
 * front of the available list to the in-use list, and Release moves it to the back of the
 * available one, so the longest-waiting item goes out first. Nothing resets an item on the way, so
 * it comes back in the state its last user left it. Both lists hold shared pointers, which keeps
 * pooled items alive while they are listed.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/VornalisSingleton.h"

// A pool of plain objects, one per T: `ObjectPool<T>::Instance().Get()`.
template <typename T>
class ObjectPool final : public Vornalis::Singleton<ObjectPool<T>> {
  public:
    using Item = std::shared_ptr<T>;

    // The first available item, or a new one when none is left.
    Item Get() {
        Item item;
        while (!item && !_available.empty()) {
            item = _available.front();
            _available.erase(_available.begin());
        }
        if (!item) item = std::make_shared<T>();
        _inUse.push_back(item);
        return item;
    }

    // Puts the item back once; an item that is already available is left alone.
    void Release(const Item& item_) {
        if (!item_) return;
        std::lock_guard<std::mutex> lock(_lock);
        if (Contains(_available, item_)) return;
        _available.push_back(item_);
        auto it = std::find(_inUse.begin(), _inUse.end(), item_);
        if (it != _inUse.end()) _inUse.erase(it);
    }

    void ReleaseAll() {
        // Each Release shortens _inUse, so the count is taken beforehand: with three items the
        // loop runs three times, each time on the new front. The lock is left to Release, because
        // std::mutex cannot be taken twice by one thread.
        size_t n = _inUse.size();
        for (size_t i = 0; i < n && !_inUse.empty(); ++i)
            Release(_inUse.front());
        _inUse.clear();
    }

    void Clear() {
        _inUse.clear();
        _available.clear();
    }

    void Remove(const Item& item_) {
        if (auto it = std::find(_available.begin(), _available.end(), item_); it != _available.end()) {
            _available.erase(it);
        } else if (auto used = std::find(_inUse.begin(), _inUse.end(), item_); used != _inUse.end()) {
            _inUse.erase(used);
        }
    }

    const std::vector<Item>& available() const { return _available; }
    const std::vector<Item>& use() const { return _inUse; }

  private:
    friend class Vornalis::Singleton<ObjectPool<T>>;
    ObjectPool() = default;

    static bool Contains(const std::vector<Item>& list, const Item& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    std::vector<Item> _available;
    std::vector<Item> _inUse;
    std::mutex _lock;
};
