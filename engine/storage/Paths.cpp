/*
 * Works out where the game reads and writes, and checks names before they are joined to a folder.
 * A folder set by the caller wins over the default, which is worked out again on each request, so
 * a changed environment shows at once. The set folders are shared state behind one mutex, held
 * just while they are copied or replaced. The name checks look at text alone, whereas EnsureFolder
 * and CheckWritable touch the disk.
 */
#include "engine/storage/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folders {
    std::mutex mutex;
    std::string persistent;  // empty: the default
    std::string packaged;
};

// A function-local static is built on the first call, so it is ready even for code that runs
// during static initialization.
Folders& State() {
    static Folders folders;
    return folders;
}

// "." and ".." are resolved in the text alone, so the folder need not exist: with /home/a as the
// working directory, "x/../saves" gives /home/a/saves. If the working directory cannot be read,
// the input comes back as given.
std::string Absolute(std::string_view folder) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(folder), ec);
    if (ec) return std::string(folder);
    return p.lexically_normal().string();
}

// An unset or empty HOME falls back to the user's password entry. An empty result means neither
// gave a folder, and the caller then uses one under the working directory.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

std::string Paths::DefaultPersistentFolder() {
    // XDG asks that a relative $XDG_DATA_HOME be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return Join(xdg, "tessaline");
    std::string home = HomeFolder();
    if (!home.empty()) return Join(home, ".local/share/tessaline");
    return Absolute(".tessaline");
}

std::string Paths::DefaultPackagedFolder() {
    std::string exeFolder = ExecutableFolder();
    if (!exeFolder.empty()) {
        // A build keeps its packed assets beside the program; an install keeps them one level up.
        for (fs::path beside : {fs::path(exeFolder) / "assets", fs::path(exeFolder).parent_path() / "assets"})
            if (IsFolder(beside)) return beside.lexically_normal().string();
    }
    // Reached when the executable's path is unknown or neither candidate is a folder. This last
    // choice is not checked for existence.
    return Join(TESSALINE_SOURCE_DIR, "assets");
}

std::string Paths::PersistentFolder() {
    std::string folder;
    {
        Folders& s = State();
        std::lock_guard lock(s.mutex);
        // Copied so that the lock is released before the disk work below.
        folder = s.persistent;
    }
    if (folder.empty()) folder = DefaultPersistentFolder();
    EnsureFolder(folder);
    return folder;
}

void Paths::SetPersistentFolder(std::string_view folder) {
    Folders& s = State();
    std::lock_guard lock(s.mutex);
    // Made absolute now, so a later change of working directory does not move the folder.
    s.persistent = folder.empty() ? std::string() : Absolute(folder);
}

std::string Paths::PackagedFolder() {
    {
        Folders& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.packaged.empty()) return s.packaged;
    }
    return DefaultPackagedFolder();
}

void Paths::SetPackagedFolder(std::string_view folder) {
    Folders& s = State();
    std::lock_guard lock(s.mutex);
    s.packaged = folder.empty() ? std::string() : Absolute(folder);
}

std::string Paths::Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    // Stopping at one character keeps the root: "/" and "b" give "/b", while "/a//" and "/b" give
    // "/a/b".
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

bool Paths::IsInsideName(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    // C file calls end a path at the first NUL, so the name opened would differ from the name
    // checked.
    if (relative.find('\0') != std::string_view::npos) return false;
    if (relative.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= gives a trailing slash its empty last part: for "a/" start reaches 2, the size, and
    // the empty part is refused. With "a/b" start goes 0, 2, 4 and the loop ends.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Paths::IsPlainFileName(std::string_view name) {
    return IsInsideName(name) && name.find('/') == std::string_view::npos;
}

bool Paths::TryJoinInside(std::string_view folder, std::string_view relative, std::string& out) {
    // On refusal out keeps its old value, so callers must test the result before using it.
    if (!IsInsideName(relative)) {
        Log::Error("[Storage] refused a name that leaves its folder: \"" + std::string(relative) + "\"");
        return false;
    }
    out = Join(folder, relative);
    return true;
}

bool Paths::EnsureFolder(std::string_view folder) {
    fs::path p(folder);
    if (IsFolder(p)) return true;
    std::error_code ec;
    fs::create_directories(p, ec);
    // The folder's presence decides, not the result of the creation, so a folder made by another
    // process in the meantime counts as success.
    if (IsFolder(p)) return true;
    Log::Error("[Storage] cannot create the folder \"" + std::string(folder) +
               "\": " + (ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

bool Paths::CheckWritable(std::string_view folder, std::string& error) {
    fs::path p(folder);
    std::error_code ec;
    if (!IsFolder(p)) {
        fs::create_directories(p, ec);
        if (!IsFolder(p)) {
            error = ec ? ec.message() : std::string("a file is in the way");
            return false;
        }
    }
    // The process id keeps two running copies of the game from using the same probe.
    const std::string probe = Join(folder, ".write-check-" + std::to_string(::getpid()));
    // A new file only: whatever stands under the probe's name (a link too) is never written through.
    ::unlink(probe.c_str());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const char byte = '\n';
    // fsync brings out errors that a buffered write can hide, such as a full disk. errno is saved
    // next, because close and unlink may change it.
    bool ok = ::write(fd, &byte, 1) == 1 && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    // A failing close counts too, but it does not replace the reason of an earlier failure.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    ::unlink(probe.c_str());
    if (!ok) error = std::strerror(err);
    return ok;
}

}  // namespace engine
