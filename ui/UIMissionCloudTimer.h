#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CampEngine;
class UIRemainTimer;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Shows the wait for the next mission island on its cloud while the wait runs; the cloud's animator (on the
// same object) fades the cloud in when a wait runs while it is hidden. The cloud is a puff over each cell
// the awaited island will raise, with the countdown in their middle.
class UIMissionCloudTimer : public engine::Component {
  public:
    static constexpr const char* kHiddenState = "HIDDEN";

    engine::Ref<CampEngine> campEngine;
    engine::Ref<UIRemainTimer> remainTimer;
    // The template of one puff and the order the puffs draw at.
    std::string puffTemplate;
    int puffSortingOrder = 0;
    // Holds the countdown.
    engine::Ref<engine::Transform> countdownHolder;

    // The cloud's alpha, as its animator writes it.
    void SetAlpha(float alpha);
    // Lays the puffs over the cells of the mission's island (none for a mission without one).
    void LayOut(int missionLevel);
    int PuffCount() const { return static_cast<int>(_puffs.size()); }

  protected:
    void Update() override;

  private:
    std::vector<engine::Ref<engine::GameObject>> _puffs;
    int _laidOutLevel = -1;
    float _alpha = 0;
};
