#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}
class BnWSpriteRenderer;
class CampObjectBase;

// The picture of a board object: a main renderer and further parts, tinted together.
class ObjectSkin : public engine::Component {
  public:
    engine::Ref<BnWSpriteRenderer> viewRenderer;
    std::vector<engine::Ref<BnWSpriteRenderer>> listAdditionalRenderer;
    engine::Ref<CampObjectBase> campObject;
    std::string debugObjName;

    // Hangs the skin under the owner's pivot.
    void Initialize(CampObjectBase* obj);
    CampObjectBase* CampObject() const;
    std::shared_ptr<engine::Sprite> GetSprite() const;
    void Show(bool bShow);
    void SetSkinColor(SkinColorType type);
    void SetColor(const std::array<float, 4>& color);
    void ChangeOrderInLayer(int newOrder);
};
