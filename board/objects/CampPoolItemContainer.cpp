/*
 * Wraps one pooled instance, remembering the local transform it had when made. The constructor
 * parks it inactive under the group's container object; after the group hands the container out,
 * GetItem restores the transform and activates the instance, and Release parks and queues it
 * again.
 */
#include "board/objects/CampPoolItemContainer.h"

#include "board/objects/CampPoolGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

CampPoolItemContainer::CampPoolItemContainer(engine::GameObject* instance, std::weak_ptr<CampPoolGroup> group)
    : _sceneObject(instance), _group(std::move(group)) {
    if (instance == nullptr) return;
    engine::Transform* t = instance->transform();
    // Recorded before the parent changes below, so these are the values of the fresh instance.
    _originalPosition = t->localPosition();
    _originalScale = t->localScale();
    _originalRotation = t->localRotation();
    instance->SetActive(false);
    if (auto g = _group.lock())
        if (engine::GameObject* holder = g->_container.Get()) t->SetParent(holder->transform(), false);
}

engine::GameObject* CampPoolItemContainer::GetItem() {
    engine::GameObject* go = _sceneObject.Get();
    if (go == nullptr) return nullptr;
    engine::Transform* t = go->transform();
    t->SetLocalPosition(_originalPosition);
    t->SetLocalScale(_originalScale);
    t->SetLocalRotation(_originalRotation);
    go->SetActive(true);
    return go;
}

void CampPoolItemContainer::Release() {
    // free_ starts true and CampPoolGroup::GetItem clears it, so this also stops a release before
    // the first take.
    if (free_) return;
    std::shared_ptr<CampPoolGroup> group = _group.lock();
    engine::GameObject* go = _sceneObject.Get();
    if (go != nullptr) {
        go->SetActive(false);
        if (group)
            if (engine::GameObject* holder = group->_container.Get())
                go->transform()->SetParent(holder->transform(), false);
    }
    free_ = true;
    // A container whose instance is gone is marked free but not queued, so it is not handed out
    // again.
    if (group && go != nullptr) group->Return(this);
}

void CampPoolItemContainer::ResetParent() {
    std::shared_ptr<CampPoolGroup> group = _group.lock();
    engine::GameObject* go = _sceneObject.Get();
    if (!group || go == nullptr) return;
    if (engine::GameObject* holder = group->_container.Get())
        go->transform()->SetParent(holder->transform(), true);
    // Rotation and scale are written after the parent change, so it cannot alter them; position is
    // not restored here.
    go->transform()->SetLocalRotation(_originalRotation);
    go->transform()->SetLocalScale(_originalScale);
}
