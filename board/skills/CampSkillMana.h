#pragma once

#include <memory>

#include "board/skills/CampSkillBase.h"
#include "board/skills/CampSkillFlight.h"
#include "engine/core/Ref.h"

class Camp;
class CampCell;
class CampPoolItemContainer;
namespace engine {
class GameObject;
}

// Mana from a used mana stone flies to the chest island's chest and is earned there a moment after it
// lands. With no chest island in play the mana is lost.
class CampSkillMana : public CampSkillBase {
  public:
    static constexpr float DELAY_BETWEEN_HEALING = 0.01f;
    static constexpr float FLIGHT_SECONDS = 2.0f;
    static constexpr float EARN_DELAY = 0.2f;
    static constexpr const char* TRAIL_EFFECT = "Eff_purify_trail";

    CampSkillMana(Camp& camp_, CampCell& origin_, int manaAmount_)
        : camp(&camp_), origin(&origin_), manaAmount(manaAmount_) {}

    void Ignite() override { _timer = DELAY_BETWEEN_HEALING; }
    void UpdateMe(float delta) override;
    void Destroy() override;

    Camp* camp = nullptr;
    CampCell* origin = nullptr;
    int manaAmount = 0;
    float _timer = 0;
    bool throwcomplete = false;
    std::shared_ptr<CampPoolItemContainer> _effect;

  private:
    void Throw(engine::Vector3 target);
    void Land();

    CampSkillFlight flight_;
    engine::Ref<engine::GameObject> effectObject_;
    float flown_ = 0;
    bool landed_ = false;
    float earnTimer_ = 0;
};
