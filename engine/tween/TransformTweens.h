#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform, bound to its game object: they die with it and never write into a dead object.
// Each reads its start when it first runs.
Tween DOMove(Transform* transform, Vector3 endValue, float duration);
Tween DOMoveX(Transform* transform, float endValue, float duration);
Tween DOMoveY(Transform* transform, float endValue, float duration);
Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform* transform, float endValue, float duration);
Tween DOLocalMoveY(Transform* transform, float endValue, float duration);
Tween DOScale(Transform* transform, Vector3 endValue, float duration);
Tween DOScale(Transform* transform, float endValue, float duration);
Tween DOScaleZ(Transform* transform, float endValue, float duration);
// Through the waypoints in world space along a Catmull-Rom curve.
Tween DOPath(Transform* transform, std::vector<Vector3> waypoints, float duration);
Tween DOLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration);

}  // namespace engine
