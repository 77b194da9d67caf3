#pragma once

#include <functional>

#include "engine/services/ToastService.h"

namespace engine {

// The desktop toast: keeps the current text and when it expires, and logs it; the renderer draws it.
// A new toast replaces the one showing. Time comes from an injectable source of seconds (the app gives
// the frame clock's real time so headless runs stay deterministic).
class OverlayToastService : public ToastService {
  public:
    using SecondsSource = std::function<double()>;

    explicit OverlayToastService(SecondsSource now = {});
    void SetTimeSource(SecondsSource now);

    void Show(const std::string& text) override;
    bool TryGetCurrent(std::string& text) override;

  private:
    SecondsSource now_;
    std::string text_;
    double expiresAt_ = 0;
    bool showing_ = false;
};

}  // namespace engine
