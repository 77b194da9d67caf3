/*
 * Keeps countdowns in a map by id and lets one shared routine lower them step by step, started for
 * the first timer and stopped when the last is unregistered. Finished timers stay in the map until
 * then, so their ids stay taken. Losing focus writes the time and the list to the store. The
 * restore routine, run on waking and on return, reads both back and puts the saved list in place
 * of the live one.
 */
#include "framework/TimerManager.h"

#include <cereal/types/vector.hpp>

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "framework/Debug.h"
#include "framework/LocalDataManager.h"

void TimerManager::VornalisAwake() {
    // Starting as focused makes a first focus event of true do nothing, so the restore below is
    // not started twice.
    _bFocus = true;
    _focusInRoutine = StartCoroutine(FocusInRoutine());
}

void TimerManager::Regist(int nID_, float nRemainSeconds_) {
    if (nID_ < 0) {
        Vornalis::Debug::LogError("nID_ 파라미터를 음수로 세팅할 수 없습니다.");
        return;
    }
    if (IsUse(nID_)) {
        Vornalis::Debug::LogError(std::to_string(nID_) +
                                  "는 이미 사용하고 있는 id입니다. 다른 id를 설정해주세요.");
        return;
    }
    // The tick starts before the timer is entered: its first step, at once, leaves the new timer alone.
    if (_dicTimerItemUse.empty()) StartTick();
    Enter(nID_, nRemainSeconds_);
}

// Expects an id not in use, which both callers check: emplace would keep the existing timer and
// drop the new one.
void TimerManager::Enter(int nID_, float nRemainSeconds_) {
    std::unique_ptr<TimerItem> item;
    if (!_listTimerItemPool.empty()) {
        item = std::move(_listTimerItemPool.front());
        _listTimerItemPool.erase(_listTimerItemPool.begin());
    } else {
        item = std::make_unique<TimerItem>();
    }
    item->id = nID_;
    item->remainSeconds = nRemainSeconds_;
    _dicTimerItemUse.emplace(nID_, std::move(item));
}

void TimerManager::Modify(int nID_, float nRemainSeconds_) {
    auto it = _dicTimerItemUse.find(nID_);
    if (it != _dicTimerItemUse.end()) it->second->remainSeconds = nRemainSeconds_;
}

void TimerManager::Unregist(int nID_) {
    auto it = _dicTimerItemUse.find(nID_);
    if (it == _dicTimerItemUse.end()) return;
    it->second->id = -1;
    _listTimerItemPool.push_back(std::move(it->second));
    _dicTimerItemUse.erase(it);
    if (_dicTimerItemUse.empty()) StopTick();
}

// An unknown id gives 0, just like a timer at exactly zero; IsUse tells them apart.
float TimerManager::GetRemainSeconds(int nID_) const {
    auto it = _dicTimerItemUse.find(nID_);
    return it == _dicTimerItemUse.end() ? 0.0f : it->second->remainSeconds;
}

bool TimerManager::isTicking() const {
    return static_cast<bool>(_timerRoutine);
}

void TimerManager::StartTick() {
    // Ending a running tick first keeps two routines from lowering the same timers.
    StopTick();
    _timerRoutine = StartCoroutine(TickRoutine());
}

void TimerManager::StopTick() {
    if (!_timerRoutine) return;
    StopCoroutine(_timerRoutine);
    _timerRoutine = {};
}

engine::Routine TimerManager::TickRoutine() {
    while (true) {
        if (_bFocus) {
            // The last step may pass zero: 0.5 left with an interval of 1 becomes -0.5 and is then
            // left alone.
            for (auto& [id, item] : _dicTimerItemUse)
                if (item->remainSeconds > 0.0f) item->Decrease(_nInterval);
        }
        engine::WaitForSeconds wait{_nInterval};
        co_await wait;
    }
}

void TimerManager::SetFocus(bool focus) {
    // Focus and pause events both arrive here, so a repeated state must not save or restore again.
    if (focus == _bFocus) return;
    _bFocus = focus;
    if (focus) {
        // One waiting restore is enough.
        if (!_focusInRoutine) _focusInRoutine = StartCoroutine(FocusInRoutine());
    } else {
        FocusOut();
    }
}

void TimerManager::FocusOut() {
    LocalDataManager& store = LocalDataManager::Instance();
    if (!store.isReady()) return;
    _listTimerItemSaved.clear();
    for (auto& [id, item] : _dicTimerItemUse)
        _listTimerItemSaved.push_back(*item);
    const std::int64_t now = engine::Clock::UtcNowTicks();
    // An empty return counts as a failed write, and the list is written only after the date
    // succeeded.
    const bool saved =
        !store.Write(now, DATE_RECORD).empty() && !store.Write(_listTimerItemSaved, LIST_RECORD).empty();
    // When the timers could not be kept, they go on ticking (paused while away) instead of stopping for good.
    if (saved) StopTick();
}

engine::Routine TimerManager::FocusInRoutine() {
    engine::WaitUntil ready{[] { return LocalDataManager::Instance().isReady(); }};
    co_await ready;
    // Cleared before the restore so that a later return can start a new one; nothing below waits,
    // so the rest runs in one go.
    _focusInRoutine = {};
    LocalDataManager& store = LocalDataManager::Instance();
    std::int64_t then = 0;
    if (store.Open(then, DATE_RECORD)) {
        // A clock set back gives no time away rather than time added.
        const float elapsed =
            static_cast<float>(std::max<std::int64_t>(0, engine::Clock::UtcNowTicks() - then)) /
            static_cast<float>(engine::Clock::TicksPerSecond);
        SerializableList<TimerItem> saved;
        if (store.Open(saved, LIST_RECORD)) {
            // A list is used once. Left in the store, it could replace newer timers on a later
            // return whose own save had failed.
            store.Delete(store.GetPath(LIST_RECORD));
            while (!_dicTimerItemUse.empty())
                Unregist(_dicTimerItemUse.begin()->first);
            for (const TimerItem& item : saved)
                if (item.id >= 0 && !IsUse(item.id)) Enter(item.id, item.remainSeconds);
            if (!_dicTimerItemUse.empty()) StartTick();
            for (auto& [id, item] : _dicTimerItemUse)
                if (item->remainSeconds > 0.0f) item->Decrease(elapsed);
        }
    }
    _bReady = true;
}
