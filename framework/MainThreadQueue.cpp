/*
 * Hands work from other threads to the main thread: AddThread queues it under a lock, and Update
 * takes it out and runs it. With three plain actions and two parameter actions waiting, both
 * queues are drained after three frames.
 */
#include "framework/MainThreadQueue.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace Vornalis {

void MainThreadQueue::VornalisAwake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MainThreadQueue::AddThread(std::function<void()> callback_) {
    std::lock_guard<std::mutex> guard(_lock);
    _listMainThread.push_back(std::move(callback_));
}

void MainThreadQueue::AddThread(ParamTable param_, std::function<void(const ParamTable&)> callback_) {
    std::lock_guard<std::mutex> guard(_lock);
    // Table and callback are pushed under one lock, so the fronts of the two lists belong
    // together; Update must pop them as a pair.
    _listParameter.push_back(std::move(param_));
    _listMainThreadParam.push_back(std::move(callback_));
}

int MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return static_cast<int>(_listMainThread.size());
}

int MainThreadQueue::pendingParamCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return static_cast<int>(_listMainThreadParam.size());
}

void MainThreadQueue::Update() {
    std::function<void()> plain;
    std::function<void(const ParamTable&)> withParam;
    ParamTable param;
    bool hasParam = false;
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_listMainThread.empty()) {
            plain = std::move(_listMainThread.front());
            _listMainThread.pop_front();
        }
        if (!_listMainThreadParam.empty()) {
            withParam = std::move(_listMainThreadParam.front());
            _listMainThreadParam.pop_front();
            param = std::move(_listParameter.front());
            _listParameter.pop_front();
            hasParam = true;
        }
    }
    // Run outside the lock: an action may add more.
    if (plain) plain();
    // An empty callback still uses up its turn: it was popped with its table and is skipped here.
    if (hasParam && withParam) withParam(param);
}

}  // namespace Vornalis
