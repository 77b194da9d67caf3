#pragma once

#include <string>

#include "engine/services/LocalTicks.h"
#include "engine/services/NotificationService.h"

namespace engine {

// Desktop notifications: kept in `<persistent>/notifications.json` (id, due local time, title, text),
// rewritten atomically on every change. Nothing pops up; the file is the record.
class FileNotificationService : public NotificationService {
  public:
    static constexpr const char* kFileName = "notifications.json";

    // An empty path follows the current persistent folder.
    explicit FileNotificationService(std::string filePath = {}, LocalTicks::Source now = {});

    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() override;

    std::string FilePath() const;

  private:
    std::vector<ScheduledNotification> Load() const;
    void Store(const std::vector<ScheduledNotification>& list) const;

    std::string filePath_;
    LocalTicks::Source now_;
};

}  // namespace engine
