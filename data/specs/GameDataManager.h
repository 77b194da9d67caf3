#pragma once

#include <optional>
#include <string_view>

#include "data/specs/CurveData.h"
#include "data/specs/SpecData.h"
#include "framework/VornalisSingleton.h"

class RawDataContainer;

// The land layout and the tween curves of board objects, built once at start-up before the saves load.
class GameDataManager : public Vornalis::Singleton<GameDataManager> {
  public:
    SpecData specData;

    static constexpr std::string_view PATH_CURVES = "DataContainer/CurveDataContainer";

    // From the loaded design document (an empty one when none is loaded), then the curve list.
    void Init();
    void Init(const RawDataContainer& raw);

    // The first curve of that type; false when the list is missing or has none.
    [[nodiscard]] bool TryGetCurve(CurveType type, const engine::AnimationCurve*& curve) const;

    // The authored curve list; content/ registers it, Init loads it.
    static void RegisterCurveDataContainer(std::optional<CurveDataContainer> container);

  private:
    void InitCurveData();

    std::optional<CurveDataContainer> curveDataContainer;
};
