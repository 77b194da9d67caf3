#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole records of bytes by path: where binary records live.
class RecordStore {
  public:
    virtual ~RecordStore() = default;
    virtual bool Write(const std::string& path, std::string_view bytes) = 0;
    // False (out untouched) when there is no record at path.
    virtual bool TryRead(const std::string& path, std::string& out) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Remove(const std::string& path) = 0;
};

}  // namespace engine
