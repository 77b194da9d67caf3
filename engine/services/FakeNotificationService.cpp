/*
 * Mimics a notification scheduler on in-memory lists: one holds what is pending, the others log
 * requests and cancellations. Without a clock, time stands at tick 0, so due times equal the
 * delays.
 */
#include "engine/services/FakeNotificationService.h"

#include <algorithm>
#include <utility>

namespace engine {

FakeNotificationService::FakeNotificationService(LocalTicks::Source now)
    : now_(now ? std::move(now) : LocalTicks::Source([] { return int64_t(0); })) {}

void FakeNotificationService::Schedule(const LocalNotification& n) {
    requests_.push_back(n);
    // A delay of 3 is due 30,000,000 ticks from now; a delay of -5 is due now.
    ScheduledNotification entry{n.id, now_() + int64_t(std::max(0, n.delaySeconds)) * LocalTicks::kPerSecond,
                                n.title, n.text};
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](auto& e) { return e.id == n.id; });
    if (it != scheduled_.end())
        *it = std::move(entry);
    else
        scheduled_.push_back(std::move(entry));
}

void FakeNotificationService::Cancel(int id) {
    // Logged even when nothing is scheduled under this id.
    cancelled_.push_back(id);
    std::erase_if(scheduled_, [id](auto& e) { return e.id == id; });
}

void FakeNotificationService::CancelAll() {
    for (auto& e : scheduled_)
        cancelled_.push_back(e.id);
    scheduled_.clear();
}

}  // namespace engine
