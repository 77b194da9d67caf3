#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "framework/SerializableList.h"
#include "framework/SingletonForSceneObject.h"
#include "framework/TimerItem.h"

// Countdown timers by id that go on counting while the app is away: on focus loss the timers and the time
// are kept in the local data store, and on focus return the time away is taken off.
class TimerManager : public SingletonForSceneObject<TimerManager> {
  public:
    void SetInterval(float nInterval_) { _nInterval = nInterval_; }
    float interval() const { return _nInterval; }

    void Regist(int nID_, float nRemainSeconds_);
    bool IsUse(int nID_) const { return _dicTimerItemUse.count(nID_) != 0; }
    void Modify(int nID_, float nRemainSeconds_);
    void Unregist(int nID_);
    float GetRemainSeconds(int nID_) const;

    bool isReady() const { return _bReady; }
    bool isTicking() const;

    // Record names in the local data store.
    static constexpr const char* DATE_RECORD = "DateTime";
    static constexpr const char* LIST_RECORD = "SerializableList`1";

  protected:
    void VornalisAwake() override;
    void OnApplicationFocus(bool hasFocus) override { SetFocus(hasFocus); }
    void OnApplicationPause(bool paused) override { SetFocus(!paused); }

  private:
    void Enter(int nID_, float nRemainSeconds_);
    void SetFocus(bool focus);
    void FocusOut();
    void StartTick();
    void StopTick();
    engine::Routine TickRoutine();
    engine::Routine FocusInRoutine();

    std::vector<std::unique_ptr<TimerItem>> _listTimerItemPool;
    std::map<int, std::unique_ptr<TimerItem>> _dicTimerItemUse;
    SerializableList<TimerItem> _listTimerItemSaved;
    float _nInterval = 1.0f;
    engine::RoutineHandle _timerRoutine;
    engine::RoutineHandle _focusInRoutine;
    bool _bFocus = false;
    bool _bReady = false;
};
