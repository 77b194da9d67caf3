/*
 * Drives coroutines from the frame loop. Start runs a routine to its first wait; Resume then asks
 * Ready about the live entries and hands those that are due to Advance, which runs the innermost
 * frame until the routine waits, ends or is stopped. While passDepth_ is above zero entries_ may
 * be being walked, so new routines go to pending_ and ended ones are only flagged. Sweep, which
 * works at depth zero, merges the first and destroys the second.
 */
#include "engine/routine/RoutineRunner.h"

#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {

// Waits on a time read once per frame tolerate float steps that land a hair short.
constexpr double kTimeSlack = 1e-6;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// One started routine with the frames it owns. A frame awaiting a child sits below it in the
// stack, so A awaiting B is [A, B] and B is the one resumed.
struct RoutineRunner::Entry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::vector<Routine::Handle> stack;  // root first; the last one runs
    // The running frame's wait, copied when it suspends, so a pass reads no frame that is not due.
    RoutineWait wait = RoutineWait::None;
    int waitFrame = 0;
    long long waitFixedStep = 0;
    double resumeAt = 0;
    float countdown = 0;
    bool stopped = false;
    bool finished = false;

    bool dead() const { return stopped || finished; }
};

RoutineRunner::RoutineRunner() = default;

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId_;
    entry->owner = owner;
    entry->stack.push_back(h);
    Entry& e = *entry;
    if (owner) ComponentAccess::AddRoutines(*owner, 1);
    (passDepth_ > 0 ? pending_ : entries_).push_back(std::move(entry));
    // The entry is listed before it runs, so StopAll can already find it. The reference stays good
    // when a list grows or is merged, because entries live on the heap. A routine that never waits
    // has finished by the time its handle is returned.
    Advance(e);
    return RoutineHandle{e.id};
}

// Changes of an entry's wait go through here to keep the two counters exact. Resume skips a pass
// whose counter is zero, so a missed count would leave routines waiting.
void RoutineRunner::SetWait(Entry& e, RoutineWait wait) {
    if (e.wait == RoutineWait::EndOfFrame) --endOfFrameWaits_;
    if (e.wait == RoutineWait::FixedUpdate) --fixedWaits_;
    e.wait = wait;
    if (wait == RoutineWait::EndOfFrame) ++endOfFrameWaits_;
    if (wait == RoutineWait::FixedUpdate) ++fixedWaits_;
}

void RoutineRunner::Finish(Entry& e) {
    if (e.dead()) return;
    SetWait(e, RoutineWait::None);
    e.finished = true;
    if (e.owner) ComponentAccess::AddRoutines(*e.owner, -1);
    needsSweep_ = true;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e->id == handle.id && !e->dead()) {
                SetWait(*e, RoutineWait::None);
                // The frames stay for Sweep, as a routine may stop itself and its running frame
                // cannot be destroyed.
                e->stopped = true;
                if (e->owner) ComponentAccess::AddRoutines(*e->owner, -1);
                needsSweep_ = true;
                return;
            }
}

void RoutineRunner::StopAll(Component* owner) {
    if (!owner) return;
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e->owner == owner && !e->dead()) {
                SetWait(*e, RoutineWait::None);
                e->stopped = true;
                ComponentAccess::AddRoutines(*owner, -1);
                needsSweep_ = true;
            }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e->id == handle.id) return !e->dead();
    return false;
}

int RoutineRunner::runningCount() const {
    int n = 0;
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (!e->dead()) ++n;
    return n;
}

void RoutineRunner::Advance(Entry& e) {
    ++passDepth_;
    // Hands the remaining time back to the promise, where co_await reads its result. Must come
    // before SetWait, which clears the kind tested here.
    if (e.wait == RoutineWait::Countdown) e.stack.back().promise().countdown = e.countdown;
    SetWait(e, RoutineWait::None);
    while (!e.dead()) {
        Routine::Handle leaf = e.stack.back();
        leaf.promise().wait = RoutineWait::None;
        leaf.resume();
        if (e.dead()) break;
        auto& p = leaf.promise();
        // Tested before done(), which is also true after an exception. Taking it for a normal end
        // would resume the parent; instead the whole routine finishes and no parent frame sees the
        // exception.
        if (p.error) {
            std::string owner = e.owner ? std::string(e.owner->TypeName()) + " on '" + e.owner->name() + "'"
                                        : "a free routine";
            Log::Error("Routine of " + owner + " ended by an exception: " + Describe(p.error));
            Finish(e);
            break;
        }
        if (leaf.done()) {
            leaf.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) {
                Finish(e);
                break;
            }
            continue;  // the parent goes on at once
        }
        if (p.wait == RoutineWait::Child) {
            Routine::Handle child = std::exchange(p.child, nullptr);
            if (child) {
                e.stack.push_back(child);
                continue;
            }
            continue;  // an empty routine was awaited
        }
        SetWait(e, p.wait);
        e.waitFrame = p.waitFrame;
        e.waitFixedStep = p.waitFixedStep;
        e.resumeAt = p.resumeAt;
        e.countdown = p.countdown;
        break;
    }
    --passDepth_;
}

bool RoutineRunner::Ready(Entry& e, RoutinePass pass) const {
    World::Impl* w = CurrentWorldImpl();
    if (!w) return false;
    const TimeData& t = w->time;
    bool laterFrame = t.frameCount > e.waitFrame;
    switch (pass) {
        case RoutinePass::FixedUpdate:
            return e.wait == RoutineWait::FixedUpdate && t.fixedStepCount > e.waitFixedStep;
        case RoutinePass::EndOfFrame:
            // No later frame is needed: a wait begun in Update can end in the same frame. Begun
            // again during this pass, it holds until the next one, since Resume visits an entry
            // once.
            return e.wait == RoutineWait::EndOfFrame;
        case RoutinePass::Update:
            break;
    }
    switch (e.wait) {
        case RoutineWait::NextFrame:
            return laterFrame;
        case RoutineWait::ScaledTime:
            return laterFrame && t.time + kTimeSlack >= e.resumeAt;
        case RoutineWait::RealTime:
            return laterFrame && t.realtime + kTimeSlack >= e.resumeAt;
        case RoutineWait::Countdown:
            if (!laterFrame) return false;
            // With 0.1 to wait and frames of 0.04 the count goes 0.06, 0.02, -0.02, so the third
            // later frame resumes it and co_await gives about -0.02.
            e.countdown -= t.deltaTime;
            if (e.countdown <= 0.0f) return true;
            e.waitFrame = t.frameCount;  // once a frame
            return false;
        default:
            break;
    }
    // Predicates and operations are not copied to the entry, so these waits read the promise. An
    // empty one counts as fulfilled from the next frame.
    const auto& p = e.stack.back().promise();
    switch (p.wait) {
        case RoutineWait::Until:
            return laterFrame && (!p.predicate || p.predicate());
        case RoutineWait::While:
            return laterFrame && (!p.predicate || !p.predicate());
        case RoutineWait::Operation:
            return laterFrame && (!p.operation || p.operation->isDone);
        default:
            return false;
    }
}

void RoutineRunner::Resume(RoutinePass pass) {
    // Only routines waiting for the pass can be due in it.
    const bool none = (pass == RoutinePass::FixedUpdate && fixedWaits_ == 0) ||
                      (pass == RoutinePass::EndOfFrame && endOfFrameWaits_ == 0);
    if (none && pending_.empty()) return;
    ++passDepth_;
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && !none; ++i) {
        Entry& e = *entries_[i];
        if (!e.dead() && Ready(e, pass)) Advance(e);
    }
    --passDepth_;
    // Only the outermost pass merges, as an outer loop may still be walking entries_.
    if (passDepth_ == 0 && !pending_.empty()) {
        for (auto& e : pending_)
            entries_.push_back(std::move(e));
        pending_.clear();
    }
}

void RoutineRunner::Sweep() {
    if (passDepth_ > 0) return;
    if (!pending_.empty()) {
        for (auto& e : pending_)
            entries_.push_back(std::move(e));
        pending_.clear();
    }
    if (!needsSweep_) return;
    // Cleared before the frames are destroyed, so that a Stop made by a destructor asks for
    // another sweep.
    needsSweep_ = false;
    std::vector<std::unique_ptr<Entry>> dead;
    std::erase_if(entries_, [&dead](std::unique_ptr<Entry>& e) {
        if (!e->dead()) return false;
        dead.push_back(std::move(e));
        return true;
    });
    // Destroying frames runs their locals' destructors, which may start or stop routines.
    ++passDepth_;
    // Innermost frames go first, since a child's locals may refer to its parent's.
    for (auto& e : dead)
        for (auto it = e->stack.rbegin(); it != e->stack.rend(); ++it)
            it->destroy();
    --passDepth_;
    if (!pending_.empty()) {
        for (auto& e : pending_)
            entries_.push_back(std::move(e));
        pending_.clear();
    }
}

// Works in rounds because destroying frames may start routines again; the limit of eight keeps
// that from looping forever.
void RoutineRunner::Clear() {
    for (int round = 0; round < 8 && (!entries_.empty() || !pending_.empty()); ++round) {
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list) {
                SetWait(*e, RoutineWait::None);
                e->stopped = true;
            }
        needsSweep_ = true;
        int depth = passDepth_;
        // Sweep returns at once at a depth above zero, so the depth is set aside for the call.
        passDepth_ = 0;
        Sweep();
        passDepth_ = depth;
    }
}

}  // namespace engine
