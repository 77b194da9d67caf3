/*
 * Keeps the instances of one resource name and hands them out in turn. Expand makes containers,
 * which owned_ keeps alive while _listItems queues the free ones as plain pointers. GetItem takes
 * from the front and grows an empty queue, and Return puts a container back at the end.
 */
#include "board/objects/CampPoolGroup.h"

#include <algorithm>

#include "board/objects/CampPoolItemContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/ResourceManager.h"

void CampPoolGroup::InitializeGroup() {
    if (engine::GameObject* holder = _container.Get()) holder->SetName(_strResourceName);
    Expand(_intPoolsize);
}

void CampPoolGroup::SetItem(std::string resourceName_, int poolsize, int expendunit) {
    _strResourceName = std::move(resourceName_);
    _intPoolsize = poolsize;
    _intExpandUnit = expendunit;
    InitializeGroup();
}

void CampPoolGroup::Expand(int count) {
    for (int i = 0; i < count; ++i) {
        const std::string templateName = Vornalis::ResourceManager::Instance()->GetByStr(_strResourceName);
        engine::GameObject* instance = engine::Templates::Instantiate(templateName);
        // Without a usable template an empty object of the same name stands in, so the pool still
        // fills.
        if (instance == nullptr) instance = engine::GameObject::Create(_strResourceName);
        if (instance == nullptr) return;
        // The group must already be held by a shared_ptr, or this weak link would be empty. A
        // strong link would form a cycle with owned_ and keep both alive.
        auto item = std::make_shared<CampPoolItemContainer>(instance, weak_from_this());
        owned_.push_back(item);
        _listItems.push_back(item.get());
    }
}

std::shared_ptr<CampPoolItemContainer> CampPoolGroup::GetItem() {
    if (_listItems.empty() && _intExpandUnit > 0) {
        Expand(_intExpandUnit);
        // Kept until CampPoolManager::GetItem next asks this group, which adds it to the frame's
        // tally and zeroes it.
        expandsize = _intExpandUnit;
    }
    // Instances destroyed from outside are dropped from the pool.
    while (!_listItems.empty() && !_listItems.front()->_sceneObject)
        _listItems.pop_front();
    if (_listItems.empty()) return nullptr;
    CampPoolItemContainer* item = _listItems.front();
    _listItems.pop_front();
    item->free_ = false;
    // Finds the owning pointer for the plain one from the queue, so the caller shares ownership.
    for (const auto& held : owned_)
        if (held.get() == item) return held;
    return nullptr;
}

void CampPoolGroup::Return(CampPoolItemContainer* item) {
    // The search keeps a container from being queued twice and then handed to two takers.
    if (std::find(_listItems.begin(), _listItems.end(), item) == _listItems.end()) _listItems.push_back(item);
}

std::string CampPoolGroup::ToString() const {
    return "+" + _strResourceName + ":" + std::to_string(expandsize) + "+";
}
