#pragma once

#include <string>

// Base of the save containers and of the design document: a file name and the JSON text of the record.
class BaseDataContainer {
  public:
    explicit BaseDataContainer(std::string fileName_) : fileName(std::move(fileName_)) {}
    virtual ~BaseDataContainer() = default;

    const std::string fileName;

    // Writes this container's document into the persistent folder. False (logged) when the write failed;
    // the previous copy then stays whole.
    [[nodiscard]] virtual bool SaveToFile();
    virtual void Reset() {}
    virtual std::string ToJsonText() const = 0;

    // Writes the JSON text to the engine log.
    void Log() const;
};
