/*
 * Fetches the transform on waking, or on demand while the reference is empty. Both setters read
 * the position, replace z and write it back, SetLocalZ on localPosition and SetZ on position.
 */
#include "framework/TransformBehaviour.h"

#include "engine/core/Transform.h"

void TransformBehaviour::VornalisAwake() {
    _trans = transform();
}

engine::Transform* TransformBehaviour::cachedTransform() {
    if (!_trans) _trans = transform();
    return _trans.Get();
}

void TransformBehaviour::SetLocalZ(float nZ_) {
    engine::Transform* t = cachedTransform();
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, nZ_});
}

void TransformBehaviour::SetZ(int nZ_) {
    engine::Transform* t = cachedTransform();
    engine::Vector3 p = t->position();
    t->SetPosition({p.x, p.y, static_cast<float>(nZ_)});
}
