/*
 * Parses the design data into specData, using an empty document when none is loaded, so start-up
 * continues with an empty land layout after logging an error.
 */
#include "data/GameDataManager.h"

#include "data/RawDataContainer.h"
#include "data/RawDataManager.h"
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

void GameDataManager::Init(const RawDataContainer& raw) {
    specData.ParseData(raw);
}
