/*
 * Runs a delayed initialisation and holds back app events until it has succeeded. Init starts a
 * chain of tasks on MainThreadQueue; the last one records the outcome in InitState and calls back.
 * ActivateApp and LogAppEvent check that outcome first, and sending is left to the subclass's
 * Deliver.
 */
#include "engine/services/SocialSdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

// Shared between the SDK and its queued steps, so a step that runs after the SDK is destroyed can
// still read alive and stop.
struct SocialSdk::InitState {
    bool alive = true;
    bool initialized = false;
    bool succeed = true;
};

SocialSdk::SocialSdk() : state_(std::make_shared<InitState>()) {}

SocialSdk::~SocialSdk() {
    state_->alive = false;
}

void SocialSdk::ConfigureInit(SocialInitMode mode, int frames) {
    mode_ = mode;
    // A count below one is raised to one, and the other modes ignore it.
    frames_ = mode == SocialInitMode::SucceedAfterFrames ? std::max(1, frames) : 1;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    state_->succeed = mode_ != SocialInitMode::Fail;
    Step(state_, frames_, std::move(onInitComplete));
}

void SocialSdk::Step(std::shared_ptr<InitState> state, int framesLeft, std::function<void()> onDone) {
    MainThreadQueue::Post([state, framesLeft, onDone = std::move(onDone)]() mutable {
        if (!state->alive) return;
        // With 3 frames, the first step sees 3 and posts 2, the second posts 1, and the third
        // completes.
        if (framesLeft > 1) {
            Step(state, framesLeft - 1, std::move(onDone));
            return;
        }
        if (state->succeed) {
            state->initialized = true;
            Log::Info("Social SDK: initialised");
        } else {
            Log::Warning("Social SDK: initialisation failed");
        }
        // Called after a failure too, so the callback has to ask IsInitialized for the outcome.
        if (onDone) onDone();
    });
}

bool SocialSdk::IsInitialized() const {
    return state_->initialized;
}

void SocialSdk::ActivateApp() {
    if (!IsInitialized()) {
        Log::Warning("Social SDK: ActivateApp before initialisation ignored");
        return;
    }
    activated_ = true;
    Log::Info("Social SDK: app activated");
}

bool SocialSdk::LogAppEvent(std::string_view name, std::optional<float> value, const AppEventParams& params) {
    if (!IsInitialized()) {
        Log::Warning("Social SDK: event " + std::string(name) + " before initialisation dropped");
        return false;
    }
    return Deliver(AppEvent{std::string(name), value, params});
}

}  // namespace engine
