/*
 * Finds the pivot child of a board item and writes single-axis moves to both the transform and the
 * cached _fx, _fy and _fz. SetPosition moves the transform alone, so the cache can differ from it
 * afterwards.
 */
#include "board/objects/AbstractCampObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void AbstractCampObject::Awake() {
    if (engine::GameObject* child = gameObject()->FindChild(PIVOT_NAME)) pivot = child->transform();
}

engine::Transform* AbstractCampObject::Pivot() {
    if (!pivot) Awake();
    return pivot ? pivot.Get() : transform();
}

void AbstractCampObject::x(float value) {
    _fx = value;
    // The whole position is read back from the transform, so the other two axes keep their real
    // values even when the cache differs.
    engine::Vector3 p = transform()->position();
    p.x = value;
    transform()->SetPosition(p);
}

void AbstractCampObject::y(float value) {
    _fy = value;
    engine::Vector3 p = transform()->position();
    p.y = value;
    transform()->SetPosition(p);
}

void AbstractCampObject::z(float value) {
    _fz = value;
    engine::Vector3 p = transform()->position();
    p.z = value;
    transform()->SetPosition(p);
}

void AbstractCampObject::SetPosition(engine::Vector3 pos_) {
    transform()->SetPosition(pos_);
}
