/*
 * Maps resource names to pools and makes a pool the first time its name is asked for. InitGroup
 * can set the sizes beforehand, GetItem takes a container from the pool, and ReleaseItem passes it
 * back through the container itself. Growth of the pools is tallied during the frame and wiped in
 * LateUpdate.
 */
#include "board/objects/CampPoolManager.h"

#include "board/objects/CampPoolGroup.h"
#include "board/objects/CampPoolItemContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void CampPoolManager::Init() {
    _bInited = true;
}

CampPoolGroup& CampPoolManager::MakeGroup(std::string_view resourceName_, int poolsize, int expandunit) {
    auto group = std::make_shared<CampPoolGroup>();
    group->_manager = this;
    engine::GameObject* holder = engine::GameObject::Create(std::string(resourceName_), transform());
    group->_container = holder;
    group->_strResourceName = std::string(resourceName_);
    group->_intPoolsize = poolsize;
    group->_intExpandUnit = expandunit;
    _dictPool[std::string(resourceName_)] = group;
    // Comes last because it names the container object and fills the pool from the fields set
    // above.
    group->InitializeGroup();
    return *group;
}

std::shared_ptr<CampPoolItemContainer> CampPoolManager::GetItem(std::string_view resourceName_) {
    if (resourceName_.empty()) engine::Log::Info("ASG");
    auto it = _dictPool.find(resourceName_);
    CampPoolGroup& group =
        it != _dictPool.end() ? *it->second : MakeGroup(resourceName_, DEFAULT_POOLSIZE, DEFAULT_EXPANDUNIT);
    if (group.expandsize != 0) {
        expandsizethisframe += group.expandsize;
        expandstr += group.ToString();
        group.expandsize = 0;
    }
    return group.GetItem();
}

void CampPoolManager::InitGroup(std::string_view resourceName_, int poolsize, int expandunit) {
    // An existing pool keeps its sizes, so this must run before the first GetItem of that name to
    // have an effect.
    if (_dictPool.find(resourceName_) == _dictPool.end()) MakeGroup(resourceName_, poolsize, expandunit);
}

void CampPoolManager::ReleaseItem(CampPoolItemContainer* item) {
    if (item) item->Release();
}

bool CampPoolManager::TryGetGroup(std::string_view resourceName_, CampPoolGroup*& out) const {
    auto it = _dictPool.find(resourceName_);
    out = it != _dictPool.end() ? it->second.get() : nullptr;
    return out != nullptr;
}

void CampPoolManager::LateUpdate() {
    if (expandsizethisframe == 0) return;
    expandsizethisframe = 0;
    expandstr.clear();
}
