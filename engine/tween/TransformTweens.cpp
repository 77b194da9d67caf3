/*
 * Wraps a transform's position or scale in getter and setter lambdas and hands them to the general
 * tween builders, bound to the transform's game object. The lambdas hold the raw Transform
 * pointer; TweenCore checks the target for life before each move, which keeps them from running
 * once the object is dead. Single-axis tweens write back a whole vector with one component
 * changed. A null transform gives a warning and an empty handle.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace engine {

namespace {

// Callers name T explicitly because it cannot be deduced from a lambda passed as a std::function.
// The null check has to come before gameObject() is called on the transform; the empty handle
// returned then accepts chained settings without effect.
template <class T>
Tween Bound(Transform* transform, std::function<T()> getter, std::function<void(T)> setter, T end,
            float duration) {
    if (!transform) {
        Log::Warning("Tween: a transform tween without a transform does nothing");
        return {};
    }
    return DOValue<T>(std::move(getter), std::move(setter), end, duration,
                      TweenTarget::Of(transform->gameObject()));
}

// Passed to the path tweens, which use it to measure distance along the curve and so keep the
// speed even.
float Length(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) {
    return Bound<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

Tween DOMoveX(Transform* t, float end, float duration) {
    return Bound<float>(
        t, [t] { return t->position().x; },
        [t](float x) {
            // The position is read afresh on every write, so only x is forced. A DOMoveY running
            // on the same transform keeps its y: with y at 5, writing x = 3 gives (3, 5, z).
            Vector3 p = t->position();
            p.x = x;
            t->SetPosition(p);
        },
        end, duration);
}

Tween DOMoveY(Transform* t, float end, float duration) {
    return Bound<float>(
        t, [t] { return t->position().y; },
        [t](float y) {
            Vector3 p = t->position();
            p.y = y;
            t->SetPosition(p);
        },
        end, duration);
}

Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    return Bound<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}

Tween DOLocalMoveX(Transform* t, float end, float duration) {
    return Bound<float>(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            // Reread for the same reason as in DOMoveX, here relative to the parent.
            Vector3 p = t->localPosition();
            p.x = x;
            t->SetLocalPosition(p);
        },
        end, duration);
}

Tween DOLocalMoveY(Transform* t, float end, float duration) {
    return Bound<float>(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Vector3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        end, duration);
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
    return Bound<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween DOScale(Transform* t, float end, float duration) {
    // All three axes share the end value but start from their own current scale, so (1, 2, 1)
    // scaled to 3 ends at (3, 3, 3).
    return DOScale(t, Vector3{end, end, end}, duration);
}

Tween DOScaleZ(Transform* t, float end, float duration) {
    return Bound<float>(
        t, [t] { return t->localScale().z; },
        [t](float z) {
            Vector3 s = t->localScale();
            s.z = z;
            t->SetLocalScale(s);
        },
        end, duration);
}

Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration) {
    // Bound is used only for its null branch, which warns and returns an empty handle; the empty
    // functions and the float type are never used. Without this line, t->gameObject() below would
    // be called on null.
    if (!t) return Bound<float>(t, {}, {}, 0.0f, duration);
    // The waypoints exclude the start: PathTween puts the current point in front when it starts,
    // so three waypoints make three curve segments.
    return engine::DOPath<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); },
                                   std::move(waypoints), duration, &Length, TweenTarget::Of(t->gameObject()));
}

Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration) {
    if (!t) return Bound<float>(t, {}, {}, 0.0f, duration);
    return engine::DOPath<Vector3>([t] { return t->localPosition(); },
                                   [t](Vector3 v) { t->SetLocalPosition(v); }, std::move(waypoints), duration,
                                   &Length, TweenTarget::Of(t->gameObject()));
}

}  // namespace engine
