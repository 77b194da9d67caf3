/*
 * Declares the heal-orb skill together with the orb it throws. The skill owns its orbs, while both
 * hold plain pointers to cells, so the camp and its cells must outlive the skill. Each orb holds
 * its own pooled effect and gives it back through Release.
 */
#pragma once

#include <memory>
#include <vector>

#include "board/skills/CampSkillBase.h"
#include "board/skills/CampSkillFlight.h"
#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampPoolItemContainer;
namespace engine {
class GameObject;
}

// Heal orbs: thrown from a cell onto the nearest dead cells, each heals its cell step by step at a rising
// rate and passes what it has left on to a dead cell near it.
class CampSkillClarify2 : public CampSkillBase {
  public:
    class ClarifyOrb {
      public:
        static constexpr float DELAY_BETWEEN_HEAL = 0.02f;
        static constexpr float FLIGHT_SECONDS = 2.0f;
        static constexpr float HEIGHT_X = 0.06f;
        static constexpr float HEIGHT_Y = 0.22f;

        CampCell* origincell = nullptr;
        CampCell* targetcell = nullptr;
        int remainedamount = 0;
        std::shared_ptr<CampPoolItemContainer> effectcontainer;
        engine::GameObject* effect = nullptr;
        // Passed on to successors, whose target search then leaves out completely dead cells.
        bool visitedCompleteDead = false;
        bool isdone = false;
        bool isthrowcomplete = false;
        float _fHealDelay = 0;
        // Runs from the throw on, flight included; rounded up, it caps the heal of one step.
        float ELAPSED_TIME = 0;

        void Throw(float side);
        void UpdateMe(float delta);
        void Release();

      private:
        CampSkillFlight path_;
        float flight_ = 0;
        void PlaceEffect(float t);
    };

    // Added to the squared distance of the nearest cell, not to the distance itself.
    static constexpr int NEAR_MARGIN = 3;

    CampSkillClarify2(Camp& camp_, CampCell& origin_, int healAmount_, int splitCount_)
        : camp(&camp_), origin(&origin_), healAmount(healAmount_), splitCount(splitCount_) {}

    void Ignite() override;
    void UpdateMe(float delta) override;
    void Destroy() override;

    Camp* camp = nullptr;
    CampCell* origin = nullptr;
    int healAmount = 0;
    int splitCount = 0;
    // Filled by Ignite and only shrunk by later searches, so a cell that dies after the start is
    // not targeted.
    std::vector<CampCell*> _listdeadcell;
    std::vector<std::unique_ptr<ClarifyOrb>> _listOrb;

    std::vector<CampCell*> GetNearCellsList(const CampCell& from, bool includecompletedead, int offset);

  private:
    void ThrowOrb(CampCell& from, CampCell& to, int amount, bool visitedCompleteDead);
    static float RandomSide();
};
