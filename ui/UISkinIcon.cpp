/*
 * Prepares a skin object for display in a window by changing its layer, draw order, animation and
 * transform in place, then hands the same object back.
 */
#include "ui/UISkinIcon.h"

#include "board/objects/ObjectSkin.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameConfig.h"

engine::GameObject* UISkinIcon::Place(engine::GameObject* skin, engine::GameObject* holder, float scale) {
    if (!skin) return nullptr;
    const int uiLayer = engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI);
    for (engine::Transform* child : skin->GetComponentsInChildren<engine::Transform>(true))
        child->gameObject()->SetLayer(uiLayer);
    // An ObjectSkin applies the order itself; without one, the sprites found all get the same
    // order, 11.
    if (ObjectSkin* objectSkin = skin->GetComponent<ObjectSkin>()) {
        objectSkin->ChangeOrderInLayer(ICON_ORDER);
    } else {
        for (engine::SpriteRenderer* sprite : skin->GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->SetSortingOrder(ICON_ORDER);
    }
    // A still picture: no bobbing inside a window.
    for (engine::Animator* animator : skin->GetComponentsInChildren<engine::Animator>(true))
        animator->SetEnabled(false);
    // Parenting comes before the position and scale, so both are set relative to the holder. With
    // no holder the skin keeps its current parent but is still moved and scaled.
    if (holder) skin->transform()->SetParent(holder->transform(), false);
    skin->transform()->SetLocalPosition({0, 0, 0});
    skin->transform()->SetLocalScale({scale, scale, scale});
    return skin;
}
