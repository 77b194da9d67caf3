#include "engine/services/FileSocialSdk.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace engine {

FileSocialSdk::FileSocialSdk(std::string filePath) : filePath_(std::move(filePath)) {}

std::string FileSocialSdk::FilePath() const {
    return filePath_.empty() ? Paths::Join(Paths::PersistentFolder(), "analytics/events.jsonl") : filePath_;
}

std::string FileSocialSdk::ToJsonLine(const AppEvent& event) {
    nlohmann::ordered_json line;
    line["name"] = event.name;
    if (event.value && std::isfinite(*event.value))
        line["value"] = std::stod(fmt::format("{}", *event.value));  // the float's shortest digits
    else
        line["value"] = nullptr;
    line["params"] = nlohmann::ordered_json::object();
    for (auto& [key, value] : event.params.Entries()) {
        if (auto* i = std::get_if<int32_t>(&value))
            line["params"][key] = *i;
        else
            line["params"][key] = std::get<std::string>(value);
    }
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool FileSocialSdk::Append(const std::string& path, const std::string& line, std::string& error) const {
    // Non-blocking, so a pipe or device at the path cannot stall the frame before it is refused.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    if (st.st_size > 0 && st.st_size + static_cast<int64_t>(line.size()) > MaxFileBytes) {
        ::close(fd);
        if (::rename(path.c_str(), (path + ".1").c_str()) != 0) {
            error = std::string("cannot roll over: ") + std::strerror(errno);
            return false;
        }
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
    }
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool FileSocialSdk::Deliver(const AppEvent& event) {
    std::string path = FilePath();
    Paths::EnsureFolder(std::filesystem::path(path).parent_path().string());
    std::string error;
    if (!Append(path, ToJsonLine(event) + "\n", error)) {
        if (!failing_)
            Log::Error("Social SDK: could not write event " + event.name + " to " + path + ": " + error);
        failing_ = true;
        return false;
    }
    failing_ = false;
    return true;
}

}  // namespace engine
