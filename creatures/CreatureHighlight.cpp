/*
 * Puts a marker under one creature's skin and takes it back once that creature is despawned.
 * Attach stores the creature with its life count, which DragonBase raises on every spawn and
 * despawn, so a reused object no longer matches. LateUpdate makes that comparison and calls
 * Detach.
 */
#include "creatures/CreatureHighlight.h"

#include "creatures/CreatureSkin.h"
#include "creatures/DragonBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void CreatureHighlight::Awake() {
    if (goHighlight) goHighlight->SetActive(false);
}

void CreatureHighlight::Attach(DragonBase* creature) {
    if (!goHighlight || !creature || !creature->Skin()) {
        // A failed attach also clears the earlier mark.
        Detach();
        return;
    }
    marked_ = engine::Ref<DragonBase>(creature);
    markedLife_ = creature->Life();
    goHighlight->transform()->SetParent(creature->Skin()->transform(), false);
    goHighlight->transform()->SetLocalPosition(engine::Vector3{0.0f, -0.25f, 0.0f});
    goHighlight->SetActive(true);
}

void CreatureHighlight::Detach() {
    marked_.Reset();
    markedLife_ = 0;
    if (!goHighlight) return;
    goHighlight->transform()->SetParent(transform(), false);
    goHighlight->SetActive(false);
}

DragonBase* CreatureHighlight::Marked() const {
    DragonBase* creature = marked_.Get();
    return creature && creature->Life() == markedLife_ ? creature : nullptr;
}

void CreatureHighlight::LateUpdate() {
    // The marked creature went into its pool: the marker comes home rather than ride the next dragon.
    if (marked_.Get() && !Marked()) Detach();
}
