#include "data/SaveFileStore.h"

#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace {

constexpr std::string_view kBackupSuffix = ".bak";

}  // namespace

std::string SaveFileStore::MainPath(std::string_view fileName) {
    return engine::Paths::Join(engine::Paths::PersistentFolder(), fileName);
}

std::string SaveFileStore::BackupPath(std::string_view fileName) {
    return MainPath(fileName) + std::string(kBackupSuffix);
}

std::string SaveFileStore::PackagedPath(std::string_view fileName) {
    return engine::Paths::Join(engine::Paths::PackagedFolder(),
                               std::string(GameConst::PATH_INITIAL_DATA) + std::string(fileName));
}

bool SaveFileStore::Write(std::string_view fileName, std::string_view text) {
    if (!engine::Paths::IsPlainFileName(fileName)) {
        engine::Log::Error(
            fmt::format("[Error] SaveFileStore: \"{}\" is not a plain file name; not written", fileName));
        return false;
    }
    const std::string main = MainPath(fileName);
    // Only a main copy that is whole JSON may replace the backup.
    std::string current;
    if (engine::AtomicFile::Exists(main) && engine::AtomicFile::Read(main, current) &&
        nlohmann::json::accept(current)) {
        std::error_code ec;
        std::filesystem::rename(main, BackupPath(fileName), ec);
        if (ec)
            engine::Log::Warning(
                fmt::format("SaveFileStore: could not keep the backup of {}: {}", main, ec.message()));
    }
    if (!engine::AtomicFile::Write(main, text)) {
        engine::Log::Error(
            fmt::format("[Error] SaveFileStore: {} was not written; the backup holds the last copy", main));
        return false;
    }
    return true;
}

std::string SaveFileStore::SetAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string target = fmt::format("{}.corrupt-{}", path, n);
        std::error_code ec;
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(path, target, ec);
        if (ec) break;
        engine::Log::Warning(fmt::format("SaveFileStore: damaged {} kept aside as {}", path, target));
        return target;
    }
    engine::Log::Error(fmt::format("[Error] SaveFileStore: damaged {} could not be set aside", path));
    return "";
}
