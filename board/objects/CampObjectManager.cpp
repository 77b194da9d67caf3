/*
 * Keeps the list of board objects in play and answers queries over it. AddCampObject puts an
 * object both in the lasting list and in a batch that the next UpdateMe takes, to show an arrow on
 * the first bone pile and the first treasure chest. The merge checks and GetObjects scan the
 * lasting list and pass over references that answer null. Clear despawns what is listed, while
 * Reset only forgets it.
 */
#include "board/objects/CampObjectManager.h"

#include <algorithm>

#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "data/TutorialStatic.h"

namespace {

constexpr ObjectChainType EGG_CHAINS[] = {
    ObjectChainType::Egg1,        ObjectChainType::Egg2,        ObjectChainType::Egg3,
    ObjectChainType::Egg4,        ObjectChainType::Egg5,        ObjectChainType::Egg6,
    ObjectChainType::Egg7,        ObjectChainType::EggSpecial1, ObjectChainType::EggSpecial2,
    ObjectChainType::EggSpecial3, ObjectChainType::EggSpecial4, ObjectChainType::EggSpecial5,
    ObjectChainType::EggRandom1,  ObjectChainType::EggRandom2,  ObjectChainType::EggRandom3,
    ObjectChainType::EggRandom4,  ObjectChainType::EggRandom5,
};

}  // namespace

CampObjectManager* CampObjectManager::Instance() {
    static CampObjectManager manager;
    return &manager;
}

void CampObjectManager::Init() {
    _bInited = true;
}

void CampObjectManager::AddCampObject(CampObjectBase* obj) {
    if (obj == nullptr) return;
    _listCampObject.emplace_back(obj);
    _listFrameAllocObjects.emplace_back(obj);
}

void CampObjectManager::RemoveCampObject(CampObjectBase* obj) {
    auto it = std::find_if(_listCampObject.begin(), _listCampObject.end(),
                           [obj](const engine::Ref<CampObjectBase>& held) { return held.Get() == obj; });
    if (it != _listCampObject.end()) _listCampObject.erase(it);
}

void CampObjectManager::UpdateMe(float delta) {
    std::vector<engine::Ref<CampObjectBase>> frame;
    // Swapping empties the batch before the loop, so an object added while an arrow is being shown
    // waits for the next call and cannot upset this iteration.
    frame.swap(_listFrameAllocObjects);
    for (const auto& ref : frame) {
        CampObjectBase* obj = ref.Get();
        if (obj == nullptr) continue;
        CampCell* origin = obj->campcell();
        if (origin == nullptr || origin->isclosed || origin->isRequiredHeal) continue;
        if (!TutorialStatic::bool_tutorialBonePileFirstAppered &&
            obj->ChainType() == ObjectChainType::BonePile) {
            // With two bone piles in one batch, the first sets the flag and only it gets an arrow.
            TutorialStatic::bool_tutorialBonePileFirstAppered = true;
            obj->ShowArrowGuid();
        } else if (!TutorialStatic::bool_tutorialChestFirstAppered &&
                   obj->ChainType() == ObjectChainType::TreasureChest) {
            TutorialStatic::bool_tutorialChestFirstAppered = true;
            obj->ShowArrowGuid();
        }
    }
}

bool CampObjectManager::CheckMergeable(ObjectChainType type, int level) const {
    int count = 0;
    for (const auto& ref : _listCampObject) {
        const CampObjectBase* obj = ref.Get();
        if (obj == nullptr || obj->ChainType() != type || obj->Level() != level) continue;
        const CampCell* origin = obj->campcell();
        // The count grows only after the cell passes both tests: four matching objects, two of
        // them on cells that need heal, count 2 and give false.
        if (origin != nullptr && !origin->isRequiredHeal && ++count >= 3) return true;
    }
    return false;
}

bool CampObjectManager::IsEggChain(ObjectChainType type) {
    for (ObjectChainType chain : EGG_CHAINS)
        if (chain == type) return true;
    return false;
}

bool CampObjectManager::CheckMergeableEgg() const {
    // Chains are not mixed: two level 1 objects of Egg1 and one of Egg2 give false.
    for (ObjectChainType chain : EGG_CHAINS)
        if (CheckMergeable(chain, 1)) return true;
    return false;
}

std::vector<CampObjectBase*> CampObjectManager::GetObjects(ObjectChainType type) const {
    std::vector<CampObjectBase*> result;
    for (const auto& ref : _listCampObject) {
        CampObjectBase* obj = ref.Get();
        if (obj == nullptr || obj->ChainType() != type) continue;
        // Unlike in CheckMergeable, an object without a cell is accepted here.
        if (obj->campcell() == nullptr || !obj->campcell()->isRequiredHeal) result.push_back(obj);
    }
    return result;
}

void CampObjectManager::Clear() {
    if (!_bInited) return;
    // Walks a copy, so a removal from _listCampObject during Despawn cannot invalidate the loop.
    for (const auto& ref : std::vector(_listCampObject))
        if (CampObjectBase* obj = ref.Get()) obj->Despawn();
    _listCampObject.clear();
}

void CampObjectManager::Reset() {
    EGG_MADE.Clear();
    // From here Clear does nothing until Init runs again.
    _bInited = false;
    _listCampObject.clear();
    _listFrameAllocObjects.clear();
}
