/*
 * Turns an egg nest's taps into eggs on nearby cells. OnSpawn rolls the egg count unless the
 * record still holds one, OnConsume rolls and places one egg per tap, and UpdateImages matches the
 * pictures to the count left. A failed count roll clears usable_, which makes the nest untappable
 * for that life.
 */
#include "board/behaviours/NestConsume.h"

#include <fmt/format.h>

#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectSkin.h"
#include "board/quests/EventManager.h"
#include "data/saves/CampObjectData.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void NestConsume::Initialize(CampObjectBase* host) {
    ObjectBehaviour::Initialize(host);
    NestSpec* row = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (host == nullptr || specs == nullptr || !specs->TryGetNestSpec(host->ObjectID(), row) ||
        row == nullptr) {
        engine::Log::Error(
            fmt::format("[Error] 알둥지 {}의 스펙 정보가 없습니다.", host ? host->ObjectID() : 0));
        Remove();
        return;
    }
    nestSpec = *row;
    ObjectSkin* skin = host->newSkin.Get();
    if (skin == nullptr) return;
    // Index order matters, since UpdateImages pairs each list position with its own threshold. A
    // picture that is not found is left out, and the list is then too short for UpdateImages to
    // act.
    for (int i = 0; i < EGG_PICTURES; ++i)
        if (engine::Transform* egg = skin->transform()->Find(fmt::format("pivotEggs/imgEgg ({})", i)))
            listImgEggs.emplace_back(egg->gameObject());
}

// Does not call the base, which would set the count to 1. A positive saved count is kept, so a
// nest with 2 eggs left comes back with 2.
void NestConsume::OnSpawn() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr || host->data == nullptr) return;
    usable_ = true;
    if (host->data->consumeData.remainConsumeCount <= 0) {
        int count = 0;
        if (!nestSpec.diceEggCount.TryRollDice(count) || count <= 0) {
            engine::Log::Error(
                fmt::format("[Error] 알둥지 {}의 최대 알 갯수 계산중 오류 발생 .", host->ObjectID()));
            usable_ = false;
            return;
        }
        engine::Log::Warning(fmt::format("[Error] 알둥지 {}의 최대 알 갯수 : {}", host->ObjectID(), count));
        host->SetConsumeCount(count);
    }
    UpdateImages();
}

// Reports true only when an egg reached a cell. If no cell could take it, the rolled id is dropped
// and the next tap rolls again.
void NestConsume::OnConsume(std::function<void(bool)> OnFinished) {
    CampObjectBase* host = hostObject.Get();
    bool placed = false;
    int eggID = 0;
    if (host == nullptr || !usable_) {
        // Nothing to give.
    } else if (!nestSpec.diceEggResult.TryRollDice(eggID)) {
        engine::Log::Error(fmt::format("[Error] 알둥지 {}이 내보낼 알 결정 실패 ", host->ObjectID()));
    } else if (CampEngine::SpawnObjectToNearCell(host->campcell(), eggID)) {
        placed = true;
        // Raised only for a placed egg, and before the callback, while the host's spec is still
        // needed.
        EventManager::RaiseQuest(QuestType::TAP_NEST, host->Spec().chainID);
    }
    if (OnFinished) OnFinished(placed);
}

void NestConsume::UpdateImages() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr || host->data == nullptr || listImgEggs.size() <= 2) return;
    const int remain = host->data->consumeData.remainConsumeCount;
    // Pictures disappear from the first one on: with 2 eggs left the flags are false, true, true,
    // with 1 left only the last is true, and more than 3 still show three.
    const bool shown[EGG_PICTURES] = {remain > 2, remain > 1, true};
    for (int i = 0; i < EGG_PICTURES; ++i)
        if (engine::GameObject* egg = listImgEggs[i].Get()) egg->SetActive(shown[i]);
}
