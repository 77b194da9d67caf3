/*
 * Shuffles a copy from front to back, swapping every position but the last with a random one from
 * there to the end, itself included.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

template <typename T>
class TUtils {
  public:
    // A shuffled copy; the given list is untouched.
    static std::vector<T> CreateShuffleList(const std::vector<T>& listOriginal) {
        std::vector<T> copy = listOriginal;
        int n = static_cast<int>(copy.size());
        for (int i = 1; i < n; ++i) {
            int j = engine::Random::Range(i - 1, n);
            std::swap(copy[static_cast<size_t>(i - 1)], copy[static_cast<size_t>(j)]);
        }
        return copy;
    }
};
