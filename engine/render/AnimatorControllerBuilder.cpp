/*
 * Assembles an AnimatorController through chained calls. There is no explicit cursor: each call
 * works on the last layer, and Speed, Event and Track on its last state, so the order of calls
 * decides where things land. The transition helpers all end in Transition. Build copies the result
 * out, and Register also puts it in the registry.
 */
#include "engine/render/AnimatorControllerBuilder.h"

#include "engine/core/Log.h"

namespace engine {

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) {
    controller_.name = std::move(name);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(const std::string& name, bool defaultValue) {
    // Names are not checked for duplicates; TryGetParameter finds the one added first.
    controller_.parameters.push_back(AnimatorParameter{name, AnimatorParameterType::Bool, defaultValue});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(const std::string& name) {
    controller_.parameters.push_back(AnimatorParameter{name, AnimatorParameterType::Trigger, false});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(const std::string& name) {
    controller_.layers.push_back(AnimatorLayer{name, "", {}, {}});
    return *this;
}

AnimatorLayer& AnimatorControllerBuilder::CurrentLayer() {
    // Any call that needs a layer creates this one, including DefaultState and the transitions. A
    // later Layer call then adds a second layer rather than renaming it.
    if (controller_.layers.empty()) Layer("Base Layer");
    return controller_.layers.back();
}

AnimatorState* AnimatorControllerBuilder::CurrentState() {
    AnimatorLayer& layer = CurrentLayer();
    // Only the current layer is searched, so straight after Layer there is no state, and Speed,
    // Event or Track logs and changes nothing.
    if (layer.states.empty()) {
        Log::Warning("AnimatorControllerBuilder: \"" + controller_.name + "\" has no state to add to");
        return nullptr;
    }
    return &layer.states.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(const std::string& name, float length,
                                                            bool loop) {
    AnimatorLayer& layer = CurrentLayer();
    // Keeps zero and negative cycle lengths out of the controller.
    if (length <= 0.0f) {
        Log::Warning("AnimatorControllerBuilder: state \"" + name + "\" needs a length above 0; using 1");
        length = 1.0f;
    }
    layer.states.push_back(AnimatorState{name, length, loop, 1.0f, {}, {}});
    // Fills the default only while it is empty, so a name given earlier through DefaultState is
    // kept.
    if (layer.defaultState.empty()) layer.defaultState = name;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Speed(float speed) {
    if (AnimatorState* state = CurrentState()) state->speed = speed;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float time, const std::string& functionName,
                                                            const std::string& stringParameter) {
    // The time is in seconds of the state, unlike the normalised time of OnExitTime: the end of a
    // 0.3 second state is 0.3 here but 1.0 there.
    if (AnimatorState* state = CurrentState())
        state->events.push_back(AnimationEvent{time, functionName, stringParameter});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Track(AnimatedProperty property,
                                                            const AnimationCurve& curve,
                                                            const std::string& path) {
    if (AnimatorState* state = CurrentState()) state->tracks.push_back(AnimationTrack{path, property, curve});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(const std::string& name) {
    // The name is not checked, so it may refer to a state added later.
    CurrentLayer().defaultState = name;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::OnTrigger(const std::string& from,
                                                                const std::string& to,
                                                                const std::string& trigger) {
    // The exit time of 1.0 is only a filler, since hasExitTime is false.
    return Transition(AnimatorTransition{from, to, {AnimatorCondition{trigger, true}}, false, 1.0f});
}

AnimatorControllerBuilder& AnimatorControllerBuilder::OnBool(const std::string& from, const std::string& to,
                                                             const std::string& parameter, bool value) {
    return Transition(AnimatorTransition{from, to, {AnimatorCondition{parameter, value}}, false, 1.0f});
}

AnimatorControllerBuilder& AnimatorControllerBuilder::OnExitTime(const std::string& from,
                                                                 const std::string& to, float exitTime) {
    // With no conditions, reaching the exit time is enough; 0.5 means halfway through a cycle,
    // whatever its length.
    return Transition(AnimatorTransition{from, to, {}, true, exitTime});
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(const AnimatorTransition& transition) {
    CurrentLayer().transitions.push_back(transition);
    return *this;
}

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() const {
    // Copies the controller, so the builder can be extended and built again without changing those
    // already handed out.
    return std::make_shared<const AnimatorController>(controller_);
}

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Register() const {
    auto controller = Build();
    // Passes a copy of the pointer, so the registry and the caller share one controller.
    AnimatorController::Register(controller);
    return controller;
}

}  // namespace engine
