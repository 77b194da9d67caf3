#pragma once

#include <vector>

#include "engine/render/AnimationCurve.h"

enum class CurveType : int {
    UNKNOWN = 0,
    OBJECT_SPAWN_SCALING = 1,
    OBJECT_SELECT = 2,
    OBJECT_DESTROY = 3,
    OBJECT_PRE_MERGE = 4,
    OBJECT_MERGE = 5,
    OBJECT_SPAWN_BEHAVIOUR = 6,
};

// One tween curve of board objects.
struct CurveData {
    CurveType type = CurveType::UNKNOWN;
    engine::AnimationCurve curve;
};

// The authored curve list.
struct CurveDataContainer {
    std::vector<CurveData> listCurves;
};
