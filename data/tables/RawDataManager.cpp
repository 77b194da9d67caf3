/*
 * Loads the design document on a worker thread and publishes it on the calling one. Initialize
 * chooses a path and starts the worker; TakeRead, reached through IsReady, RawData or another
 * Initialize, waits for the result and passes it to OnLoadComplete, which replaces the document
 * and sets the ready flag. If the cached copy has a problem, the packaged one is read instead, on
 * the calling thread. Failing that, an empty document is published, so ready does not mean that
 * rows exist.
 */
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
    // Three bad values are reported as the first problem "and 2 more".
    if (!report.parsed)
        problem = report.firstProblem.empty() ? "it is not a document" : report.firstProblem;
    else if (report.knownFields == 0)
        problem = "it holds none of its lists";
    else if (report.badValues > 0)
        problem = report.badValues == 1
                      ? report.firstProblem
                      : fmt::format("{} and {} more", report.firstProblem, report.badValues - 1);
    // A lenient read can return a container together with a problem, so a problem text alone does
    // not mean failure.
    if (problem.empty() || (!strict && report.parsed)) return container;
    return nullptr;
}

}  // namespace

// Constructor and destructor stand here because the unique_ptr members need the complete
// RawDataContainer to delete it.
RawDataManager::RawDataManager() = default;
RawDataManager::~RawDataManager() = default;

const RawDataContainer* RawDataManager::RawData() {
    RawDataManager* manager = Instance();
    if (manager) manager->TakeRead();
    return manager ? manager->rawDataContainer.get() : nullptr;
}

bool RawDataManager::IsReady() {
    TakeRead();
    return readyFlag == static_cast<int>(ReadyFlag::Ready);
}

void RawDataManager::Initialize() {
    // Takes in an earlier read first, because TakeRead relies on the readingPath and readingCached
    // that are overwritten below.
    TakeRead();
    const std::string cached = SaveFileStore::MainPath(GameConst::FILENAME_RAW_DATA);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as a cached copy.
    readingCached = std::filesystem::exists(std::filesystem::symlink_status(cached, ec));
    readingPath = readingCached ? cached : SaveFileStore::PackagedPath(GameConst::FILENAME_RAW_DATA);
    engine::Log::Info(readingCached ? "[RawData] Cached" : "[RawData] Embeded");
    // The packaged copy is used as far as it reads; the cached one only whole.
    reading = std::async(std::launch::async, [path = readingPath, strict = readingCached] {
        // The worker uses only its captured copies and touches no member.
        Read read;
        read.container = ReadRawData(path, read.problem, strict);
        return read;
    });
}

void RawDataManager::TakeRead() {
    if (!reading.valid()) return;
    // get() blocks until the worker ends and leaves the future invalid, so later calls return at
    // once.
    Read read = reading.get();
    if (readingCached) {
        if (read.container) {
            OnLoadComplete(std::move(read.container));
            return;
        }
        std::string aside = SaveFileStore::SetAsideQuietly(readingPath);
        engine::Log::Error(fmt::format(
            "[Error] [RawData] the cached copy {} is damaged ({}); {}; reading the "
            "packaged copy",
            readingPath, read.problem, aside.empty() ? "it could not be set aside" : "kept as " + aside));
        engine::Log::Info("[RawData] Embeded");
        readingPath = SaveFileStore::PackagedPath(GameConst::FILENAME_RAW_DATA);
        // Clears the cached copy's problem, which a successful read would leave in place and which
        // would then be logged against the packaged copy.
        read = Read{};
        read.container = ReadRawData(readingPath, read.problem, false);
    }
    if (!read.problem.empty())
        engine::Log::Error(
            fmt::format("[Error] [RawData] the packaged copy {} is damaged ({})", readingPath, read.problem));
    OnLoadComplete(std::move(read.container));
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
