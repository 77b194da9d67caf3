#pragma once

#include <map>
#include <mutex>

#include "engine/services/RecordStore.h"

namespace engine {

// A test record store: records kept in memory by path.
class MemoryRecordStore : public RecordStore {
  public:
    bool Write(const std::string& path, std::string_view bytes) override;
    bool TryRead(const std::string& path, std::string& out) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;

  private:
    std::mutex mutex_;
    std::map<std::string, std::string> records_;
};

}  // namespace engine
