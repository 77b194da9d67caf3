/*
 * Deliver turns an event into one JSON line, rolls the file over if the line would not fit, then
 * appends it. The path is worked out once per event, so both steps act on the same file.
 */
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
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace engine {

FileSocialSdk::FileSocialSdk(std::string filePath) : filePath_(std::move(filePath)) {}

std::string FileSocialSdk::FilePath() const {
    return filePath_.empty() ? Paths::Join(Paths::PersistentFolder(), "analytics/events.jsonl") : filePath_;
}

std::string FileSocialSdk::ToJsonLine(const AppEvent& event) {
    nlohmann::ordered_json line;
    line["name"] = event.name;
    // Widening the float 0.1 directly would write 0.10000000149011612; going through its text
    // "0.1" keeps 0.1. JSON has no NaN or infinity, so those become null.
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
    // Indent -1 keeps the event on one line, and the replace handler swaps invalid UTF-8 for
    // U+FFFD where the default would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool FileSocialSdk::RollOver(const std::string& path, size_t adding, std::string& error) const {
    struct stat st {};
    // lstat does not follow links, so a symbolic link is not a regular file here and is not
    // renamed.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;  // Append refuses what is not a file
    // At 8,388,600 bytes an 8-byte line still fits, and a 9-byte line rolls over. An empty file is
    // not moved, so a line above the limit is still written.
    if (st.st_size == 0 || st.st_size + static_cast<int64_t>(adding) <= MaxFileBytes) return true;
    if (::rename(path.c_str(), (path + ".1").c_str()) != 0) {
        error = std::string("cannot roll over: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool FileSocialSdk::Deliver(const AppEvent& event) {
    std::string path = FilePath();
    std::string error;
    const std::string line = ToJsonLine(event) + "\n";
    // A failed rollover skips the append, so the file does not grow past its limit.
    if (!RollOver(path, line.size(), error) || !AtomicFile::Append(path, line, error)) {
        // One line when the file stops taking events, not one an event.
        if (!failing_)
            Log::Error("Social SDK: could not write event " + event.name + " to " + path + " (" + error +
                       "); later events are not written while this lasts");
        failing_ = true;
        return false;
    }
    // Cleared so that the next failure is logged again.
    failing_ = false;
    return true;
}

}  // namespace engine
