/*
 * Each sprite renderer has two property blocks here, a working one that takes the tints and a
 * default one that is never written after Init. Tinting and restoring both call Init first, so
 * they work even before Awake.
 */
#include "board/TileMono.h"

#include <string>

#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void TileMono::Init() {
    // A second pass would read already tinted blocks into mpbsdefault, and SetDefault could no
    // longer restore the look.
    if (_bIsSet) return;
    _bIsSet = true;
    spriterenderers = gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    mpbs.assign(spriterenderers.size(), {});
    mpbsdefault.assign(spriterenderers.size(), {});
    for (size_t i = 0; i < spriterenderers.size(); ++i) {
        spriterenderers[i]->GetPropertyBlock(mpbs[i]);
        spriterenderers[i]->GetPropertyBlock(mpbsdefault[i]);
    }
}

void TileMono::ApplyTint(const std::array<float, 4>& tint) {
    Init();
    for (size_t i = 0; i < spriterenderers.size(); ++i) {
        // Names and values pair by index, so tint must follow the order of TINT_PROPERTIES.
        for (size_t p = 0; p < TINT_PROPERTIES.size(); ++p)
            mpbs[i].SetFloat(std::string(TINT_PROPERTIES[p]), tint[p]);
        spriterenderers[i]->SetPropertyBlock(mpbs[i]);
    }
}

void TileMono::SetMono() {
    ApplyTint(GameConst::SKIN_COLOR_DEAD);
}

void TileMono::SetDeepMono() {
    ApplyTint(GameConst::SKIN_COLOR_COMPLETE_DEAD);
}

void TileMono::SetDefault() {
    Init();
    for (size_t i = 0; i < spriterenderers.size(); ++i)
        spriterenderers[i]->SetPropertyBlock(mpbsdefault[i]);
}
