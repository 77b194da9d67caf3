/*
 * Keeps one toast text with its expiry time. No timer runs: an expired toast is dropped by the
 * next TryGetCurrent that looks at it.
 */
#include "engine/services/OverlayToastService.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

OverlayToastService::OverlayToastService(SecondsSource now) {
    SetTimeSource(std::move(now));
}

void OverlayToastService::SetTimeSource(SecondsSource now) {
    // An empty source falls back to the steady clock, so now_ can be called without a check.
    now_ = now ? std::move(now) : SecondsSource(&SteadySeconds);
}

void OverlayToastService::Show(const std::string& text) {
    Log::Info("Toast: " + text);
    text_ = text;
    expiresAt_ = now_() + kDurationSeconds;
    showing_ = true;
}

bool OverlayToastService::TryGetCurrent(std::string& text) {
    // The end is exclusive: a toast shown at 10.0 is gone at exactly 12.0.
    if (showing_ && now_() >= expiresAt_) showing_ = false;
    if (!showing_) return false;
    text = text_;
    return true;
}

}  // namespace engine
