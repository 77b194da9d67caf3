#pragma once

#include <cstdint>
#include <string>

#include "engine/services/SocialSdk.h"

namespace engine {

// The desktop social SDK: every event appended as one JSON line to `<persistent>/analytics/events.jsonl`,
// {"name":…, "value":…|null, "params":{…}} with params in the order they were set, flushed at once.
// Past MaxFileBytes the file moves to `events.jsonl.1` (replacing the older one) and a new file starts.
// Anything but a regular file at the path is refused; a failed write is a failed send, logged once until
// a write works again.
class FileSocialSdk : public SocialSdk {
  public:
    static constexpr int64_t MaxFileBytes = 8 * 1024 * 1024;

    // An empty path follows the current persistent folder.
    explicit FileSocialSdk(std::string filePath = {});
    std::string FilePath() const;

    // One event's JSON line, without the line end.
    static std::string ToJsonLine(const AppEvent& event);

  protected:
    bool Deliver(const AppEvent& event) override;

  private:
    // Moves the file to <path>.1 when the line would take it past MaxFileBytes.
    bool RollOver(const std::string& path, size_t adding, std::string& error) const;

    std::string filePath_;
    bool failing_ = false;  // the last write failed
};

}  // namespace engine
