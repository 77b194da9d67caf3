/*
 * Replaces whole files in the persistent folder while keeping the previous copy, and moves or
 * copies damaged files out of the way. Write first renames a main copy known to be whole to the
 * backup, then writes the new text. That knowledge sits in a map by main path, filled by
 * NoteMainCopy and by Write itself; a path without an entry is judged by reading and parsing the
 * file. The map and the set of failing paths last for the whole run, until ForgetMainCopies clears
 * them.
 */
#include "data/saves/SaveFileStore.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "data/GameConst.h"
#include "engine/app/RunStatus.h"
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

// Main paths whose last write failed.
std::set<std::string, std::less<>>& FailingFiles() {
    static std::set<std::string, std::less<>> failing;
    return failing;
}

// A main copy nobody has vouched for: whole JSON object text within the limits.
bool LooksWhole(const std::string& main) {
    std::string current;
    if (!engine::AtomicFile::Exists(main) ||
        !engine::AtomicFile::Read(main, current, SaveFileStore::MAX_FILE_BYTES))
        return false;
    // Depth is checked on the raw text, before a tree is built from it.
    if (!engine::JsonDepthWithin(current)) return false;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    nlohmann::json parsed = nlohmann::json::parse(current, nullptr, false);
    // An empty object counts as not whole, so a bare {} never pushes out a backup that holds real
    // data.
    return !parsed.is_discarded() && parsed.is_object() && !parsed.empty();
}

}  // namespace

void SaveFileStore::NoteMainCopy(std::string_view fileName, bool clean) {
    KnownMainCopies().insert_or_assign(MainPath(fileName), clean);
}

void SaveFileStore::ForgetMainCopies() {
    // The next Write of each file inspects its main copy on disk again, and a file that still
    // fails is logged once more.
    KnownMainCopies().clear();
    FailingFiles().clear();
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
    // The name is joined straight into a path, so it is refused before anything on disk is
    // touched.
    if (!engine::Paths::IsPlainFileName(fileName)) {
        engine::Log::Error(
            fmt::format("[Error] SaveFileStore: \"{}\" is not a plain file name; not written", fileName));
        return false;
    }
    const std::string main = MainPath(fileName);
    auto& known = KnownMainCopies();
    auto it = known.find(main);
    bool whole = false;
    // A noted copy must also still exist, since the rename below needs a file to move.
    if (it != known.end())
        whole = it->second && engine::AtomicFile::Exists(main);
    else
        whole = LooksWhole(main);
    bool movedToBackup = false;
    std::error_code backupError;
    if (whole) {
        // The rename replaces any older backup and leaves no main copy until the write below
        // succeeds. When it fails, the main copy stays in place and the write goes ahead over it.
        std::filesystem::rename(main, BackupPath(fileName), backupError);
        movedToBackup = !backupError;
    }
    std::string error;
    if (!engine::AtomicFile::Write(main, text, error)) {
        // Where the last copy is now: the main copy stays when it could not become the backup.
        const std::string backup = BackupPath(fileName);
        std::string holder = "nothing was saved";
        if (movedToBackup)
            holder = fmt::format("the backup {} holds the last copy", backup);
        else if (engine::AtomicFile::Exists(main))
            holder = "the main copy still holds the last copy";
        else if (engine::AtomicFile::Exists(backup))
            holder = fmt::format("the backup {} holds the last copy", backup);
        // Once per file while its writes keep failing.
        if (FailingFiles().insert(main).second)
            engine::Log::Error(
                fmt::format("[Error] SaveFileStore: {} was not written ({}); {}", main, error, holder));
        // The main copy is still whole only if it was whole and did not move. After a move this
        // stores false, so the next Write skips the rename and the backup keeps the last good copy
        // until a write succeeds.
        known.insert_or_assign(main, !movedToBackup && whole);
        engine::RunStatus::ProgressNotSaved();
        return false;
    }
    if (FailingFiles().erase(main) > 0)
        engine::Log::Info(fmt::format("SaveFileStore: {} written again", main));
    // The new text is already on disk here, so a failed backup is only a warning and the call
    // still returns true.
    if (backupError)
        engine::Log::Warning(
            fmt::format("SaveFileStore: could not keep the backup of {}: {}", main, backupError.message()));
    known.insert_or_assign(main, true);
    return true;
}

namespace {

std::string FreeAsidePath(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string target = fmt::format("{}.corrupt-{}", path, n);
        std::error_code ec;
        // The status is that of the name itself, so even a link that points nowhere counts as
        // taken. With .corrupt-1 and .corrupt-2 present the result ends in .corrupt-3; after 999
        // taken names it is empty.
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

bool SaveFileStore::SetAsideFolder(const std::string& path, std::string& aside) {
    std::error_code ec;
    // A link to a folder is not followed, so it gives false and stays where it is.
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::directory)
        return false;
    aside = SetAsideQuietly(path);
    return true;
}

std::string SaveFileStore::CopyAside(const std::string& path) {
    std::string target = FreeAsidePath(path);
    std::string bytes;
    // The copy goes through memory under the size limit; a failure at any of the three steps gives
    // an empty path.
    if (target.empty() || !engine::AtomicFile::Read(path, bytes, MAX_FILE_BYTES) ||
        !engine::AtomicFile::Write(target, bytes))
        return "";
    return target;
}

std::string SaveFileStore::SetAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string target = fmt::format("{}.corrupt-{}", path, n);
        std::error_code ec;
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(path, target, ec);
        // A failed rename ends the search instead of trying the next number, and falls through to
        // the error line.
        if (ec) break;
        engine::Log::Warning(fmt::format("SaveFileStore: damaged {} kept aside as {}", path, target));
        return target;
    }
    engine::Log::Error(fmt::format("[Error] SaveFileStore: damaged {} could not be set aside", path));
    return "";
}
