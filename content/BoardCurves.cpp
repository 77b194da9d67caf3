#include "content/BoardCurves.h"

#include "data/CurveData.h"
#include "data/GameDataManager.h"

namespace {

struct CurveRow {
    CurveType type;
    engine::AnimationCurve curve;
};

// Spawns pop up past full size, selections bounce, destroys shrink away, merges squash then pop.
const CurveRow kCurves[] = {
    {CurveType::OBJECT_SPAWN_SCALING, {{0, 0, 0, 4}, {0.6f, 1.15f, 0, 0}, {1, 1, 0, 0}}},
    {CurveType::OBJECT_SELECT, {{0, 1, 0, 0}, {0.4f, 1.15f, 0, 0}, {1, 1, 0, 0}}},
    {CurveType::OBJECT_DESTROY, {{0, 1, 0, 0}, {0.3f, 1.1f, 0, 0}, {1, 0, -2, 0}}},
    {CurveType::OBJECT_PRE_MERGE, {{0, 1, 0, 0}, {1, 0.85f, 0, 0}}},
    {CurveType::OBJECT_MERGE, {{0, 0.85f, 0, 0}, {0.5f, 1.25f, 0, 0}, {1, 1, 0, 0}}},
    {CurveType::OBJECT_SPAWN_BEHAVIOUR,
     {{0, 1, 0, 0}, {0.25f, 0.9f, 0, 0}, {0.6f, 1.1f, 0, 0}, {1, 1, 0, 0}}},
};

}  // namespace

void BoardCurves::Register() {
    CurveDataContainer container;
    for (const CurveRow& row : kCurves)
        container.listCurves.push_back({row.type, row.curve});
    GameDataManager::RegisterCurveDataContainer(std::move(container));
}
