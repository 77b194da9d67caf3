/*
 * Keeps scheduled notifications in a JSON file and holds no list in memory: each change loads the
 * file, edits the list and stores it whole. Load leaves out entries that do not check out, so the
 * next Store also drops them from the file.
 */
#include "engine/services/FileNotificationService.h"
#include "engine/storage/JsonGuard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace engine {

FileNotificationService::FileNotificationService(std::string filePath, LocalTicks::Source now)
    : filePath_(std::move(filePath)), now_(now ? std::move(now) : LocalTicks::Source(&Clock::NowTicks)) {}

std::string FileNotificationService::FilePath() const {
    return filePath_.empty() ? Paths::Join(Paths::PersistentFolder(), kFileName) : filePath_;
}

void FileNotificationService::Schedule(const LocalNotification& n) {
    int delay = n.delaySeconds;
    if (delay < 0) {
        Log::Warning("Notification " + std::to_string(n.id) + ": negative delay, shown at once");
        delay = 0;
    }
    int64_t due = now_() + int64_t(delay) * LocalTicks::kPerSecond;
    ScheduledNotification entry{n.id, due, n.title, n.text};
    auto list = Load();
    // An id already in the list is replaced in its place, which keeps ids unique and the order
    // stable.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& e) { return e.id == n.id; });
    if (it != list.end())
        *it = std::move(entry);
    else
        list.push_back(std::move(entry));
    Store(list);
    Log::Info("Notification " + std::to_string(n.id) + " scheduled for " + LocalTicks::Format(due));
}

void FileNotificationService::Cancel(int id) {
    auto list = Load();
    auto removed = std::erase_if(list, [id](auto& e) { return e.id == id; });
    // An unknown id causes no write, so the file stays as it was.
    if (removed) Store(list);
}

void FileNotificationService::CancelAll() {
    auto list = Load();
    // A file whose entries were all skipped also loads as empty, and is then left untouched.
    if (!list.empty()) Store({});
}

std::vector<ScheduledNotification> FileNotificationService::Scheduled() {
    return Load();
}

std::vector<ScheduledNotification> FileNotificationService::Load() const {
    std::vector<ScheduledNotification> list;
    std::string path = FilePath();
    // Having no file yet is the normal first state, so nothing is logged.
    if (!AtomicFile::Exists(path)) return list;
    std::string text;
    if (!AtomicFile::Read(path, text, 16u << 20)) return list;
    // Text that fails the depth check becomes a null value and malformed text a discarded one;
    // neither is an array, so the next test catches both.
    auto json = JsonDepthWithin(text) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    if (!json.is_array()) {
        Log::Error("Notifications: " + path + " is damaged; starting with none");
        return list;
    }
    int damaged = 0;
    // A missing key is accepted and leaves the text empty; only a value of another type makes the
    // entry damaged.
    auto readText = [](const nlohmann::json& item, const char* key, std::string& out) {
        auto it = item.find(key);
        if (it == item.end()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    for (auto& item : json) {
        ScheduledNotification e;
        // The order matters: on a non-const value, item["id"] throws if the item is not an object
        // or array and inserts a null if the key is missing, so type and presence are tested
        // first.
        bool ok = item.is_object() && item.contains("id") && item["id"].is_number_integer() &&
                  item.contains("dueTicks") && item["dueTicks"].is_number_integer() &&
                  readText(item, "title", e.title) && readText(item, "text", e.text);
        if (ok) {
            // Read as 64 bits so that 4294967297 is rejected rather than cut down to id 1. The
            // parser keeps non-negative integers as unsigned, and 18446744073709551615 would read
            // as -1 and pass the range test, so unsigned values are also compared in their own
            // type.
            const auto id = item["id"].get<int64_t>();
            ok = id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max() &&
                 !(item["id"].is_number_unsigned() && item["id"].get<uint64_t>() > uint64_t(INT32_MAX)) &&
                 !(item["dueTicks"].is_number_unsigned() &&
                   item["dueTicks"].get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()));
            e.id = static_cast<int>(id);
        }
        if (!ok) {
            ++damaged;
            continue;
        }
        e.dueTicks = item["dueTicks"].get<int64_t>();
        list.push_back(std::move(e));
    }
    if (damaged)
        Log::Warning("Notifications: skipping " + std::to_string(damaged) + " damaged entries in " + path);
    return list;
}

void FileNotificationService::Store(const std::vector<ScheduledNotification>& list) const {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (auto& e : list) {
        nlohmann::ordered_json item;
        item["id"] = e.id;
        // For human readers; Load takes the time from "dueTicks" alone, so editing this text
        // changes nothing.
        item["due"] = LocalTicks::Format(e.dueTicks);
        item["dueTicks"] = e.dueTicks;
        item["title"] = e.title;
        item["text"] = e.text;
        json.push_back(std::move(item));
    }
    AtomicFile::Write(FilePath(), json.dump(2) + "\n");
}

}  // namespace engine
