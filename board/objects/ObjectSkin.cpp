/*
 * Attaches a board object's picture to its pivot and passes tint and draw order on to its
 * renderers. SetSkinColor looks up the colour of a state and hands it to SetColor, which, like
 * ChangeOrderInLayer, reaches the main renderer and then the additional ones, skipping those that
 * are not set.
 */
#include "board/objects/ObjectSkin.h"

#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/CampObjectBase.h"
#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

struct SkinTint {
    SkinColorType type;
    GameConst::Tint color;
};

// A type without a row here leaves the current tint as it is.
constexpr SkinTint SKIN_TINTS[] = {
    {SkinColorType::NORMAL, GameConst::SKIN_COLOR_NORMAL},
    {SkinColorType::DEAD, GameConst::SKIN_COLOR_DEAD},
    {SkinColorType::COMPLETE_DEAD, GameConst::SKIN_COLOR_COMPLETE_DEAD},
};

}  // namespace

void ObjectSkin::Initialize(CampObjectBase* obj) {
    campObject = obj;
    debugObjName = obj ? obj->name() : std::string();
    // Without an owner the stored reference and name are emptied, but the skin stays under its
    // present parent.
    if (obj == nullptr) return;
    transform()->SetParent(obj->Pivot(), false);
    transform()->SetLocalPosition({0, 0, 0});
}

CampObjectBase* ObjectSkin::CampObject() const {
    return campObject.Get();
}

std::shared_ptr<engine::Sprite> ObjectSkin::GetSprite() const {
    return viewRenderer ? viewRenderer->GetSprite() : nullptr;
}

void ObjectSkin::Show(bool bShow) {
    gameObject()->SetActive(bShow);
}

void ObjectSkin::SetSkinColor(SkinColorType type) {
    for (const SkinTint& tint : SKIN_TINTS) {
        if (tint.type == type) {
            SetColor(tint.color);
            return;
        }
    }
}

void ObjectSkin::SetColor(const std::array<float, 4>& color) {
    // The main renderer may be missing while additional ones exist, so each is tested on its own.
    if (viewRenderer) viewRenderer->SetBnW(color);
    for (const auto& renderer : listAdditionalRenderer)
        if (renderer) renderer->SetBnW(color);
}

void ObjectSkin::ChangeOrderInLayer(int newOrder) {
    if (viewRenderer) viewRenderer->ChangeOrderInLayer(newOrder);
    for (const auto& renderer : listAdditionalRenderer)
        if (renderer) renderer->ChangeOrderInLayer(newOrder);
}
