/*
 * Builds the land layout, then takes over the registered curve list. The list has to be registered
 * before Init, because Init works on its own copy and a later registration shows only after
 * another Init.
 */
#include "data/specs/GameDataManager.h"

#include "data/tables/RawDataContainer.h"
#include "data/tables/RawDataManager.h"
#include "engine/core/Log.h"

void GameDataManager::Init() {
    const RawDataContainer* raw = RawDataManager::RawData();
    if (raw == nullptr) {
        engine::Log::Error("[GameDataManager] the design data is not loaded; the land layout stays empty");
        Init(RawDataContainer());
        return;
    }
    Init(*raw);
}

namespace {

// A function-local static exists from its first use, so registration works even during static
// initialisation of another source file.
std::optional<CurveDataContainer>& AuthoredCurves() {
    static std::optional<CurveDataContainer> curves;
    return curves;
}

}  // namespace

void GameDataManager::RegisterCurveDataContainer(std::optional<CurveDataContainer> container) {
    AuthoredCurves() = std::move(container);
}

void GameDataManager::Init(const RawDataContainer& raw) {
    specData.ParseData(raw);
    InitCurveData();
}

void GameDataManager::InitCurveData() {
    engine::Log::Info("[GameDataManager] InitCurveData");
    curveDataContainer = AuthoredCurves();
    if (!curveDataContainer) engine::Log::Error("[GameDataManager] 커브 데이터 읽기 실패 ");
}

bool GameDataManager::TryGetCurve(CurveType type, const engine::AnimationCurve*& curve) const {
    curve = nullptr;
    if (!curveDataContainer) return false;
    for (const CurveData& entry : curveDataContainer->listCurves) {
        if (entry.type == type) {
            // Points into curveDataContainer, so the pointer must not be used after another Init
            // replaces the list.
            curve = &entry.curve;
            return true;
        }
    }
    return false;
}
