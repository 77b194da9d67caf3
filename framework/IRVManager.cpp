/*
 * Listens for status changes of a reachability verifier and has the stored packets sent when the
 * status is Verified. Start subscribes once, so a verifier set later is not listened to.
 */
#include "framework/IRVManager.h"

#include "engine/core/Log.h"
#include "framework/LocalPacketManager.h"

void IRVManager::Start() {
    engine::InternetReachabilityVerifier* verifier = reachabilityVerifier.Get();
    if (!verifier) {
        engine::Log::Warning("IRVManager: no reachability verifier is set");
        return;
    }
    _nSubscription = verifier->statusChangedDelegate.Add([this](Status status) { NetStatusChanged(status); });
    _subscribed = verifier;
}

void IRVManager::OnDestroy() {
    // The subscription number belongs to the verifier it was made on, which _subscribed remembers
    // even if SetVerifier has since set another.
    if (auto* verifier = _subscribed.Get()) verifier->statusChangedDelegate.Remove(_nSubscription);
    _subscribed.Reset();
    SingletonForSceneObject<IRVManager>::OnDestroy();
}

IRVManager::Status IRVManager::currentNetStatus() const {
    auto* verifier = reachabilityVerifier.Get();
    return verifier ? verifier->status() : Status::NotChecked;
}

// The reported status is ignored; the check reads the verifier's present one.
void IRVManager::NetStatusChanged(Status) {
    CheckCurrentNetStatus();
}

void IRVManager::CheckCurrentNetStatus() {
    if (currentNetStatus() == Status::Verified) LocalPacketManager::Instance().SendAllToServer();
}
