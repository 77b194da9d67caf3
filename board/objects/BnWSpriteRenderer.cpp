/*
 * Swaps the sprite and the grey tint of a wrapped sprite renderer. Awake copies the renderer's
 * property block into mpb; a tint call then changes four floats in that copy and writes the whole
 * block back, so tinting does nothing before Awake has run.
 */
#include "board/objects/BnWSpriteRenderer.h"

#include "data/registries/SpriteManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void BnWSpriteRenderer::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    mpb.emplace();
    // Starting from the renderer's present block keeps properties that were set on it earlier.
    if (spriteRenderer) spriteRenderer->GetPropertyBlock(*mpb);
}

std::shared_ptr<engine::Sprite> BnWSpriteRenderer::GetSprite() const {
    return spriteRenderer ? spriteRenderer->sprite() : nullptr;
}

void BnWSpriteRenderer::SetSprite(const std::string& spriteName) {
    std::shared_ptr<engine::Sprite> sprite;
    // A name the atlas does not hold leaves the shown sprite as it is.
    if (!spriteRenderer || !SpriteManager::Instance()->TryGetSprite(std::string(ATLAS), spriteName, sprite))
        return;
    spriteRenderer->SetSprite(std::move(sprite));
}

void BnWSpriteRenderer::ChangeOrderInLayer(int newOrder) {
    if (spriteRenderer) spriteRenderer->SetSortingOrder(newOrder);
}

void BnWSpriteRenderer::SetMPB(float amount, float r, float g, float b) {
    if (!mpb || !spriteRenderer) return;
    const float values[] = {amount, r, g, b};
    // values must stay in the order of PROPERTIES, the amount first.
    for (size_t i = 0; i < PROPERTIES.size(); ++i)
        mpb->SetFloat(std::string(PROPERTIES[i]), values[i]);
    spriteRenderer->SetPropertyBlock(*mpb);
}

void BnWSpriteRenderer::SetBnW(const std::array<float, 4>& color) {
    SetMPB(color[0], color[1], color[2], color[3]);
}

void BnWSpriteRenderer::SetBnW(float amount, float r, float g, float b) {
    SetMPB(amount, r, g, b);
}

void BnWSpriteRenderer::SetColorful() {
    SetMPB(0, 1, 1, 1);
}
