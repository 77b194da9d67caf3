#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/AnimatorRuntime.h"
#include "engine/render/AnimatorStateInfo.h"

namespace engine {

class AnimatorController;
struct AnimationTrack;

// Plays an animator controller on its object each Update (scaled time). Events call their method by name
// on the object with their text; position, scale and rotation tracks write the object's (or a child's)
// transform, alpha tracks go to `alphaWriter` when one is set.
class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    // A registered controller by name; an unknown name logs and leaves the animator empty.
    bool SetController(std::string_view controllerName);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return runtime_.controller(); }

    void SetTrigger(std::string_view name) { runtime_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { runtime_.ResetTrigger(name); }
    void SetBool(std::string_view name, bool value) { runtime_.SetBool(name, value); }
    bool GetBool(std::string_view name) const { return runtime_.GetBool(name); }
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
        runtime_.Play(stateName, layer, normalizedTime);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const {
        return runtime_.GetCurrentAnimatorStateInfo(layer);
    }
    std::string_view CurrentStateName(int layer) const { return runtime_.CurrentStateName(layer); }
    bool HasState(int layer, std::string_view stateName) const { return runtime_.HasState(layer, stateName); }
    // Steps the animator by hand (Update does this with the frame time).
    void Advance(float deltaTime) { runtime_.Update(deltaTime); }

    std::function<void(const AnimationTrack&, float alpha)> alphaWriter;

  protected:
    void Update() override;
    // Re-activated after a disable: back to the default states and parameters.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void WriteTrack(const AnimationTrack& track, float value);

    AnimatorRuntime runtime_;
    bool wasDisabled_ = false;
};

}  // namespace engine
