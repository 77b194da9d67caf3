#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class JsonWriter;
}

// Base of the save containers and of the design document: a file name and the JSON text of the record.
class BaseDataContainer {
  public:
    explicit BaseDataContainer(std::string fileName_) : fileName(std::move(fileName_)) {}
    virtual ~BaseDataContainer() = default;

    const std::string fileName;

    // Writes this container's document into the persistent folder. False (logged) when the write failed;
    // the previous copy then stays whole.
    [[nodiscard]] virtual bool SaveToFile();
    // Writes only when the text differs from what this container last wrote (or it never wrote).
    [[nodiscard]] bool SaveIfChanged();
    // A change to be written once, at the end of the frame (DataManager::SaveMarked).
    void MarkDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    virtual void Reset() {}
    // Appends the compact JSON text of the record to out.
    virtual void WriteJsonText(engine::JsonWriter& out) const = 0;
    std::string ToJsonText() const;

    // Writes the JSON text to the engine log.
    void Log() const;

  private:
    bool Write(std::string_view text);

    bool dirty_ = false;
    bool written_ = false;
    // What was last written, as length and hash: the text of a big board is not kept twice.
    size_t lastLength_ = 0;
    size_t lastHash_ = 0;
};
