#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NotificationColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// What the game asks for: shown after delaySeconds whole seconds.
struct LocalNotification {
    int id = 0;
    int delaySeconds = 0;
    std::string title;
    std::string text;
    NotificationColor smallIconColor;
    bool defaultSmallIcon = true;
    bool sound = true;
};

// What is kept: the due moment in local ticks (100 ns since 0001-01-01).
struct ScheduledNotification {
    int id = 0;
    int64_t dueTicks = 0;
    std::string title;
    std::string text;
};

// Local notifications. Scheduling an id that is already scheduled replaces it.
class NotificationService {
  public:
    virtual ~NotificationService() = default;

    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // In scheduling order.
    virtual std::vector<ScheduledNotification> Scheduled() = 0;

    // The app calls this when it was started from a notification (--from-notification ID).
    void SetLaunchedFromNotification(int id) {
        launched_ = true;
        launchedId_ = id;
    }
    bool HasLaunchedFromNotification() const { return launched_; }
    bool TryGetLaunchedNotificationId(int& out) const {
        if (!launched_) return false;
        out = launchedId_;
        return true;
    }

  private:
    bool launched_ = false;
    int launchedId_ = 0;
};

}  // namespace engine
