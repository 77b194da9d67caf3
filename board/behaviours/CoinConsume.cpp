/*
 * Credits the row's amount to the player's coins, shows the coin popup and then reports success.
 * The row and the user data are checked before anything is earned, so a failed tap changes no
 * balance.
 */
#include "board/behaviours/CoinConsume.h"

#include "board/BoardServices.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectService.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/BehaviourSpecs.h"

void CoinConsume::OnConsume(std::function<void(bool)> OnFinished) {
    const ConsumeSpec* spec = nullptr;
    BasicUserDataContainer* user = DataManager::UserData();
    if (!TryGetConsumeSpec(spec, "[Error] 코인 {0}의 스펙 정보가 없습니다.") || user == nullptr) {
        if (OnFinished) OnFinished(false);
        return;
    }
    user->EarnCoin(spec->amount);
    BoardServices::Current().Objects().ShowCoinConsumePopup1();
    if (OnFinished) OnFinished(true);
}
