/*
 * Turns each co_await in a routine into a record on its promise: the kind of wait, when it began,
 * and the deadline, countdown, predicate, child or operation that ends it. The coroutine then
 * suspends, and RoutineRunner reads the record to decide when to resume it.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"

namespace engine {

// Stamps the wait with the current frame and fixed step, since the runner wants a later one: a
// NextFrame begun in frame 10 is due from frame 11. Without a current world the step is 0.
void Routine::promise_type::Begin(RoutineWait kind) {
    wait = kind;
    waitFrame = Time::frameCount();
    World::Impl* w = CurrentWorldImpl();
    waitFixedStep = w ? w->time.fixedStepCount : 0;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    Begin(RoutineWait::NextFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitForSeconds& w) {
    Begin(RoutineWait::ScaledTime);
    resumeAt = Time::timeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    Begin(RoutineWait::RealTime);
    resumeAt = Time::realtimeSinceStartupAsDouble() + w.seconds;
    return {};
}

Routine::promise_type::CountdownAwaiter Routine::promise_type::await_transform(const WaitCountdown& w) {
    Begin(RoutineWait::Countdown);
    countdown = w.seconds;
    return CountdownAwaiter{this};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    Begin(RoutineWait::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    Begin(RoutineWait::FixedUpdate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitUntil& w) {
    Begin(RoutineWait::Until);
    predicate = w.predicate;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitWhile& w) {
    Begin(RoutineWait::While);
    predicate = w.predicate;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    Begin(RoutineWait::Child);
    // Takes the frame over from the awaited Routine, whose destructor would otherwise destroy it.
    // An empty Routine leaves a null handle.
    this->child = child.Release();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
    Begin(RoutineWait::Operation);
    operation = std::move(op);
    return {};
}

}  // namespace engine
