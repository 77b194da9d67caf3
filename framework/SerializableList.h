#pragma once

#include <vector>

// A list stored whole as a binary record.
template <typename T>
class SerializableList : public std::vector<T> {
  public:
    using std::vector<T>::vector;

    template <class Archive>
    void serialize(Archive& archive) {
        archive(static_cast<std::vector<T>&>(*this));
    }
};
