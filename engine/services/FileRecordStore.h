#pragma once

#include "engine/services/RecordStore.h"

namespace engine {

// Records as files, each written atomically.
class FileRecordStore : public RecordStore {
  public:
    bool Write(const std::string& path, std::string_view bytes) override;
    bool TryRead(const std::string& path, std::string& out) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
};

}  // namespace engine
