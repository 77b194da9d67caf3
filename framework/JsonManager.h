#pragma once

#include <optional>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "framework/Debug.h"
#include "framework/JsonTextSource.h"
#include "framework/VornalisSingleton.h"

namespace Vornalis {

// Reads JSON records out of the table bundles.
class JsonManager : public Singleton<JsonManager> {
  public:
    // A record read from the text asset of that name; none when the asset is missing or does not read.
    template <class T>
    std::optional<T> Load(const std::string& strAssetName_) {
        std::string text;
        if (!TryTakeText(strAssetName_, text)) {
            Debug::LogError("txtJson is null");
            return std::nullopt;
        }
        T value{};
        bool read = engine::FromJsonText(text, value);
        ReleaseText(strAssetName_);
        if (!read) {
            Debug::LogError(strAssetName_ + ".json  Parse error [check the text in a JSON editor]");
            return std::nullopt;
        }
        return value;
    }

    // The text asset of that name from the text source; false when there is none or no source is set.
    static bool TryTakeText(const std::string& assetName, std::string& out);
    static void ReleaseText(const std::string& assetName);
    // The source of the text assets (the table bundle store); none until the data layer sets it.
    static void SetTextSource(JsonTextSource* source);

  private:
    static inline JsonTextSource* _textSource = nullptr;
};

}  // namespace Vornalis
