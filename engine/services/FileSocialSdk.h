#pragma once

#include <string>

#include "engine/services/SocialSdk.h"

namespace engine {

// The desktop social SDK: every event appended as one JSON line to `<persistent>/analytics/events.jsonl`,
// {"name":…, "value":…|null, "params":{…}} with params in the order they were set, flushed at once.
class FileSocialSdk : public SocialSdk {
  public:
    // An empty path follows the current persistent folder.
    explicit FileSocialSdk(std::string filePath = {});
    std::string FilePath() const;

    // One event's JSON line, without the line end.
    static std::string ToJsonLine(const AppEvent& event);

  protected:
    void Deliver(const AppEvent& event) override;

  private:
    std::string filePath_;
    bool failing_ = false;  // the last write failed
};

}  // namespace engine
