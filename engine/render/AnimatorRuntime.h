#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimatorStateInfo.h"

namespace engine {

class AnimatorController;
struct AnimatorState;
struct AnimationEvent;
struct AnimationTrack;

// Plays an animator controller: the current state and time of each layer, the parameters, transitions,
// events and property tracks. The owner tells it what an event calls and where a track writes.
class AnimatorRuntime {
  public:
    using EventSink = std::function<void(const AnimationEvent&)>;
    using TrackSink = std::function<void(const AnimationTrack&, float value)>;

    AnimatorRuntime();
    ~AnimatorRuntime();

    // Every layer goes to its default state at time 0; parameters take their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    // The controller's default states at time 0 and default parameters again.
    void Reset() { SetController(controller_); }
    void SetEventSink(EventSink sink) { eventSink_ = std::move(sink); }
    void SetTrackSink(TrackSink sink) { trackSink_ = std::move(sink); }

    // A trigger stays set until a transition uses it. Unknown parameters log and change nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Plays the state from `normalizedTime` on `layer`, or on the first layer that has it with -1.
    // An unknown state logs and keeps what plays.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Advances every layer: tracks written, events reached (those at the entry time on the first step),
    // then at most one transition per layer.
    void Update(float deltaTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The name of what the layer plays; empty for none. Valid while the controller is.
    std::string_view CurrentStateName(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    bool HasState(int layer, std::string_view stateName) const;

  private:
    // The controller's transitions by layer and state, parameters by index.
    struct Plan;
    static std::shared_ptr<const Plan> PlanFor(const std::shared_ptr<const AnimatorController>& controller);

    struct LayerPlay {
        const AnimatorState* state = nullptr;
        double time = 0.0;
        unsigned serial = 0;
        bool fresh = true;  // not stepped since it was entered: events at the entry time are still due
    };

    int FindParameter(std::string_view name) const;
    void Enter(size_t layer, const AnimatorState* state, double time);
    void WriteTracks(const AnimatorState& state, double time);
    void FireEvents(size_t layer, double from, double to, bool fresh);
    void RunTransitions(size_t layer);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const Plan> plan_;
    std::vector<LayerPlay> layers_;
    std::vector<bool> values_;
    unsigned nextSerial_ = 0;
    EventSink eventSink_;
    TrackSink trackSink_;
};

}  // namespace engine
