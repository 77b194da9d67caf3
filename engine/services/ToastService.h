#pragma once

#include <string>

namespace engine {

// A short text over the game for about two seconds.
class ToastService {
  public:
    static constexpr double kDurationSeconds = 2.0;

    virtual ~ToastService() = default;
    virtual void Show(const std::string& text) = 0;
    // The text to draw now; false when no toast is showing.
    virtual bool TryGetCurrent(std::string& text) = 0;
};

}  // namespace engine
