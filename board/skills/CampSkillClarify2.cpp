/*
 * Splits a heal amount into orbs that fly to dead cells near the origin, heal them in small steps
 * and carry what is left to further cells. Ignite collects the dead cells and throws the first
 * orbs; UpdateMe then moves the orbs, retires finished ones and throws successors for those with
 * load left. The orbs share _listdeadcell as their pool of targets and, through each cell's
 * intHealReal, take account of what other orbs have already claimed. When no orb remains, the camp
 * data is saved and the skill is done.
 */
#include "board/skills/CampSkillClarify2.h"

#include <algorithm>
#include <cmath>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/LandService.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/Utility.h"

float CampSkillClarify2::RandomSide() {
    return engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

void CampSkillClarify2::Ignite() {
    _listdeadcell = camp->FineDeathUnlockedCell();
    if (_listdeadcell.empty() || origin == nullptr) {
        isDone = true;
        return;
    }
    std::vector<CampCell*> list = GetNearCellsList(*origin, true, NEAR_MARGIN);
    if (list.empty()) {
        isDone = true;
        return;
    }
    // No orb at all rather than a division by zero.
    if (splitCount <= 0) return;
    Vornalis::Utility::ShuffleList(list);
    // Integer division drops the remainder: 10 split three ways gives three orbs of 3. A negative
    // amount becomes 0, and such orbs fly but heal nothing.
    const int amount = std::max(0, healAmount) / splitCount;
    for (int i = 0; i < splitCount; ++i) {
        // The index relies on Range leaving out its upper bound. Targets are drawn independently,
        // so several orbs may head for one cell.
        CampCell* target = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        ThrowOrb(*origin, *target, amount, false);
    }
}

std::vector<CampCell*> CampSkillClarify2::GetNearCellsList(const CampCell& from, bool includecompletedead,
                                                           int offset) {
    if (_listdeadcell.empty()) return {};
    // The erase is lasting and shared: healed cells leave the pool, and a search without
    // completely dead cells drops those for later orbs too.
    std::erase_if(_listdeadcell, [includecompletedead](const CampCell* cell) {
        return !cell->isRequiredHeal || (!includecompletedead && cell->isCompleteDead);
    });
    long long best = -1;
    for (const CampCell* cell : _listdeadcell) {
        const long long dx = cell->posX - from.posX;
        const long long dy = cell->posY - from.posY;
        const long long d = dx * dx + dy * dy;
        if (best < 0 || d < best) best = d;
    }
    std::vector<CampCell*> out;
    for (CampCell* cell : _listdeadcell) {
        const long long dx = cell->posX - from.posX;
        const long long dy = cell->posY - from.posY;
        // The margin is added to the squared distance: with a nearest square of 4 and a margin of
        // 3, cells at 4 and 5 qualify and one at 8 does not. The test is strict, so a margin of 0
        // would shut out even the nearest cell.
        if (dx * dx + dy * dy < best + offset) out.push_back(cell);
    }
    return out;
}

void CampSkillClarify2::ThrowOrb(CampCell& from, CampCell& to, int amount, bool visitedCompleteDead) {
    auto orb = std::make_unique<ClarifyOrb>();
    orb->origincell = &from;
    orb->targetcell = &to;
    orb->remainedamount = amount;
    orb->visitedCompleteDead = visitedCompleteDead;
    orb->Throw(RandomSide());
    _listOrb.push_back(std::move(orb));
}

void CampSkillClarify2::UpdateMe(float delta) {
    if (isDone) return;
    // Also the way out when Ignite threw nothing because splitCount was not positive.
    if (_listOrb.empty()) {
        isDone = true;
        if (CampUserDataContainer* cells = DataManager::CampData()) cells->SaveToFile();
        return;
    }
    std::vector<std::unique_ptr<ClarifyOrb>> done;
    for (auto& orb : _listOrb)
        orb->UpdateMe(delta);
    for (auto it = _listOrb.begin(); it != _listOrb.end();) {
        if ((*it)->isdone) {
            // Finished orbs are moved out before any successor is thrown, since ThrowOrb appends
            // to _listOrb and could invalidate the iterators. Successors get their first update in
            // the next frame.
            done.push_back(std::move(*it));
            it = _listOrb.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& orb : done) {
        if (orb->remainedamount > 0) {
            // Searches from the cell where the orb ended, without completely dead cells once the
            // load has met one. If no cell is found, the rest of the load is dropped.
            std::vector<CampCell*> list =
                GetNearCellsList(*orb->targetcell, !orb->visitedCompleteDead, NEAR_MARGIN);
            if (!list.empty()) {
                CampCell* target =
                    list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
                ThrowOrb(*orb->targetcell, *target, orb->remainedamount, orb->visitedCompleteDead);
            }
        }
        orb->Release();
    }
}

void CampSkillClarify2::Destroy() {
    for (auto& orb : _listOrb)
        orb->Release();
    _listOrb.clear();
}

void CampSkillClarify2::ClarifyOrb::Throw(float side) {
    isthrowcomplete = false;
    flight_ = 0;
    const engine::Vector3 lift{HEIGHT_X, HEIGHT_Y, 0};
    path_ = CampSkillFlight(origincell->displayPos + lift, targetcell->displayPos + lift, side);
    if (CampPoolManager* pools = CampPoolManager::Instance())
        effectcontainer = pools->GetItem("Eff_purify_trail");
    // Without a pool or an item the orb still flies and heals, only unseen, because PlaceEffect
    // tests the pointer.
    if (effectcontainer) effect = effectcontainer->GetItem();
    PlaceEffect(0);
}

void CampSkillClarify2::ClarifyOrb::PlaceEffect(float t) {
    if (effect != nullptr) effect->transform()->SetLocalPosition(path_.At(t));
}

void CampSkillClarify2::ClarifyOrb::UpdateMe(float delta) {
    ELAPSED_TIME += delta;
    if (isdone) return;
    if (!isthrowcomplete) {
        flight_ += delta;
        PlaceEffect(std::min(1.0f, flight_ / FLIGHT_SECONDS));
        if (flight_ < FLIGHT_SECONDS) return;
        isthrowcomplete = true;
        _fHealDelay = DELAY_BETWEEN_HEAL;
        return;
    }
    _fHealDelay -= delta;
    if (_fHealDelay > 0) return;
    // Set anew rather than carried over, so an update heals at most once: frames of 0.05 seconds
    // give one step each, not two.
    _fHealDelay = DELAY_BETWEEN_HEAL;
    // The cell may have been healed by others while this orb was in the air; the load is then kept
    // for a successor.
    if (remainedamount <= 0 || !targetcell->isRequiredHeal) {
        isdone = true;
        return;
    }
    if (targetcell->isCompleteDead) {
        visitedCompleteDead = true;
        BoardServices::Current().Land().StartImmuneEffect(*targetcell);
        isdone = true;
        return;
    }
    // The elapsed time includes the flight, so the first steps after 2 seconds in the air heal up
    // to 3, and up to 4 once 3 seconds have passed. A successor starts again from 0.
    const int rate = static_cast<int>(std::ceil(ELAPSED_TIME));
    // The smallest limit wins: with 10 left in the orb, a rate of 3, and 18 of 20 already claimed
    // on the cell, the step heals 2.
    const int amount =
        std::min({remainedamount, rate, targetcell->intRequiredHeal - targetcell->intHealReal});
    if (amount <= 0) {
        // Nothing is left to heal here (a requirement below zero, or other orbs carry the rest): the cell
        // settles and the load goes on.
        if (targetcell->intCurrentHeal >= targetcell->intRequiredHeal) targetcell->ClarifyBySkill(0);
        isdone = true;
        return;
    }
    // Claimed before ClarifyBySkill, so another orb on the same cell sees only the need that is
    // still open.
    targetcell->intHealReal += amount;
    remainedamount -= amount;
    targetcell->ClarifyBySkill(amount);
}

void CampSkillClarify2::ClarifyOrb::Release() {
    if (effectcontainer) effectcontainer->Release();
    effectcontainer.reset();
    effect = nullptr;
}
