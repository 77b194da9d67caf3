#pragma once

#include <vector>

// A list stored whole as a binary record (include <cereal/types/vector.hpp> where it is written or read).
template <typename T>
using SerializableList = std::vector<T>;
