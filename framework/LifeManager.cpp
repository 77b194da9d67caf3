/*
 * Keeps a life count that refills over time, with one timer measuring the charge period.
 * StartTimer sets the limits and starts a routine that loads the count once the timer service is
 * ready. Increase and Decrease change and store the count, and start or stop the timer as it
 * reaches or leaves the maximum. SetLifeAndRefreshSeconds turns time past zero into lives.
 */
#include "framework/LifeManager.h"

#include <algorithm>
#include <cmath>

#include "framework/PlayerPrefsManager.h"
#include "framework/TimerManager.h"

void LifeManager::StartTimer(int nMaxLife_, float nChargeSeconds_) {
    _nMaxLife = nMaxLife_;
    _nChargeTotalSeconds = nChargeSeconds_;
    StartCoroutine(StartRoutine());
}

engine::Routine LifeManager::StartRoutine() {
    engine::WaitUntil ready{[] {
        TimerManager* timers = TimerManager::Instance();
        return timers && timers->isReady();
    }};
    co_await ready;
    _bReady = true;
    // With nothing stored yet, the count starts full.
    _nCurrentLife = PlayerPrefsManager::GetInt(PlayerPrefsManager::LIFE, _nMaxLife);
    TimerManager* timers = TimerManager::Instance();
    if (timers && _nCurrentLife < _nMaxLife && !timers->IsUse(TIMER_ID))
        timers->Regist(TIMER_ID, GetNextChargeSeconds());
}

float LifeManager::GetNextChargeSeconds() const {
    TimerManager* timers = TimerManager::Instance();
    return timers ? timers->GetRemainSeconds(TIMER_ID) : 0.0f;
}

void LifeManager::Increase(int nCount_) {
    _nCurrentLife += nCount_;
    Store();
    TimerManager* timers = TimerManager::Instance();
    if (!timers) return;
    if (_nCurrentLife >= _nMaxLife) {
        timers->Unregist(TIMER_ID);
    } else if (GetNextChargeSeconds() <= 0.0f) {
        // Reached only when the period has run out; a period still under way keeps its progress.
        timers->Unregist(TIMER_ID);
        timers->Regist(TIMER_ID, _nChargeTotalSeconds);
    }
}

void LifeManager::Decrease(int nCount_) {
    const bool wasFull = _nCurrentLife >= _nMaxLife;
    if (_nCurrentLife > 0) _nCurrentLife = std::max(0, _nCurrentLife - nCount_);
    TimerManager* timers = TimerManager::Instance();
    // Only the drop from full starts a period. Further losses leave the running timer alone, so
    // they don't delay the next life.
    if (timers && wasFull && _nCurrentLife < _nMaxLife) timers->Regist(TIMER_ID, _nChargeTotalSeconds);
    Store();
}

int LifeManager::ChargedLives(float nRemainSeconds_, float nChargeTotalSeconds_) {
    if (nRemainSeconds_ > 0.0f) return 0;
    // Without a positive period there is nothing to divide by, so just one life is granted.
    if (!(nChargeTotalSeconds_ > 0.0f)) return 1;
    return static_cast<int>(std::floor(-nRemainSeconds_ / nChargeTotalSeconds_)) + 1;
}

// With a maximum of 5, 1 life, a period of 300 and the timer at -650, ChargedLives gives 2 + 1 = 3
// and over is -50. Increase makes it 4 lives and starts a new 300, which is then cut to 250.
void LifeManager::SetLifeAndRefreshSeconds() {
    if (_nCurrentLife >= _nMaxLife) return;
    const float remain = GetNextChargeSeconds();
    if (remain > 0.0f) return;
    int n = ChargedLives(remain, _nChargeTotalSeconds);
    float over = 0.0f;
    if (_nCurrentLife + n < _nMaxLife) {
        over = _nChargeTotalSeconds > 0.0f ? std::fmod(remain, _nChargeTotalSeconds) : 0.0f;
    } else {
        // Charges beyond the maximum are dropped, and so is the time left over.
        n = _nMaxLife - _nCurrentLife;
        if (n < 1) return;
    }
    Increase(n);
    if (over < 0.0f && _nCurrentLife < _nMaxLife) RefreshChargeSeconds(_nChargeTotalSeconds + over);
}

void LifeManager::RefreshChargeSeconds(float nSeconds_) {
    if (TimerManager* timers = TimerManager::Instance()) timers->Modify(TIMER_ID, nSeconds_);
}

void LifeManager::Store() {
    PlayerPrefsManager::SetInt(PlayerPrefsManager::LIFE, _nCurrentLife);
}
