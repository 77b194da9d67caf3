#pragma once

#include <memory>

namespace engine {

class Cipher;
class WebClient;
class NotificationService;
class ToastService;
class DialogService;
class SocialSdk;
class CloudDatabase;
class RecordStore;
class DeviceInfo;

// Where game code finds the platform services. Each getter makes the desktop implementation on first use;
// a setter installs another (a test double, the headless dialogs) and a null one brings the desktop one
// back. Swap services on the main thread while nothing is in flight.
class Services {
  public:
    static engine::Cipher& Cipher();
    static engine::WebClient& Web();
    static engine::NotificationService& Notifications();
    static engine::ToastService& Toast();
    static engine::DialogService& Dialogs();
    static engine::SocialSdk& Social();
    static engine::CloudDatabase& Cloud();
    static engine::RecordStore& Records();
    static engine::DeviceInfo& Device();

    static void SetCipher(std::unique_ptr<engine::Cipher> service);
    static void SetWeb(std::unique_ptr<engine::WebClient> service);
    static void SetNotifications(std::unique_ptr<engine::NotificationService> service);
    static void SetToast(std::unique_ptr<engine::ToastService> service);
    static void SetDialogs(std::unique_ptr<engine::DialogService> service);
    static void SetSocial(std::unique_ptr<engine::SocialSdk> service);
    static void SetCloud(std::unique_ptr<engine::CloudDatabase> service);
    static void SetRecords(std::unique_ptr<engine::RecordStore> service);
    static void SetDevice(std::unique_ptr<engine::DeviceInfo> service);

    // Drops every installed service; the next getters make desktop ones again.
    static void ResetAll();
};

}  // namespace engine
