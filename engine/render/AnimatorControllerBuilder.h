#pragma once

#include <memory>
#include <string>

#include "engine/render/AnimatorController.h"

namespace engine {

// Builds a controller in code. States, events and tracks go to the layer and state added last; the first
// state of a layer is its default. A builder without a layer gets "Base Layer" when its first state is added.
//
//   AnimatorControllerBuilder("popup")
//       .State("popup_animator_show", 0.5f).Track(AnimatedProperty::Scale, showCurve)
//       .State("popup_animator_hide", 0.3f).Track(AnimatedProperty::Scale, hideCurve).Event(0.3f, "AnimEvt",
//       "hide") .Register();
class AnimatorControllerBuilder {
  public:
    explicit AnimatorControllerBuilder(std::string name);

    AnimatorControllerBuilder& Bool(const std::string& name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(const std::string& name);

    AnimatorControllerBuilder& Layer(const std::string& name);
    AnimatorControllerBuilder& State(const std::string& name, float length, bool loop = false);
    AnimatorControllerBuilder& Speed(float speed);
    AnimatorControllerBuilder& Event(float time, const std::string& functionName,
                                     const std::string& stringParameter = "");
    AnimatorControllerBuilder& Track(AnimatedProperty property, const AnimationCurve& curve,
                                     const std::string& path = "");
    AnimatorControllerBuilder& DefaultState(const std::string& name);

    // Transitions of the current layer; `from` empty means any state.
    AnimatorControllerBuilder& OnTrigger(const std::string& from, const std::string& to,
                                         const std::string& trigger);
    AnimatorControllerBuilder& OnBool(const std::string& from, const std::string& to,
                                      const std::string& parameter, bool value);
    AnimatorControllerBuilder& OnExitTime(const std::string& from, const std::string& to,
                                          float exitTime = 1.0f);
    AnimatorControllerBuilder& Transition(const AnimatorTransition& transition);

    std::shared_ptr<const AnimatorController> Build() const;
    // Builds and registers the controller under its name; returns it.
    std::shared_ptr<const AnimatorController> Register() const;

  private:
    AnimatorLayer& CurrentLayer();
    AnimatorState* CurrentState();

    AnimatorController controller_;
};

}  // namespace engine
