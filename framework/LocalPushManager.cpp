/*
 * Builds local notifications from plain values and passes them to the engine's notification
 * service. The id given when sending is the handle for cancelling later; nothing sent is
 * remembered here.
 */
#include "framework/LocalPushManager.h"

#include <algorithm>

#include "engine/services/NotificationService.h"
#include "engine/services/Services.h"

void LocalPushManager::SendLocalPushNotification(std::string_view strTitle_, std::string_view strLabel_,
                                                 int nNotiID_, int nSecondTime_, engine::Color nColor_) {
    engine::LocalNotification notification;
    notification.id = nNotiID_;
    // A negative delay becomes 0, so -5 is scheduled like 0.
    notification.delaySeconds = std::max(0, nSecondTime_);
    notification.title = std::string(strTitle_);
    notification.text = std::string(strLabel_);
    notification.smallIconColor = {nColor_.r, nColor_.g, nColor_.b, nColor_.a};
    notification.defaultSmallIcon = true;
    notification.sound = true;
    engine::Services::Notifications().Schedule(notification);
}

void LocalPushManager::CancelLocalPushNotification(int nNotiID_) {
    engine::Services::Notifications().Cancel(nNotiID_);
}

void LocalPushManager::CancelAllLocalPushNotification() {
    // Covers just the ids in idList; a notification sent under another id has to be cancelled by
    // that id.
    for (int id : idList)
        CancelLocalPushNotification(id);
}

void LocalPushManager::SetTestLocalPush() {
    // Uses a listed sample id and a delay of ten seconds.
    SendLocalPushNotification("title", "content", SAMPLE1, 10);
}

bool LocalPushManager::hasLaunchedFromPush() const {
    return engine::Services::Notifications().HasLaunchedFromNotification();
}
