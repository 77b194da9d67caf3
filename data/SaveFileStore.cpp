/*
 * Replaces whole files in the persistent folder while keeping one earlier good copy. Write decides
 * whether the current main copy is worth keeping, renames it to the backup if so, and then writes
 * the new text. The decision rests on a table in memory, keyed by full main path, which Write
 * updates itself and which NoteMainCopy and ForgetMainCopies let others correct. The functions
 * that put damaged files aside do not touch that table.
 */
#include "data/SaveFileStore.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Paths.h"

namespace {

constexpr std::string_view kBackupSuffix = ".bak";

// By main path: whether the main copy on disk is known to be whole.
std::map<std::string, bool, std::less<>>& KnownMainCopies() {
    static std::map<std::string, bool, std::less<>> known;
    return known;
}

// A main copy nobody has vouched for: whole JSON object text within the limits.
bool LooksWhole(const std::string& main) {
    std::string current;
    if (!engine::AtomicFile::Exists(main) ||
        !engine::AtomicFile::Read(main, current, SaveFileStore::MAX_FILE_BYTES))
        return false;
    // Tested before parsing, so that text nested too deeply never reaches the parser.
    if (!engine::JsonDepthWithin(current)) return false;
    // With exceptions off, a syntax error comes back as a discarded value. The texts [] and {}
    // fail as well, since a non-empty object is wanted.
    nlohmann::json parsed = nlohmann::json::parse(current, nullptr, false);
    return !parsed.is_discarded() && parsed.is_object() && !parsed.empty();
}

}  // namespace

// After a note of false, the next Write replaces the main copy without making it the backup, so an
// older good backup survives. After true, Write skips the reading and parsing in LooksWhole.
void SaveFileStore::NoteMainCopy(std::string_view fileName, bool clean) {
    KnownMainCopies().insert_or_assign(MainPath(fileName), clean);
}

void SaveFileStore::ForgetMainCopies() {
    KnownMainCopies().clear();
}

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
    auto& known = KnownMainCopies();
    auto it = known.find(main);
    bool whole = false;
    // A remembered answer still needs the file to exist, since it may have been removed after the
    // last write.
    if (it != known.end())
        whole = it->second && engine::AtomicFile::Exists(main);
    else
        whole = LooksWhole(main);
    if (whole) {
        std::error_code ec;
        // The rename replaces an older backup and leaves no main copy until the write below
        // succeeds. If the rename fails, the write goes ahead all the same.
        std::filesystem::rename(main, BackupPath(fileName), ec);
        if (ec)
            engine::Log::Warning(
                fmt::format("SaveFileStore: could not keep the backup of {}: {}", main, ec.message()));
    }
    if (!engine::AtomicFile::Write(main, text)) {
        // The main copy may have just become the backup; it then holds the last copy.
        const bool backup = engine::AtomicFile::Exists(BackupPath(fileName));
        engine::Log::Error(fmt::format("[Error] SaveFileStore: {} was not written; {}", main,
                                       backup ? "the backup holds the last copy" : "nothing was saved"));
        // Makes the next Write leave the backup alone. Example: A is renamed to the backup and
        // writing B fails; the next Write, of C, skips the rename, so A is still the backup.
        known.insert_or_assign(main, false);
        return false;
    }
    known.insert_or_assign(main, true);
    return true;
}

namespace {

std::string FreeAsidePath(const std::string& path) {
    // symlink_status does not follow links, so a link whose target is gone counts as taken, and so
    // does a path whose status cannot be read.
    for (int n = 1; n < 1000; ++n) {
        std::string target = fmt::format("{}.corrupt-{}", path, n);
        std::error_code ec;
        if (std::filesystem::symlink_status(target, ec).type() == std::filesystem::file_type::not_found)
            return target;
    }
    return "";
}

}  // namespace

std::string SaveFileStore::SetAsideQuietly(const std::string& path) {
    std::string target = FreeAsidePath(path);
    if (target.empty()) return "";
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    return ec ? "" : target;
}

// The original stays where it is, and its bytes are copied unparsed, so the damage is kept as
// found.
std::string SaveFileStore::CopyAside(const std::string& path) {
    std::string target = FreeAsidePath(path);
    std::string bytes;
    if (target.empty() || !engine::AtomicFile::Read(path, bytes, MAX_FILE_BYTES) ||
        !engine::AtomicFile::Write(target, bytes))
        return "";
    return target;
}

// With x.corrupt-1 and x.corrupt-2 present, x becomes x.corrupt-3. A failed rename ends the search
// at once instead of trying the next number.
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
