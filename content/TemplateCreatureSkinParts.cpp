/*
 * Hands the skin and its name straight to CreatureTemplates::AddSkinParts and keeps no state.
 */
#include "content/TemplateCreatureSkinParts.h"

#include "content/CreatureTemplates.h"

void TemplateCreatureSkinParts::AddSkinParts(engine::GameObject& skin, const std::string& skinName) {
    CreatureTemplates::AddSkinParts(skin, skinName);
}
