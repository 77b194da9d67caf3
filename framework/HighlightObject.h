#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Where a highlighted object was before it was lifted.
struct HighlightObject {
    engine::Ref<engine::GameObject> sceneObject;
    engine::Ref<engine::Transform> prevParent;
    int prevSiblingIndex = 0;
    int prevLayerIndex = 0;
    engine::Vector3 prevLocalPosition;
};
