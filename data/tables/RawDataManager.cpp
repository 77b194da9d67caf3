#include "data/tables/RawDataManager.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "data/GameConst.h"
#include "data/saves/SaveFileStore.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonRecord.h"

namespace {

// The design document is never larger than this.
constexpr size_t kMaxRawDataBytes = 64u << 20;

// The document at path; none (with the reason) when it is missing, unreadable, not a document, empty of
// rows' lists, or has fields that did not read.
// The packaged copy is used as far as it reads (strict false).
std::unique_ptr<RawDataContainer> ReadRawData(const std::string& path, std::string& problem, bool strict) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        problem = "a folder is in its place";
        return nullptr;
    }
    std::string text;
    if (!engine::AtomicFile::Read(path, text, kMaxRawDataBytes)) {
        problem = "it cannot be read";
        return nullptr;
    }
    auto container = std::make_unique<RawDataContainer>();
    engine::JsonReadReport report;
    RawDataContainer::FromJsonText(text, *container, report);
    if (!report.parsed)
        problem = report.firstProblem.empty() ? "it is not a document" : report.firstProblem;
    else if (report.knownFields == 0)
        problem = "it holds none of its lists";
    else if (report.badValues > 0)
        problem = report.badValues == 1
                      ? report.firstProblem
                      : fmt::format("{} and {} more", report.firstProblem, report.badValues - 1);
    if (problem.empty() || (!strict && report.parsed)) return container;
    return nullptr;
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
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(cached, ec))) {
        engine::Log::Info("[RawData] Cached");
        std::string problem;
        if (auto container = ReadRawData(cached, problem, true)) {
            OnLoadComplete(std::move(container));
            return;
        }
        std::string aside = SaveFileStore::SetAsideQuietly(cached);
        engine::Log::Error(
            fmt::format("[Error] [RawData] the cached copy {} is damaged ({}); {}; reading the "
                        "packaged copy",
                        cached, problem, aside.empty() ? "it could not be set aside" : "kept as " + aside));
    }
    engine::Log::Info("[RawData] Embeded");
    const std::string packaged = SaveFileStore::PackagedPath(GameConst::FILENAME_RAW_DATA);
    std::string problem;
    auto container = ReadRawData(packaged, problem, false);
    if (!problem.empty())
        engine::Log::Error(
            fmt::format("[Error] [RawData] the packaged copy {} is damaged ({})", packaged, problem));
    OnLoadComplete(std::move(container));
}

void RawDataManager::OnLoadComplete(std::unique_ptr<RawDataContainer> container) {
    if (container) {
        engine::Log::Info("기존 데이터 사용");
    } else {
        engine::Log::Info("데이터 없어서 초기화  ");
        container = std::make_unique<RawDataContainer>();
    }
    rawDataContainer = std::move(container);
    engine::Log::Info("RawData Ready!!");
    SetReady(ReadyFlag::RawData);
}
