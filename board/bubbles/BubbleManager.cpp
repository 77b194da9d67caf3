/*
 * Moves bubbles through three lists: live, bursting and free. Spawn takes a free bubble or creates
 * one and makes it live, Despawn moves it to bursting and starts its burst, and OnBurstEnded puts
 * it back among the free ones. Sequence numbers are kept distinct among live and bursting bubbles,
 * while a free bubble's number may be taken by another. Initialize has to supply the template
 * before a bubble can be created.
 */
#include "board/bubbles/BubbleManager.h"

#include <algorithm>

#include "board/bubbles/Bubble.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "data/CampEngineConfig.h"
#include "data/registries/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

// A null bubble would match a dead reference, so callers pass a real one.
bool Holds(const std::vector<engine::Ref<Bubble>>& list, const Bubble* bubble) {
    return std::any_of(list.begin(), list.end(), [bubble](const auto& ref) { return ref.Get() == bubble; });
}

// Dead references are swept out in the same pass.
void Forget(std::vector<engine::Ref<Bubble>>& list, const Bubble* bubble) {
    std::erase_if(list, [bubble](const auto& ref) { return ref.Get() == nullptr || ref.Get() == bubble; });
}

engine::Vector3 Scatter(engine::Vector3 centre, float radius) {
    const engine::Vector2 offset = engine::Random::insideUnitCircle();
    return {centre.x + offset.x * radius, centre.y + offset.y * radius, centre.z};
}

}  // namespace

void BubbleManager::Initialize() {
    bubbleTemplate = AssetManager::Instance()->GetAssetTemplate(BUBBLE_ASSET_NAME);
}

// Free bubbles are reused oldest first, and references whose bubble is gone are thrown away on the
// way. Returns null only when a new bubble was needed and could not be created.
Bubble* BubbleManager::Spawn() {
    engine::Log::Info("Bubble Created");
    Bubble* bubble = nullptr;
    while (!listPool.empty() && bubble == nullptr) {
        bubble = listPool.front().Get();
        listPool.erase(listPool.begin());
    }
    if (bubble != nullptr) {
        // A pooled bubble keeps its number unless another bubble took it meanwhile.
        for (const auto& ref : live_)
            if (ref && ref->seqID == bubble->seqID) bubble->seqID = FreshSeq();
        for (const auto& ref : bursting_)
            if (ref && ref->seqID == bubble->seqID) bubble->seqID = FreshSeq();
        bubble->OnSpawn();
    } else {
        bubble = CreateBubble();
        if (bubble == nullptr) return nullptr;
        bubble->seqID = FreshSeq();
    }
    // The burst routine reports back through this reference; without it the bubble would never
    // return to the free list.
    bubble->owner = this;
    live_.emplace_back(bubble);
    return bubble;
}

// Hands out the counter and moves it on. The number may repeat after Despawn has turned the
// counter back, which is why spawning goes through FreshSeq.
int BubbleManager::GetSeqID() {
    const int seq = seqID;
    if (highestSEQ < seq) highestSEQ = seq;
    seqID += 1;
    return seq;
}

// Draws numbers until one is unused. With 0, 1 and 2 live, despawning 2 sets the counter back to
// 2; while that bubble still bursts, 2 is found in use and 3 is returned, but once it is free 2
// can be given out again.
int BubbleManager::FreshSeq() {
    while (true) {
        const int seq = GetSeqID();
        // Every live or bursting bubble holds a number handed out here, so one past them all is free.
        if (seq > maxIssued_) {
            maxIssued_ = seq;
            return seq;
        }
        bool used = false;
        for (const auto* list : {&live_, &bursting_})
            for (const auto& ref : *list)
                used = used || (ref && ref->seqID == seq);
        if (!used) {
            if (seq > maxIssued_) maxIssued_ = seq;
            return seq;
        }
    }
}

Bubble* BubbleManager::CreateBubble() {
    if (bubbleTemplate.empty()) {
        engine::Log::Error("[Bubble] 버블 템플릿이 없습니다.");
        return nullptr;
    }
    engine::GameObject* go =
        AssetManager::Instance()->InstantiateAssetTemplate(bubbleTemplate, CampObjectFactory::ObjectParent());
    if (go == nullptr) return nullptr;
    Bubble* bubble = go->GetComponent<Bubble>();
    if (bubble == nullptr) {
        engine::Log::Error("[Bubble] 버블 템플릿에 버블이 없습니다.");
        // An instance without the component is removed, or it would stay under the object parent
        // with nobody tracking it.
        engine::Destroy(go);
        return nullptr;
    }
    return bubble;
}

// A second call for the same bubble is ignored, since the first took it off the live list. It
// joins the bursting list before OnDespawn, so its number still counts as used during the burst.
void BubbleManager::Despawn(Bubble* bubble) {
    if (bubble == nullptr || !Holds(live_, bubble)) return;
    Forget(live_, bubble);
    bursting_.emplace_back(bubble);
    // Only the highest number is taken back; gaps lower down are left.
    if (bubble->seqID == highestSEQ) {
        seqID -= 1;
        highestSEQ = bubble->seqID - 1;
    }
    bubble->OnDespawn();
}

void BubbleManager::OnBurstEnded(Bubble& bubble) {
    Forget(bursting_, &bubble);
    if (!Holds(listPool, &bubble)) listPool.emplace_back(&bubble);
}

Bubble* BubbleManager::WrapAndSpawn(CampObjectBase* obj, engine::Vector3 position, float radius) {
    Bubble* bubble = Spawn();
    if (bubble == nullptr) return nullptr;
    bubble->AddCampObject(obj);
    // The object is already a child here, so it moves along with the bubble.
    bubble->transform()->SetPosition(Scatter(position, radius));
    return bubble;
}

std::vector<Bubble*> BubbleManager::WrapAndSpawn(const std::vector<CampObjectBase*>& listObjects,
                                                 engine::Vector3 centerPosition, float radius) {
    std::vector<Bubble*> bubbles;
    const int capacity = CampEngineConfig::BUBBLE_CAPACITY;
    // Rounds up: with a capacity of 4, 9 objects need (9 + 3) / 4 = 3 bubbles.
    const int count = (static_cast<int>(listObjects.size()) + capacity - 1) / capacity;
    for (int i = 0; i < count; ++i) {
        Bubble* bubble = Spawn();
        // If spawning stops early, the bubbles made so far share all the objects and may hold more
        // than the capacity.
        if (bubble == nullptr) break;
        bubble->transform()->SetPosition(Scatter(centerPosition, radius));
        bubbles.push_back(bubble);
    }
    // With no bubble at all, the objects stay where they are.
    if (bubbles.empty()) return bubbles;
    // Moved under their bubbles last first: objects made one after another leave their parent from the end
    // of its children, so a load that wraps a great many stays linear.
    for (size_t k = listObjects.size(); k-- > 0;)
        if (CampObjectBase* obj = listObjects[k])
            obj->transform()->SetParent(bubbles[k % bubbles.size()]->transform(), true);
    // Objects are dealt out in turn, so with 3 bubbles the first gets objects 0, 3 and 6. Going
    // forwards makes the earliest object of each bubble its icon.
    for (size_t k = 0; k < listObjects.size(); ++k)
        bubbles[k % bubbles.size()]->AddCampObject(listObjects[k]);
    return bubbles;
}

std::vector<Bubble*> BubbleManager::LiveBubbles() const {
    std::vector<Bubble*> out;
    for (const auto& ref : live_)
        if (Bubble* b = ref.Get()) out.push_back(b);
    return out;
}
