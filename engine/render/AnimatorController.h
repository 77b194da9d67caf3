#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationCurve.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
};

// A condition on a parameter: a trigger that is set (and consumed by the transition), or a bool's value.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

// From a state (or from any state when `from` is empty) to another, once every condition holds and, with
// an exit time, once the state's normalised time reaches it.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

// Calls `functionName` by name on the animator's object, with `stringParameter`, at `time` seconds of the
// state (every loop for a looping state).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
};

enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Scale, RotationZ, Alpha };

// A property of the animator's object (or of the child at `path`, "a/b") keyed over the state's time.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Scale;
    AnimationCurve curve;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one cycle
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    std::vector<AnimationTrack> tracks;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(std::string_view stateName) const;
};

// The states, parameters and transitions of an animator; built in code and registered by name.
class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    bool TryGetParameter(std::string_view parameterName, AnimatorParameter& out) const;

    // A controller registered under a name that is taken replaces the old one (and logs).
    static void Register(std::shared_ptr<const AnimatorController> controller);
    static bool TryGet(std::string_view controllerName, std::shared_ptr<const AnimatorController>& out);
    static void ClearRegistry();
};

}  // namespace engine
