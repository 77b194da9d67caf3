/*
 * Registers a one-sprite template for each row of a table, so adding an effect takes only a new
 * row.
 */
#include "content/SkillEffectTemplates.h"

#include <cstdint>
#include <string>

#include "content/ArtSkins.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The name is both the template's key and its sprite name; the colour's top byte is its alpha, so
// 0xC0 is partly clear and 0xFF solid.
struct EffectRow {
    const char* name;
    uint32_t argb;
    int size;
};

// A square of colour stands in when the art has no sprite.
constexpr EffectRow kSkillEffects[] = {
    {"Eff_purify_trail", 0xC07FFFD4u, 32},
    {"Eff_bubble_trail", 0xC0BFE9FFu, 24},
    {"ImmunedEffect", 0x909EF0FFu, 60},
    {"TooTiredEffect", 0xFF7C83E8u, 60},
};

}  // namespace

void SkillEffectTemplates::Register() {
    for (const EffectRow& row : kSkillEffects) {
        const EffectRow effect = row;
        // The builder runs later, so it captures its own copy of the row.
        engine::Templates::Register(effect.name, [effect](engine::GameObject& root) {
            auto* sr = root.AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(
                ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, effect.name, effect.argb, effect.size));
            sr->SetSortingOrder(EFFECT_ORDER);
        });
    }
}
