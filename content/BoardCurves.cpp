#include "content/BoardCurves.h"

#include "data/specs/CurveData.h"
#include "data/specs/GameDataManager.h"

namespace {

struct CurveRow {
    CurveType type;
    engine::AnimationCurve curve;
};

// Key times are seconds: the last key's time is the curve's duration. Scaling curves give a scale factor,
// the merge curve the share of the flight to the drop cell, the pre-merge curve a lean distance in world
// units.
const CurveRow kCurves[] = {
    {CurveType::OBJECT_SPAWN_SCALING, {{0, 0, 0, 6}, {0.22f, 1.15f, 0, 0}, {0.35f, 1, 0, 0}}},
    {CurveType::OBJECT_SELECT, {{0, 1, 0, 0}, {0.1f, 1.15f, 0, 0}, {0.25f, 1, 0, 0}}},
    {CurveType::OBJECT_DESTROY, {{0, 1, 0, 0}, {0.08f, 1.1f, 0, 0}, {0.3f, 0, -6, 0}}},
    {CurveType::OBJECT_PRE_MERGE, {{0, 0, 1.5f, 1.5f}, {0.15f, 0.12f, 0, 0}}},
    {CurveType::OBJECT_MERGE, {{0, 0, 0, 0}, {0.2f, 1, 8, 0}}},
    {CurveType::OBJECT_SPAWN_BEHAVIOUR,
     {{0, 1, 0, 0}, {0.08f, 0.9f, 0, 0}, {0.18f, 1.1f, 0, 0}, {0.3f, 1, 0, 0}}},
};

}  // namespace

void BoardCurves::Register() {
    CurveDataContainer container;
    for (const CurveRow& row : kCurves)
        container.listCurves.push_back({row.type, row.curve});
    GameDataManager::RegisterCurveDataContainer(std::move(container));
}
