#pragma once

#include "engine/routine/Routine.h"
#include "framework/SingletonForSceneObject.h"

// A life counter on the timer service: one life back per charge period, up to a maximum; the count is kept
// in the user's preferences under "life_count".
class LifeManager : public SingletonForSceneObject<LifeManager> {
  public:
    static constexpr int TIMER_ID = 1999999997;

    void StartTimer(int nMaxLife_, float nChargeSeconds_);
    float GetNextChargeSeconds() const;
    bool IsFreeChargeMax() const { return _nCurrentLife >= _nMaxLife; }
    void Increase(int nCount_);
    void Decrease(int nCount_);
    // Grants the lives charged while the timer ran past zero and sets the timer to what is left of the
    // period under way.
    void SetLifeAndRefreshSeconds();

    int currentLife() const { return _nCurrentLife; }
    int maxLife() const { return _nMaxLife; }
    bool isReady() const { return _bReady; }

    // Lives charged when the charge timer shows this many seconds (0 or less): one at 0 and one more at
    // every further full period.
    static int ChargedLives(float nRemainSeconds_, float nChargeTotalSeconds_);

  private:
    engine::Routine StartRoutine();
    void RefreshChargeSeconds(float nSeconds_);
    void Store();

    float _nChargeTotalSeconds = 0.0f;
    int _nMaxLife = 0;
    int _nCurrentLife = 0;
    bool _bReady = false;
};
