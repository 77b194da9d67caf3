/*
 * Credits the row's amount to the player's diamonds and reports success; a missing row or missing
 * user data reports false before anything is earned.
 */
#include "board/behaviours/DiamondConsume.h"

#include "board/objects/CampObjectBase.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/BehaviourSpecs.h"

void DiamondConsume::OnConsume(std::function<void(bool)> OnFinished) {
    const ConsumeSpec* spec = nullptr;
    BasicUserDataContainer* user = DataManager::UserData();
    if (!TryGetConsumeSpec(spec, "[Error] 다이아 {0}의 스펙 정보가 없습니다.") || user == nullptr) {
        if (OnFinished) OnFinished(false);
        return;
    }
    user->EarnDiamon(spec->amount);
    if (OnFinished) OnFinished(true);
}
