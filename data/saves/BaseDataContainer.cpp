#include "data/saves/BaseDataContainer.h"

#include <functional>

#include "data/saves/SaveFileStore.h"
#include "engine/core/Log.h"

bool BaseDataContainer::SaveToFile() {
    return Write(ToJsonText());
}

bool BaseDataContainer::SaveIfChanged() {
    std::string text = ToJsonText();
    if (written_ && text.size() == lastLength_ && std::hash<std::string>{}(text) == lastHash_) {
        dirty_ = false;
        return true;
    }
    return Write(text);
}

bool BaseDataContainer::Write(const std::string& text) {
    engine::Log::Info("SaveToFile : " + fileName);
    if (!SaveFileStore::Write(fileName, text)) return false;
    dirty_ = false;
    written_ = true;
    lastLength_ = text.size();
    lastHash_ = std::hash<std::string>{}(text);
    return true;
}

void BaseDataContainer::Log() const {
    engine::Log::Info(ToJsonText());
}
