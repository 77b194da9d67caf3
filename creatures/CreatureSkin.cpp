/*
 * Builds and drives what is seen of a creature. Initialize ties the skin to its dragon, collects
 * the animators and the optional child pivots, and places the skin and a separate item pivot under
 * the dragon's pivot. After that DragonBase sends triggers and bools to the body animator, while
 * an animation can answer through the message "AnimEvt".
 */
#include "creatures/CreatureSkin.h"

#include "creatures/DragonBase.h"
#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

void RegisterSkinMessages() {
    // The static local makes the registration run once, however many skins are constructed.
    static const bool registered = [] {
        engine::RegisterMessage<CreatureSkin>("AnimEvt", &CreatureSkin::AnimEvt);
        return true;
    }();
    (void)registered;
}

}  // namespace

CreatureSkin::CreatureSkin() {
    RegisterSkinMessages();
}

DragonBase* CreatureSkin::CreatureOfCollider(const engine::Collider2D& collider) {
    engine::GameObject* owner = collider.gameObject();
    // Looks on the collider's own object and not on its parents.
    CreatureSkin* skin = owner ? owner->GetComponent<CreatureSkin>() : nullptr;
    return skin ? skin->Creature() : nullptr;
}

void CreatureSkin::Initialize(DragonBase* creature) {
    _creature = creature;
    animatorBody = gameObject()->GetComponent<engine::Animator>();
    animatorWing = nullptr;
    if (engine::Transform* wings = transform()->Find("pivotWings"))
        animatorWing = wings->gameObject()->GetComponent<engine::Animator>();
    pivotEyes = nullptr;
    if (engine::Transform* eyes = transform()->Find("pivotEyes")) {
        pivotEyes = eyes->gameObject();
        pivotEyes->SetActive(false);
    }
    engine::Transform* creaturePivot = creature ? creature->Pivot() : nullptr;
    if (!creaturePivot) return;
    transform()->SetParent(creaturePivot, false);
    transform()->SetLocalPosition(engine::Vector3{});
    // The item sits just above the head: the sprite's height in units, plus a little.
    float height = 0.0f;
    if (auto* view = gameObject()->GetComponent<engine::SpriteRenderer>())
        if (const auto& sprite = view->sprite()) height = sprite->worldHeight();
    // Hung on the creature's pivot rather than on the skin, the item pivot stays active when Show
    // hides the skin. A repeated Initialize reuses it.
    if (!pivotItem) {
        engine::GameObject* item = engine::GameObject::Create("pivotItem", creaturePivot);
        pivotItem = item ? item->transform() : nullptr;
    }
    if (pivotItem)
        pivotItem->SetLocalPosition(
            engine::Vector3{0.0f, height + GameConst::CREATURE_HARVEST_ITEM_PIVOT_Y, 0.0f});
}

void CreatureSkin::Show(bool show) {
    gameObject()->SetActive(show);
}

engine::Transform* CreatureSkin::GetItemPivot() const {
    // Falls back to the skin itself when Initialize found no creature pivot.
    return pivotItem ? pivotItem : transform();
}

void CreatureSkin::SetAnimTrigger(const std::string& triggerName) {
    if (!animatorBody) return;
    engine::Log::Info("Creature Trigger : " + triggerName);
    animatorBody->SetTrigger(triggerName);
}

void CreatureSkin::SetAnimBool(const std::string& boolName, bool value) {
    if (animatorBody) animatorBody->SetBool(boolName, value);
}

void CreatureSkin::AnimEvt(std::string evtType) {
    // This switches off the whole object, so it takes a Show(true) from outside, such as
    // DragonBase::ShowSkin, to bring it back.
    if (evtType == "hide") Show(false);
}
