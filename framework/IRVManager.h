#pragma once

#include "engine/core/Ref.h"
#include "engine/services/InternetReachabilityVerifier.h"
#include "framework/SingletonForSceneObject.h"

// Replays the stored requests each time the verifier reports a verified connection.
class IRVManager : public SingletonForSceneObject<IRVManager> {
  public:
    using Status = engine::InternetReachabilityVerifier::Status;

    // The verifier to watch (set before the first frame).
    void SetVerifier(engine::InternetReachabilityVerifier* verifier) { reachabilityVerifier = verifier; }
    Status currentNetStatus() const;

    void NetStatusChanged(Status status);
    void CheckCurrentNetStatus();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::InternetReachabilityVerifier> reachabilityVerifier;
    engine::Ref<engine::InternetReachabilityVerifier> _subscribed;
    int _nSubscription = 0;
};
