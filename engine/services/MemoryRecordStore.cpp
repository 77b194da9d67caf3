/*
 * Keeps records in a map from path to bytes, with each operation holding the mutex from start to
 * end, so threads can share one store.
 */
#include "engine/services/MemoryRecordStore.h"

namespace engine {

bool MemoryRecordStore::Write(const std::string& path, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    records_[path] = std::string(bytes);
    return true;
}

bool MemoryRecordStore::TryRead(const std::string& path, std::string& out) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(path);
    if (it == records_.end()) return false;
    // Copied while the lock is held; when the path is unknown, out keeps its old value.
    out = it->second;
    return true;
}

bool MemoryRecordStore::Exists(const std::string& path) {
    std::lock_guard lock(mutex_);
    return records_.count(path) != 0;
}

bool MemoryRecordStore::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Removing an unknown path does nothing and still reports success.
    records_.erase(path);
    return true;
}

}  // namespace engine
