#pragma once

#include <vector>

#include "board/behaviours/ConsumeBehaviour.h"
#include "data/specs/BehaviourSpecs.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// An egg nest: rolls how many eggs it holds, gives one per tap next to itself and shows up to three.
class NestConsume : public ConsumeBehaviour {
  public:
    static constexpr int EGG_PICTURES = 3;

    int eggCount = 0;
    NestSpec nestSpec;
    std::vector<engine::Ref<engine::GameObject>> listImgEggs;

    void Initialize(CampObjectBase* host) override;
    void OnSpawn() override;
    void OnConsume(std::function<void(bool)> OnFinished) override;
    void UpdateImages() override;
    bool IsTapable() const override { return usable_; }

  private:
    // False for this life when the egg count could not be rolled; the next life rolls again.
    bool usable_ = true;
};
