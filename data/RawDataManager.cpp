/*
 * Loads the raw design data and publishes it for readers such as SpecManager. Initialize tries the
 * cached file, then the packaged one; both ways end in OnLoadComplete, which stores the container
 * and raises the ready flag.
 */
#include "data/RawDataManager.h"

#include "data/GameConst.h"
#include "data/RawDataContainer.h"
#include "data/SaveFileStore.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {

// Null stands for an unreadable, an empty and an unparsable file alike, so one test decides the
// fallback.
std::unique_ptr<RawDataContainer> ReadRawData(const std::string& path) {
    std::string text;
    if (!engine::AtomicFile::Read(path, text) || text.empty()) return nullptr;
    auto container = std::make_unique<RawDataContainer>();
    if (!RawDataContainer::FromJsonText(text, *container)) return nullptr;
    return container;
}

}  // namespace

RawDataManager::RawDataManager() = default;
RawDataManager::~RawDataManager() = default;

const RawDataContainer* RawDataManager::RawData() {
    RawDataManager* manager = Instance();
    return manager ? manager->rawDataContainer.get() : nullptr;
}

void RawDataManager::Initialize() {
    const std::string cached = SaveFileStore::MainPath(GameConst::FILENAME_RAW_DATA);
    if (engine::AtomicFile::Exists(cached)) {
        engine::Log::Info("[RawData] Cached");
        if (auto container = ReadRawData(cached)) {
            OnLoadComplete(std::move(container));
            return;
        }
        engine::Log::Error(
            "[Error] [RawData] the cached copy is damaged or empty; reading the packaged copy");
        // Once the file is moved away, the next Initialize finds no cached copy and goes straight
        // to the packaged one.
        SaveFileStore::SetAside(cached);
    }
    engine::Log::Info("[RawData] Embeded");
    OnLoadComplete(ReadRawData(SaveFileStore::PackagedPath(GameConst::FILENAME_RAW_DATA)));
}

void RawDataManager::OnLoadComplete(std::unique_ptr<RawDataContainer> container) {
    if (container) {
        engine::Log::Info("기존 데이터 사용");
    } else {
        engine::Log::Info("데이터 없어서 초기화  ");
        // A null container becomes an empty one, so after Initialize there is a document to read
        // even when both copies failed.
        container = std::make_unique<RawDataContainer>();
    }
    rawDataContainer = std::move(container);
    engine::Log::Info("RawData Ready!!");
    SetReady(ReadyFlag::RawData);
}
