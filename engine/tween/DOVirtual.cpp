/*
 * Builds tweens that have no object behind them, a timed callback and a bare float run, and
 * registers them with the shared TweenManager.
 */
#include "engine/tween/DOVirtual.h"

#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

Tween DOVirtual::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_shared<SequenceCore>();
    // The interval must come first: it moves the end of the timeline out by the delay, and the
    // callback is then placed at that end. A negative delay adds nothing.
    core->AppendInterval(delay);
    core->InsertCallback(core->duration, std::move(callback));
    core->ignoreTimeScale = ignoreTimeScale;
    TweenManager::Instance().Add(core);
    return Sequence(core);
}

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate) {
    auto core = std::make_shared<ValueTween<float>>([from] { return from; }, std::move(onVirtualUpdate), to,
                                                    duration);
    TweenManager::Instance().Add(core);
    return Tween(core);
}

}  // namespace engine
