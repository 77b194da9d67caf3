/*
 * Borrows a named effect from the pool, places it, and counts the duration down until the skill is
 * done and Destroy returns it.
 */
#include "board/skills/CampSkillFX.h"

#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "framework/AnimationPlayer.h"

void CampSkillFX::Ignite() {
    _timer = duration;
    if (CampPoolManager* pools = CampPoolManager::Instance()) effectItem = pools->GetItem(effectName);
    engine::GameObject* effect = effectItem ? effectItem->GetItem() : nullptr;
    // The timer is already set, so a missing effect still lets the skill end on time.
    if (effect == nullptr) return;
    effect->transform()->SetLocalPosition(position);
    if (playState)
        if (auto* animator = effect->GetComponent<engine::Animator>())
            AnimationPlayer::PlayAnimatorState(animator, "PLAY");
}

void CampSkillFX::UpdateMe(float delta) {
    _timer -= delta;
    if (_timer <= 0) isDone = true;
}

void CampSkillFX::Destroy() {
    if (effectItem) effectItem->Release();
    // Emptied so that a second Destroy releases nothing.
    effectItem.reset();
}
