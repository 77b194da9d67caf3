#pragma once

#include <string>

namespace Vornalis {

// Where JsonManager takes its text assets from: the table bundle store, set by the data layer.
class JsonTextSource {
  public:
    virtual ~JsonTextSource() = default;
    // The text asset of that name; false when there is none.
    virtual bool TryTakeText(const std::string& assetName, std::string& out) = 0;
    virtual void ReleaseText(const std::string& assetName) = 0;
};

}  // namespace Vornalis
