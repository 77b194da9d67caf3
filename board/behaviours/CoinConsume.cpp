#include "board/behaviours/CoinConsume.h"

#include "board/behaviours/BehaviourServices.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectHooks.h"
#include "data/BasicUserDataContainer.h"
#include "data/BehaviourSpecs.h"
#include "data/DataManager.h"

void CoinConsume::OnConsume(std::function<void(bool)> OnFinished) {
    const ConsumeSpec* spec = nullptr;
    BasicUserDataContainer* user = DataManager::UserData();
    if (!TryGetConsumeSpec(spec, "[Error] 코인 {0}의 스펙 정보가 없습니다.") || user == nullptr) {
        if (OnFinished) OnFinished(false);
        return;
    }
    user->EarnCoin(spec->amount);
    CampObjectHooks& hooks = CampObjectHooks::Instance();
    if (hooks.showCoinConsumePopup1) hooks.showCoinConsumePopup1();
    if (OnFinished) OnFinished(true);
}
