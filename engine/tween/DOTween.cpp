/*
 * Creates value tweens and empty sequences, registers each new core with the shared TweenManager
 * and returns a handle to it; killing and querying by target go straight to that manager.
 */
#include "engine/tween/DOTween.h"

#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

// The returned Tween holds its core weakly, so after this function ends the core lives only as
// long as something reached through Add keeps it. Settings chained by the caller act on a core
// that is already registered.
template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration);
    TweenManager::Instance().Add(core);
    return Tween(core);
}

}  // namespace

Tween DOTween::Make(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                    float duration) {
    return MakeValueTween<int>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::Make(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration) {
    return MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
}

engine::Sequence DOTween::Sequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Instance().Add(core);
    // Qualified because inside this member function the plain name Sequence means the function
    // itself, not the handle class.
    return engine::Sequence(core);
}

int DOTween::Kill(const void* targetKey, bool complete) {
    return TweenManager::Instance().Kill(targetKey, complete);
}

int DOTween::KillAll(bool complete) {
    return TweenManager::Instance().KillAll(complete);
}

bool DOTween::IsTweening(const void* targetKey) {
    return TweenManager::Instance().IsTweening(targetKey);
}

}  // namespace engine
