#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "framework/VornalisSingleton.h"

// Local notifications of the game: schedule by id after a number of seconds, cancel, and whether the app
// was opened from one of them.
class LocalPushManager : public Vornalis::Singleton<LocalPushManager> {
  public:
    static constexpr int SAMPLE1 = 1;
    static constexpr int SAMPLE2 = 2;
    static constexpr int NEWUSER2HOURS = 3;
    static constexpr int NEWUSER4HOURS = 4;
    static constexpr int NEWUSER24HOURS = 5;
    static constexpr int DRAGONAWAKE = 6;
    static constexpr std::array<int, 6> idList = {SAMPLE1,       SAMPLE2,        NEWUSER2HOURS,
                                                  NEWUSER4HOURS, NEWUSER24HOURS, DRAGONAWAKE};

    // With a white small icon, the default icon and sound. A negative delay is shown at once.
    void SendLocalPushNotification(std::string_view strTitle_, std::string_view strLabel_, int nNotiID_,
                                   int nSecondTime_, engine::Color nColor_ = engine::Color::white);
    void CancelLocalPushNotification(int nNotiID_);
    // Cancels each id of idList, in order.
    void CancelAllLocalPushNotification();
    void ClearIconBadgeNumber() {}
    void SetTestLocalPush();
    bool hasLaunchedFromPush() const;

  private:
    friend class Vornalis::Singleton<LocalPushManager>;
    LocalPushManager() = default;
};
