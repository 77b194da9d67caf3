/*
 * Hands out shared wait objects so that routines need not build one per wait. They are function
 * statics, made on first use, and entries are not removed, so returned references stay valid
 * through the run.
 */
#include "framework/YieldInstructionCache.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Keys are equal only when the floats compare exactly equal.
struct FloatComparer {
    bool operator()(float a, float b) const { return a == b; }
};

}  // namespace

const engine::WaitForEndOfFrame& YieldInstructionCache::WaitForEndOfFrame() {
    static const engine::WaitForEndOfFrame wait{};
    return wait;
}

const engine::WaitForFixedUpdate& YieldInstructionCache::WaitForFixedUpdate() {
    static const engine::WaitForFixedUpdate wait{};
    return wait;
}

const engine::WaitForSeconds& YieldInstructionCache::WaitForSeconds(float seconds) {
    static std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>, std::hash<float>, FloatComparer>
        _timeInterval;
    static std::mutex lock;
    // NaN never equals itself, so as a key it would add a new entry on every call.
    if (std::isnan(seconds)) seconds = 0.0f;
    std::lock_guard<std::mutex> guard(lock);
    // The first request for a length creates an empty slot, filled below; later ones find it.
    auto& slot = _timeInterval[seconds];
    if (!slot) slot = std::make_unique<engine::WaitForSeconds>(engine::WaitForSeconds{seconds});
    return *slot;
}
