#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/PathTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Tweens of any value that has +, - and * float, through a getter and a setter; the typed shortcuts
// (moves, scales, fades, sizes) are built on these.
template <class T>
Tween DOValue(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
              const TweenTarget& target = {}) {
    auto core =
        std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(endValue), duration);
    core->target = target;
    TweenManager::Instance().Add(core);
    return Tween(core);
}

// A fade of anything with an alpha (canvas groups, images, sprites).
inline Tween DOFade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                    float duration, const TweenTarget& target = {}) {
    return DOValue<float>(std::move(getAlpha), std::move(setAlpha), endAlpha, duration, target);
}

template <class Point>
Tween DOPath(std::function<Point()> getter, std::function<void(Point)> setter, std::vector<Point> waypoints,
             float duration, std::function<float(const Point&)> length, const TweenTarget& target = {}) {
    auto core = std::make_shared<PathTween<Point>>(std::move(getter), std::move(setter), std::move(waypoints),
                                                   duration, std::move(length));
    core->target = target;
    TweenManager::Instance().Add(core);
    return Tween(core);
}

}  // namespace engine
