#pragma once

#include <memory>
#include <string_view>

#include "framework/SingletonForSceneObject.h"

class FirstTimeUserData;
class FtueFunnelAppEvent;

// The single entry for analytics: one operation per kind of event, each a no-op until Init has run.
// Records are made on first use and kept for the process.
class AppEventManager : public SingletonForSceneObject<AppEventManager> {
  public:
    static constexpr const char* SESSION_OVER_KEY = "sessionoverkey";
    static constexpr const char* SESSION_OVER_PUBLISHED = "sessionoverpublished";

    AppEventManager();
    ~AppEventManager() override;

    bool hasInit = false;

    // Once per process, when the social SDK's initialisation has completed (whether or not it succeeded).
    void Init();
    // A reset of all save data: a fresh first session.
    void ResetToNewUser();
    ::FirstTimeUserData* FirstTimeUserData() const { return _firstTimeUserData.get(); }

    // First-session funnel: only while the manager is started, the player is a first-play player and the
    // app has not been paused yet.
    void FtueFunnel(std::string_view step);
    void FTueFunnelMissionCleared(int missionLevel);
    void FTueFunnelMissionAppeared(int missionLevel);

    // The record of the funnel, none before its first use.
    const FtueFunnelAppEvent* FunnelRecord() const { return _ftueFunnelEvent.get(); }

  protected:
    void OnApplicationPause(bool paused) override;

  private:
    bool PassesFtueGate() const;
    // The first-session ticks, the day-0 play-time tick and the away report come with the session
    // tracking; these steps only say so.
    void ArmSessionTicks();
    void CheckSecondSession();

    std::unique_ptr<::FirstTimeUserData> _firstTimeUserData;
    float _fSuspendTime = 0;
    std::unique_ptr<FtueFunnelAppEvent> _ftueFunnelEvent;
};
