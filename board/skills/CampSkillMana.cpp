/*
 * Carries an amount of mana from a board cell to the chest island as three timed steps: a short
 * wait, a curved flight and a pause before earning. UpdateMe advances one step at a time; Throw
 * sets up the curve and the pooled trail, and Land hands over the mana. Destroy must follow, since
 * Land hides the effect but leaves the pool item held.
 */
#include "board/skills/CampSkillMana.h"

#include "board/CampCell.h"
#include "board/chestisland/ChestIsland.h"
#include "board/chestisland/ChestIslandManager.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// On false, out is left unwritten: there is no manager, no island or no chest pivot.
[[nodiscard]] bool TryGetChestPivot(engine::Vector3& out) {
    if (!ChestIslandManager::HasInstance()) return false;
    ChestIsland* island = ChestIslandManager::Instance()->island.Get();
    engine::Transform* pivot = island != nullptr ? island->PivotChest() : nullptr;
    if (pivot == nullptr) return false;
    out = pivot->position();
    return true;
}

}  // namespace

// The flight and the earning run on the skill's own clock, so nothing is left to call into a skill
// that the runner has dropped.
void CampSkillMana::UpdateMe(float delta) {
    if (isDone) return;
    if (!throwcomplete) {
        _timer -= delta;
        if (_timer > 0) return;
        engine::Vector3 target;
        // Set before the target check, so the throw is tried once and not again on later frames.
        throwcomplete = true;
        if (origin == nullptr || !TryGetChestPivot(target)) {
            isDone = true;
            return;
        }
        Throw(target);
        return;
    }
    if (!landed_) {
        // Time runs on even without an effect object, so an empty pool costs the trail but not the
        // mana. At 0.5 s the curve is read at 0.5 / 2.0 = 0.25.
        flown_ += delta;
        if (engine::GameObject* effect = effectObject_.Get())
            effect->transform()->SetLocalPosition(flight_.At(flown_ / FLIGHT_SECONDS));
        if (flown_ < FLIGHT_SECONDS) return;
        landed_ = true;
        earnTimer_ = EARN_DELAY;
        return;
    }
    earnTimer_ -= delta;
    if (earnTimer_ <= 0) Land();
}

void CampSkillMana::Throw(engine::Vector3 target) {
    flight_ = CampSkillFlight(origin->displayPos, target, CampSkillFlight::RandomSide());
    if (CampPoolManager* pools = CampPoolManager::Instance()) _effect = pools->GetItem(TRAIL_EFFECT);
    engine::GameObject* effect = _effect ? _effect->GetItem() : nullptr;
    effectObject_ = engine::Ref<engine::GameObject>(effect);
    if (effect != nullptr) effect->transform()->SetLocalPosition(origin->displayPos);
}

void CampSkillMana::Land() {
    // Looked up again because over two seconds have passed since the target was found.
    if (ChestIslandManager::HasInstance()) ChestIslandManager::Instance()->OnEarnMana(manaAmount);
    if (engine::GameObject* effect = effectObject_.Get()) effect->SetActive(false);
    isDone = true;
}

void CampSkillMana::Destroy() {
    if (_effect) _effect->Release();
    _effect.reset();
    effectObject_.Reset();
}
