/*
 * Plays the layers of a shared controller. SetController looks up or builds a per-state plan of
 * the transitions, resets the parameter values and enters a starting state in each layer; Update
 * then moves each layer through time, tracks, events and at most one transition. Layers change
 * state through Enter, whose serial lets Update notice that an event callback has replaced what
 * was playing. Parameter values are shared by the layers, so a trigger used up by an earlier layer
 * is already unset when a later one tests it. Layer states and plan steps point into the
 * controller, so these must be replaced together.
 */
#include "engine/render/AnimatorRuntime.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/AnimatorController.h"

namespace engine {

// A transition as a state sees it: the states that can never take it left out, parameters by index.
struct AnimatorRuntime::Plan {
    struct Condition {
        // Index into the controller's parameters and equally into values_, which SetController
        // fills in the same order.
        size_t parameter;
        bool expected;  // true for a trigger
        bool trigger;
    };
    struct Step {
        // Points into the controller, as does `to`: a plan may only be followed while its
        // controller is alive.
        const AnimatorTransition* source;
        const AnimatorState* to;  // none for an unknown state (logged when taken)
        float exitTime;           // -infinity without an exit time
        std::vector<Condition> conditions;
    };
    // By layer, then by the state's place in its layer: the transitions it may take, in order.
    std::vector<std::vector<std::vector<Step>>> layers;
};

// Returns the cached plan when one exists, else builds it by trying each transition of a layer
// against each of its states. The name comparisons are paid here once, so RunTransitions works
// with indexes alone.
std::shared_ptr<const AnimatorRuntime::Plan> AnimatorRuntime::PlanFor(
    const std::shared_ptr<const AnimatorController>& controller) {
    // Controllers are immutable once shared; each is planned once while it lives.
    static std::vector<std::pair<std::weak_ptr<const AnimatorController>, std::shared_ptr<const Plan>>> cache;
    // Two pointers neither of which orders before the other share one control block, so this
    // compares ownership without locking the weak pointer.
    for (const auto& [known, plan] : cache)
        if (!known.owner_before(controller) && !controller.owner_before(known) && !known.expired())
            return plan;
    // Only a miss cleans up. Runtimes that still hold a dropped plan keep it alive through their
    // own shared pointer.
    std::erase_if(cache, [](const auto& entry) { return entry.first.expired(); });
    auto plan = std::make_shared<Plan>();
    const auto& parameters = controller->parameters;
    for (const AnimatorLayer& layer : controller->layers) {
        auto& byState = plan->layers.emplace_back(layer.states.size());
        for (size_t s = 0; s < layer.states.size(); ++s) {
            const AnimatorState& state = layer.states[s];
            for (const AnimatorTransition& transition : layer.transitions) {
                // An empty `from` means any state, so such a transition is planned for every state
                // of the layer.
                if (!transition.from.empty() && transition.from != state.name) continue;
                // With neither an exit time nor a condition it would be taken at the very next
                // update, so it is left out.
                if (!transition.hasExitTime && transition.conditions.empty()) continue;
                Plan::Step step{
                    &transition,
                    layer.FindState(transition.to),
                    transition.hasExitTime ? transition.exitTime : -std::numeric_limits<float>::infinity(),
                    {}};
                bool known = true;
                bool usesTrigger = false;
                for (const AnimatorCondition& condition : transition.conditions) {
                    size_t index = 0;
                    while (index < parameters.size() && parameters[index].name != condition.parameter)
                        ++index;
                    if (index == parameters.size()) {
                        known = false;
                        break;
                    }
                    const bool trigger = parameters[index].type == AnimatorParameterType::Trigger;
                    usesTrigger = usesTrigger || trigger;
                    // For a trigger the condition's own value is ignored: it holds while the
                    // trigger is set.
                    step.conditions.push_back({index, trigger ? true : condition.value, trigger});
                }
                // A condition on an unknown parameter never holds.
                if (!known) continue;
                // From any state into the one playing only on a trigger, or it would restart every frame.
                if (transition.from.empty() && transition.to == state.name && !usesTrigger) continue;
                // The controller's order is kept, because RunTransitions takes the first step that
                // holds.
                byState[s].push_back(std::move(step));
            }
        }
    }
    // The cache keeps only a weak pointer to the controller, so being planned does not prolong its
    // life.
    cache.emplace_back(controller, plan);
    return plan;
}

AnimatorRuntime::AnimatorRuntime() = default;
AnimatorRuntime::~AnimatorRuntime() = default;

void AnimatorRuntime::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Reset passes the current controller again, which keeps the plan. This must come before the
    // move below, which empties the argument.
    if (controller != controller_ || !plan_) plan_ = controller ? PlanFor(controller) : nullptr;
    controller_ = std::move(controller);
    layers_.clear();
    values_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->parameters) {
        // Only a Bool parameter can start true; triggers start unset whatever their defaultBool
        // says.
        values_.push_back(parameter.type == AnimatorParameterType::Bool && parameter.defaultBool);
    }
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = controller_->layers[i];
        const AnimatorState* state = layer.FindState(layer.defaultState);
        // An unknown default state falls back to the layer's first state. A layer without states
        // gets null, which Update skips.
        if (!state && !layer.states.empty()) state = &layer.states.front();
        Enter(i, state, 0.0);
    }
}

// Index of the first parameter with this name, or -1 when there is none or no controller is set.
int AnimatorRuntime::FindParameter(std::string_view name) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->parameters.size(); ++i) {
        if (controller_->parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorRuntime::SetTrigger(std::string_view name) {
    int index = FindParameter(name);
    if (index < 0) {
        Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist");
        return;
    }
    values_[static_cast<size_t>(index)] = true;
}

void AnimatorRuntime::ResetTrigger(std::string_view name) {
    int index = FindParameter(name);
    if (index < 0) {
        Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist");
        return;
    }
    values_[static_cast<size_t>(index)] = false;
}

void AnimatorRuntime::SetBool(std::string_view name, bool value) {
    int index = FindParameter(name);
    if (index < 0) {
        Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist");
        return;
    }
    values_[static_cast<size_t>(index)] = value;
}

// Unlike the setters, an unknown name gives false without logging.
bool AnimatorRuntime::GetBool(std::string_view name) const {
    int index = FindParameter(name);
    return index >= 0 && values_[static_cast<size_t>(index)];
}

void AnimatorRuntime::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator: Play(\"" + std::string(stateName) + "\") without a controller");
        return;
    }
    for (size_t i = 0; i < layers_.size(); ++i) {
        // A negative layer searches them all in order. An index past the end matches none and ends
        // in the warning below.
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        const AnimatorState* state = controller_->layers[i].FindState(stateName);
        if (!state) continue;
        // Normalized time counts lengths: 0.5 in a state of length 2 starts at time 1.
        Enter(i, state, static_cast<double>(normalizedTime) * state->length);
        return;
    }
    Log::Warning("Animator: state \"" + std::string(stateName) + "\" not found in \"" + controller_->name +
                 "\"");
}

// Starts a state, or nothing when null. Entering the same state again also takes a new serial, so
// a restart counts as a change. Tracks are written at once, without waiting for the next Update.
void AnimatorRuntime::Enter(size_t layer, const AnimatorState* state, double time) {
    LayerPlay& play = layers_[layer];
    play.state = state;
    play.time = time;
    play.serial = ++nextSerial_;
    play.fresh = true;
    if (state) WriteTracks(*state, time);
}

void AnimatorRuntime::Update(float deltaTime) {
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerPlay& play = layers_[i];
        if (!play.state) continue;
        // Noted before any callback runs, to compare with afterwards.
        unsigned serial = play.serial;
        double from = play.time;
        double to = from + static_cast<double>(deltaTime) * play.state->speed;
        bool fresh = play.fresh;
        // Stored before the events fire: a callback may call Play, whose new time must not be
        // overwritten, or SetController, after which `play` no longer refers to a valid element.
        play.time = to;
        play.fresh = false;
        WriteTracks(*play.state, to);
        FireEvents(i, from, to, fresh);
        // The size is tested first because a callback may have set a controller with fewer layers
        // or none. A state entered by an event has not been stepped yet, so its transitions wait
        // for the next update.
        if (i >= layers_.size() || layers_[i].serial != serial) continue;  // an event changed the state
        RunTransitions(i);
    }
}

void AnimatorRuntime::WriteTracks(const AnimatorState& state, double time) {
    if (!trackSink_ || state.tracks.empty()) return;
    // A looping state wraps and others hold their end: at time 2.5 with length 2, a loop samples
    // 0.5 and a non-loop 2.
    double local = state.loop ? std::fmod(time, static_cast<double>(state.length))
                              : std::min(time, double(state.length));
    for (const AnimationTrack& track : state.tracks)
        trackSink_(track, track.curve.Evaluate(static_cast<float>(local)));
}

void AnimatorRuntime::FireEvents(size_t layer, double from, double to, bool fresh) {
    const AnimatorState* state = layers_[layer].state;
    // Time running backwards fires no events.
    if (!eventSink_ || state->events.empty() || to < from) return;
    // Copied first: an event may play another state or change the controller.
    std::vector<AnimationEvent> due;
    double length = state->length;
    // Each loop pass in the step is visited. With length 1, an event at 0.25 and a step from 0.9
    // to 2.3, passes 0 to 2 give 0.25, 1.25 and 2.25, of which the last two fire.
    long long firstCycle = state->loop ? static_cast<long long>(std::floor(from / length)) : 0;
    long long lastCycle = state->loop ? static_cast<long long>(std::floor(to / length)) : 0;
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& event : state->events) {
            double at = static_cast<double>(cycle) * length + event.time;
            // The start is excluded and the end included, so an event exactly on a step boundary
            // fires once. Only the first step after entering also takes the start.
            if ((at > from || (fresh && at == from)) && at <= to) due.push_back(event);
        }
    }
    for (const AnimationEvent& event : due)
        eventSink_(event);
}

// Takes the first planned step whose exit time is reached and whose conditions all hold.
void AnimatorRuntime::RunTransitions(size_t layer) {
    LayerPlay& play = layers_[layer];
    const AnimatorLayer& definition = controller_->layers[layer];
    // The subtraction gives the state's place in its layer, so play.state must point into this
    // layer's own states.
    const auto& steps = plan_->layers[layer][static_cast<size_t>(play.state - definition.states.data())];
    if (steps.empty()) return;
    // Not wrapped for loops: with length 2, an exit time of 0.9 is reached at time 1.8 and stays
    // reached.
    float normalized = static_cast<float>(play.time / play.state->length);
    for (const Plan::Step& step : steps) {
        if (normalized < step.exitTime) continue;
        bool holds = true;
        for (const Plan::Condition& condition : step.conditions)
            if (values_[condition.parameter] != condition.expected) {
                holds = false;
                break;
            }
        if (!holds) continue;
        // The step is passed over with its triggers still set, and later steps get their chance.
        if (!step.to) {
            Log::Warning("Animator: transition to unknown state \"" + step.source->to + "\"");
            continue;
        }
        // Only the transition actually taken uses up its triggers; those of steps that failed stay
        // set.
        for (const Plan::Condition& condition : step.conditions)
            if (condition.trigger) values_[condition.parameter] = false;
        Enter(layer, step.to, 0.0);
        return;
    }
}

// A layer out of range or playing nothing gives a default info, whose empty name matches no IsName
// call.
AnimatorStateInfo AnimatorRuntime::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerPlay& play = layers_[static_cast<size_t>(layer)];
    if (!play.state) return {};
    return AnimatorStateInfo{play.state->name, play.state->length, play.state->loop,
                             static_cast<float>(play.time / play.state->length)};
}

std::string_view AnimatorRuntime::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerPlay& play = layers_[static_cast<size_t>(layer)];
    return play.state ? std::string_view(play.state->name) : std::string_view();
}

bool AnimatorRuntime::HasState(int layer, std::string_view stateName) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return false;
    return controller_->layers[static_cast<size_t>(layer)].FindState(stateName) != nullptr;
}

}  // namespace engine
