/*
 * Separates the pending state, which scheduling and cancelling both change, from two logs that
 * only grow, so a test can check what was asked as well as what remains.
 */
#pragma once

#include "engine/services/LocalTicks.h"
#include "engine/services/NotificationService.h"

namespace engine {

// Test notifications: kept in memory, with every request remembered as it was given.
class FakeNotificationService : public NotificationService {
  public:
    explicit FakeNotificationService(LocalTicks::Source now = {});

    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() override { return scheduled_; }

    const std::vector<LocalNotification>& Requests() const { return requests_; }
    const std::vector<int>& Cancelled() const { return cancelled_; }

  private:
    LocalTicks::Source now_;
    // Holds at most one entry per id; scheduling an id again replaces its entry.
    std::vector<ScheduledNotification> scheduled_;
    std::vector<LocalNotification> requests_;
    // CancelAll adds the id of each entry it drops.
    std::vector<int> cancelled_;
};

}  // namespace engine
