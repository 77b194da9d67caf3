/*
 * Steps free-standing tweens once per frame and answers kills and queries about them. Tweens live
 * in one list, with a second for those added while a pass is running, so the list being walked
 * does not grow under the loop. Update steps by index, sweeps the killed and sequenced tweens,
 * then appends the waiting ones. Kills, queries and counts go through both lists and pass over
 * sequenced tweens.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

int TweenManager::AttachTo(World& world) {
    return world.AddStageCallback(FrameStage::Tweens,
                                  [] { Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    if (!tween) return;
    (updating_ ? added_ : tweens_).push_back(tween);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A tween callback that calls Update again returns here, so no tween is stepped twice in one
    // pass.
    if (updating_) return;
    updating_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens_[i];
        if (tween->killed || tween->sequenced) continue;
        tween->Step(tween->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
    // Tests `sequenced` as well, since a tween may have joined a sequence after it was added; this
    // list then gives up its share.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->sequenced; });
    tweens_.insert(tweens_.end(), added_.begin(), added_.end());
    added_.clear();
}

int TweenManager::Kill(const void* targetKey, bool complete) {
    if (!targetKey) return 0;
    int count = 0;
    for (auto* list : {&tweens_, &added_}) {
        for (size_t i = 0; i < list->size(); ++i) {
            // The copied pointer keeps the tween alive through its callbacks, even if one calls
            // Clear and empties the list.
            std::shared_ptr<TweenCore> tween = (*list)[i];
            if (tween->killed || tween->sequenced || tween->target.key != targetKey) continue;
            tween->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    for (auto* list : {&tweens_, &added_}) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<TweenCore> tween = (*list)[i];
            if (tween->killed || tween->sequenced) continue;
            tween->Kill(complete);
            ++count;
        }
    }
    return count;
}

bool TweenManager::IsTweening(const void* targetKey) const {
    if (!targetKey) return false;
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& tween : *list) {
            if (tween->IsActive() && !tween->sequenced && tween->target.key == targetKey) return true;
        }
    }
    return false;
}

void TweenManager::Clear() {
    for (auto* list : {&tweens_, &added_}) {
        for (auto& tween : *list)
            tween->killed = true;
    }
    // During a pass the killed flags alone make the loop skip the remaining tweens, and the sweep
    // in Update then removes them.
    if (!updating_) tweens_.clear();
    added_.clear();
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& tween : *list) {
            if (tween->IsActive() && !tween->sequenced) ++count;
        }
    }
    return count;
}

}  // namespace engine
