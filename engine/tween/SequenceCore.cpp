/*
 * Plays child tweens and callbacks against one shared clock. Items are collected until the first
 * run, when Startup sorts them; Render then gives each child its time relative to its own start
 * through Goto, bypassing Step and its delay handling. Adding items grows the duration, and
 * killing the sequence kills its children.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

SequenceCore::SequenceCore() {
    // Linear lets Render use timeline time unchanged.
    ease = Ease::Linear;
}

bool SequenceCore::CanChange(const char* what) const {
    // started is set before Startup runs, so even a callback fired from Render cannot add to
    // items_ while it is being walked.
    if (started || killed) {
        Log::Warning(std::string("Sequence: ") + what + " after the sequence started is ignored");
        return false;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("an added tween")) return false;
    if (!tween || tween.get() == this) {
        Log::Warning("Sequence: an empty tween or the sequence itself cannot be added");
        return false;
    }
    if (tween->started || tween->sequenced || tween->killed) {
        Log::Warning("Sequence: a tween that already runs, sits in a sequence or was killed cannot be added");
        return false;
    }
    // The child's delay becomes part of its start, since Goto ignores delays: at 1 with a delay of
    // 0.5 it starts at 1.5.
    at = std::max(0.0, at) + tween->delay;
    tween->delay = 0.0;
    tween->elapsedDelay = 0.0;
    tween->sequenced = true;
    // An endless child would make the timeline infinitely long, so it plays once.
    if (tween->loops < 0) tween->loops = 1;
    items_.push_back(Item{at, tween, {}, false});
    duration = std::max(duration, at + tween->FullDuration());
    lastInsertAt_ = at;
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("an interval")) return false;
    duration += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanChange("a callback")) return false;
    at = std::max(0.0, at);
    items_.push_back(Item{at, nullptr, std::move(callback), false});
    duration = std::max(duration, at);
    return true;
}

void SequenceCore::Startup() {
    if (loops != 1) {
        Log::Warning("Sequence: loops are not supported; the sequence plays once");
        // Goto reads FullDuration after Startup, so this reset already counts in the first step.
        loops = 1;
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void SequenceCore::Render(double time) {
    if (ease != Ease::Linear || easeCurve) time = EasedFraction(time) * duration;
    // A callback or child may kill the sequence, so killed is checked before every item.
    for (size_t i = 0; i < items_.size() && !killed; ++i) {
        Item& item = items_[i];
        if (time < item.at) continue;
        if (item.tween) {
            // Goto clamps to the child's length, so a long step still finishes it: a 1 second
            // child at 1, first reached at time 2.5, is sent to 1.5 and lands on 1.
            if (item.tween->IsActive()) item.tween->Goto(time - item.at);
        } else if (!item.fired) {
            item.fired = true;
            if (item.callback) {
                std::function<void()> callback = item.callback;
                callback();
            }
        }
    }
}

void SequenceCore::OnKilled() {
    for (Item& item : items_) {
        // Goto completes a child without killing it, so finished children also get their onKill
        // from here.
        if (item.tween) item.tween->Kill(false);
    }
}

}  // namespace engine
