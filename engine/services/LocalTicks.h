#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Local wall-clock ticks (100 ns since 0001-01-01) for services that take an injectable clock; the default
// source is the engine clock.
class LocalTicks {
  public:
    using Source = std::function<int64_t()>;
    static constexpr int64_t kPerSecond = 10'000'000;

    // "yyyy-MM-ddTHH:mm:ss" of a tick count.
    static std::string Format(int64_t ticks);
};

}  // namespace engine
