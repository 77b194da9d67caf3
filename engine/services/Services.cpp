/*
 * Keeps the process's platform services and makes the desktop ones on demand. Each getter and
 * setter forwards to one Slot of a single Registry, and one lock shared by the slots guards their
 * pointers. The lock is not held while a service is used, so a reference from a getter is good
 * only until that slot is set again.
 */
#include "engine/services/Services.h"

#include <mutex>

#include "engine/services/CurlWebClient.h"
#include "engine/services/DesktopDeviceInfo.h"
#include "engine/services/FileNotificationService.h"
#include "engine/services/FileRecordStore.h"
#include "engine/services/FileSocialSdk.h"
#include "engine/services/OpenSslCipher.h"
#include "engine/services/OverlayToastService.h"
#include "engine/services/RestCloudDatabase.h"
#include "engine/services/SdlDialogService.h"

namespace engine {
namespace {

// Recursive because a service's constructor runs inside Get with the lock held; if it asks for
// another service on the same thread, a plain mutex would deadlock.
std::recursive_mutex& Lock() {
    static std::recursive_mutex m;
    return m;
}

// Holds one service, with Desktop as the type to make when there is none. A null pointer means the
// next Get builds it.
template <class Interface, class Desktop>
struct Slot {
    std::unique_ptr<Interface> service;

    Interface& Get() {
        std::lock_guard lock(Lock());
        // Checked and made under the lock, so two threads asking first get the same instance.
        if (!service) service = std::make_unique<Desktop>();
        return *service;
    }
    void Set(std::unique_ptr<Interface> next) {
        // Declared outside the inner block so that the old service is destroyed after the lock is
        // released. A destructor that waits for a thread calling a getter would otherwise hang.
        std::unique_ptr<Interface> old;
        {
            std::lock_guard lock(Lock());
            old = std::move(service);
            service = std::move(next);
        }
    }
};

// Members are destroyed in reverse order, so at exit the cloud database goes before the web client
// it may use. Keep web above cloud.
struct Registry {
    Slot<engine::Cipher, OpenSslCipher> cipher;
    Slot<engine::WebClient, CurlWebClient> web;
    Slot<engine::NotificationService, FileNotificationService> notifications;
    Slot<engine::ToastService, OverlayToastService> toast;
    Slot<engine::DialogService, SdlDialogService> dialogs;
    Slot<engine::SocialSdk, FileSocialSdk> social;
    Slot<engine::CloudDatabase, RestCloudDatabase> cloud;
    Slot<engine::RecordStore, FileRecordStore> records;
    Slot<engine::DeviceInfo, DesktopDeviceInfo> device;
};

// Built on the first call, so it does not depend on the order in which other static objects are
// set up.
Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

engine::Cipher& Services::Cipher() {
    return R().cipher.Get();
}
engine::WebClient& Services::Web() {
    return R().web.Get();
}
engine::NotificationService& Services::Notifications() {
    return R().notifications.Get();
}
engine::ToastService& Services::Toast() {
    return R().toast.Get();
}
engine::DialogService& Services::Dialogs() {
    return R().dialogs.Get();
}
engine::SocialSdk& Services::Social() {
    return R().social.Get();
}
engine::CloudDatabase& Services::Cloud() {
    return R().cloud.Get();
}
engine::RecordStore& Services::Records() {
    return R().records.Get();
}
engine::DeviceInfo& Services::Device() {
    return R().device.Get();
}

// In this and the other setters the previous service is destroyed before the call returns, so
// references to it must no longer be in use.
void Services::SetCipher(std::unique_ptr<engine::Cipher> s) {
    R().cipher.Set(std::move(s));
}
void Services::SetWeb(std::unique_ptr<engine::WebClient> s) {
    R().web.Set(std::move(s));
}
void Services::SetNotifications(std::unique_ptr<engine::NotificationService> s) {
    R().notifications.Set(std::move(s));
}
void Services::SetToast(std::unique_ptr<engine::ToastService> s) {
    R().toast.Set(std::move(s));
}
void Services::SetDialogs(std::unique_ptr<engine::DialogService> s) {
    R().dialogs.Set(std::move(s));
}
void Services::SetSocial(std::unique_ptr<engine::SocialSdk> s) {
    R().social.Set(std::move(s));
}
void Services::SetCloud(std::unique_ptr<engine::CloudDatabase> s) {
    R().cloud.Set(std::move(s));
}
void Services::SetRecords(std::unique_ptr<engine::RecordStore> s) {
    R().records.Set(std::move(s));
}
void Services::SetDevice(std::unique_ptr<engine::DeviceInfo> s) {
    R().device.Set(std::move(s));
}

// The slots are emptied one by one, not in a single step. A getter called meanwhile would fill an
// emptied slot again.
void Services::ResetAll() {
    // The cloud database may hold the web client: drop it first.
    R().cloud.Set(nullptr);
    R().social.Set(nullptr);
    R().dialogs.Set(nullptr);
    R().toast.Set(nullptr);
    R().notifications.Set(nullptr);
    R().web.Set(nullptr);
    R().cipher.Set(nullptr);
    R().records.Set(nullptr);
    R().device.Set(nullptr);
}

}  // namespace engine
