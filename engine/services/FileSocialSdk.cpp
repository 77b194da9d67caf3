#include "engine/services/FileSocialSdk.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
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

void FileSocialSdk::Deliver(const AppEvent& event) {
    std::string path = FilePath();
    std::string error;
    const bool written = AtomicFile::Append(path, ToJsonLine(event) + "\n", error);
    // One line when the file stops taking events, not one an event.
    if (!written && !failing_)
        Log::Error("Social SDK: could not write event " + event.name + " to " + path + " (" + error +
                   "); later events are not written while this lasts");
    failing_ = !written;
}

}  // namespace engine
