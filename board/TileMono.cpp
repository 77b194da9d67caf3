#include "board/TileMono.h"

#include <string>

#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void TileMono::Init() {
    if (_bIsSet) return;
    _bIsSet = true;
    spriterenderes = gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    mpbs.assign(spriterenderes.size(), {});
    mpbsdefault.assign(spriterenderes.size(), {});
    for (size_t i = 0; i < spriterenderes.size(); ++i) {
        spriterenderes[i]->GetPropertyBlock(mpbs[i]);
        spriterenderes[i]->GetPropertyBlock(mpbsdefault[i]);
    }
}

void TileMono::ApplyTint(const std::array<float, 4>& tint) {
    Init();
    for (size_t i = 0; i < spriterenderes.size(); ++i) {
        for (size_t p = 0; p < TINT_PROPERTIES.size(); ++p)
            mpbs[i].SetFloat(std::string(TINT_PROPERTIES[p]), tint[p]);
        spriterenderes[i]->SetPropertyBlock(mpbs[i]);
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
    for (size_t i = 0; i < spriterenderes.size(); ++i)
        spriterenderes[i]->SetPropertyBlock(mpbsdefault[i]);
}
