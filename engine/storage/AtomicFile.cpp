/*
 * Reads, replaces, appends to and removes files through POSIX calls, with std::filesystem for
 * folders. A replacing write goes to a uniquely named temporary beside the target, then through
 * flush, close and rename, so a reader meets the old content or the new; Append writes in place
 * and has no such guarantee. The temporary's name carries the process id, which the leftover
 * clean-up parses back to spare files that a running process may still be writing.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
    return std::strerror(err);
}

void Fail(const std::string& what, const std::string& path, int err) {
    Log::Error("[Storage] " + what + " \"" + path + "\": " + ErrnoText(err));
}

// write may take fewer bytes than asked, so the loop advances by what was taken until none are
// left. A call interrupted by a signal is retried. On false, errno still holds the cause.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string TempPathFor(const std::string& path) {
    // The counter keeps concurrent writes of this process apart, the pid those of different
    // processes: "a.json" may become "a.json.tmp-4211-0". IsTemporaryName parses this shape, so
    // change both together.
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Makes the rename itself durable; a failure here does not undo the write, so it is not reported.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    std::string error;
    if (Write(path, bytes, error)) return true;
    Log::Error("[Storage] " + error);
    return false;
}

// The data is flushed before the rename, because a rename that reached the disk first could leave
// the target's name on incomplete content after a crash. The variable failed names the first step
// that went wrong and skips the later ones, except the close, which must happen either way.
bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
    if (path.empty()) {
        error = "write refused: empty path";
        return false;
    }
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        // The folder is looked at again instead of relying on ec, since another process may have
        // created it meanwhile.
        std::error_code again;
        if (!fs::is_directory(folder, again)) {
            error = "cannot create the folder \"" + folder.string() +
                    "\": " + (ec ? ec.message() : std::string("a file is in the way"));
            return false;
        }
    }

    std::string temp = TempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create a temporary file for \"" + path + "\": " + ErrnoText(errno);
        return false;
    }
    const char* failed = nullptr;
    int err = 0;
    if (!WriteAll(fd, bytes)) {
        failed = "cannot write";
        // Saved at once, because the close and unlink below may overwrite errno.
        err = errno;
    } else if (::fsync(fd) != 0) {
        failed = "cannot flush";
        err = errno;
    }
    if (::close(fd) != 0 && !failed) {
        failed = "cannot close";
        err = errno;
    }
    if (!failed && ::rename(temp.c_str(), path.c_str()) != 0) {
        failed = "cannot replace";
        err = errno;
    }
    if (failed) {
        ::unlink(temp.c_str());
        error = std::string(failed) + " \"" + path + "\": " + ErrnoText(err);
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool AtomicFile::Append(const std::string& path, std::string_view bytes, std::string& error) {
    fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
    // No link is followed and no reader of a pipe is waited for.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? std::string("it is a link, which is not followed") : ErrnoText(errno);
        return false;
    }
    struct stat st {};
    // O_NOFOLLOW stops links but not devices or pipes. Checking the open descriptor and not the
    // path means the file cannot be swapped between check and write.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    // Kept before the close, which may change errno. Bytes written before a failure stay in the
    // file.
    const int writeErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = ErrnoText(written ? errno : writeErr);
        return false;
    }
    return true;
}

bool AtomicFile::Read(const std::string& path, std::string& out) {
    return Read(path, out, static_cast<size_t>(-1));
}

bool AtomicFile::Read(const std::string& path, std::string& out, size_t maxBytes) {
    const bool bounded = maxBytes != static_cast<size_t>(-1);
    // Non-blocking, so a pipe without a writer at the path cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Fail("cannot open", path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        Fail("cannot read", path, EISDIR);
        return false;
    }
    // If fstat failed, st is still all zero, which is no regular file: a bounded read stops here,
    // an unbounded one goes on to try reading.
    if (bounded && !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::Error("[Storage] cannot read \"" + path + "\": not a regular file");
        return false;
    }
    if (bounded && st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        Log::Error("[Storage] cannot read \"" + path + "\": larger than " + std::to_string(maxBytes) +
                   " bytes");
        return false;
    }
    std::string text;
    // The size is just a hint for the allocation. Files under /proc, for example, can report 0 yet
    // have content, so the loop reads until end of file.
    if (st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            Fail("cannot read", path, err);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > maxBytes) {
            ::close(fd);
            Log::Error("[Storage] cannot read \"" + path + "\": larger than " + std::to_string(maxBytes) +
                       " bytes");
            return false;
        }
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

bool AtomicFile::IsReplaceable(const std::string& path, std::string& why) {
    struct stat st {};
    // stat follows links, so a link is judged by its destination. A missing file or dangling link
    // makes stat fail, which counts as nothing in the way.
    if (::stat(path.c_str(), &st) != 0) return true;
    if (S_ISREG(st.st_mode)) return true;
    why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    return false;
}

bool AtomicFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

bool AtomicFile::Remove(const std::string& path) {
    std::error_code ec;
    // The link itself is examined, so a dangling one is still found, and unlink then removes the
    // link and not its destination.
    fs::file_status st = fs::symlink_status(fs::path(path), ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (st.type() == fs::file_type::directory) {
        Log::Error("[Storage] cannot remove \"" + path + "\": it is a folder");
        return false;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("cannot remove", path, errno);
        return false;
    }
    return true;
}

namespace {

// "<name>.tmp-<pid>-<n>" as TempPathFor makes it; the pid when it is one.
bool IsTemporaryName(const std::string& name, pid_t& pid) {
    // The last mark is taken, since the target's own name may contain one too. "a.json.tmp-4211-3"
    // leaves "4211-3" in rest and gives pid 4211.
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return false;
    const std::string rest = name.substr(mark + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size()) return false;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    // At most nine digits, so the number fits a 32-bit pid_t and stol cannot overflow.
    if (dash > 9) return false;
    pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    return true;
}

}  // namespace

int AtomicFile::RemoveLeftoverTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Depth 0 is the folder's own content, so entries at depth 2 are checked but not entered.
        if (it.depth() >= 2) it.disable_recursion_pending();
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
        pid_t pid = 0;
        if (!IsTemporaryName(it->path().filename().string(), pid)) continue;
        // Signal 0 sends nothing and just tests whether the process exists. ESRCH means it is
        // gone; EPERM means it runs under another user, so its file stays. This process's own
        // files are skipped because another thread may be writing one. The pid > 0 test comes
        // first because kill with 0 addresses the caller's process group.
        if (pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH))) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        Log::Info("[Storage] removed " + std::to_string(removed) +
                  " temporary files of interrupted writes in \"" + folder + "\"");
    return removed;
}

}  // namespace engine
