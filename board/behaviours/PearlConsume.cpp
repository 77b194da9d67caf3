/*
 * Credits the row's amount to the player's pearls, reports success and only then starts the pearl
 * tutorial. A missing row or missing user data reports false, with nothing earned and no tutorial.
 */
#include "board/behaviours/PearlConsume.h"

#include "board/BoardServices.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectService.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/BehaviourSpecs.h"

void PearlConsume::OnConsume(std::function<void(bool)> OnFinished) {
    const ConsumeSpec* spec = nullptr;
    BasicUserDataContainer* user = DataManager::UserData();
    if (!TryGetConsumeSpec(spec, "[Error] 진주 {0}의 스펙 정보가 없습니다.") || user == nullptr) {
        if (OnFinished) OnFinished(false);
        return;
    }
    user->EarnPearl(spec->amount);
    if (OnFinished) OnFinished(true);
    BoardServices::Current().Objects().StartPearlConsumeTutorial();
}
