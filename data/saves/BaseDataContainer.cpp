#include "data/saves/BaseDataContainer.h"

#include <functional>

#include "data/saves/SaveFileStore.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonWriter.h"

namespace {

// The text of one save at a time is made here; its memory stays for the next save. A save made while
// another is being written (from a log sink, say) gets a buffer of its own.
class SaveText {
  public:
    SaveText() : writer_(busy_ ? own_ : shared_) {
        if (&writer_ == &shared_) busy_ = true;
        writer_.Clear();
    }
    ~SaveText() {
        if (&writer_ == &shared_) busy_ = false;
    }
    SaveText(const SaveText&) = delete;
    SaveText& operator=(const SaveText&) = delete;
    engine::JsonWriter& Writer() { return writer_; }

  private:
    static inline engine::JsonWriter shared_;
    static inline bool busy_ = false;
    engine::JsonWriter own_;
    engine::JsonWriter& writer_;
};

}  // namespace

std::string BaseDataContainer::ToJsonText() const {
    engine::JsonWriter out;
    WriteJsonText(out);
    return out.Take();
}

bool BaseDataContainer::SaveToFile() {
    SaveText text;
    WriteJsonText(text.Writer());
    return Write(text.Writer().View());
}

bool BaseDataContainer::SaveIfChanged() {
    SaveText text;
    WriteJsonText(text.Writer());
    const std::string_view written = text.Writer().View();
    if (written_ && written.size() == lastLength_ && std::hash<std::string_view>{}(written) == lastHash_) {
        dirty_ = false;
        return true;
    }
    return Write(written);
}

bool BaseDataContainer::Write(std::string_view text) {
    engine::Log::Info("SaveToFile : " + fileName);
    if (!SaveFileStore::Write(fileName, text)) return false;
    dirty_ = false;
    written_ = true;
    lastLength_ = text.size();
    lastHash_ = std::hash<std::string_view>{}(text);
    return true;
}

void BaseDataContainer::Log() const {
    engine::Log::Info(ToJsonText());
}
