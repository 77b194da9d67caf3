/*
 * Holds board objects taken off their cells and shows the first one's picture until the bubble
 * bursts. Each held object is kept in two parallel vectors, the reference and the life serial it
 * had when wrapped, and readers trust an entry only while both still agree. OnSpawn readies a
 * reused bubble; OnDespawn starts the burst, which empties the bubble, waits for the animation and
 * then reports to the owner, so the bubble can be reused. The arrow guide is borrowed from a pool
 * and given back when the burst begins.
 */
#include "board/bubbles/Bubble.h"

#include <algorithm>

#include "board/bubbles/BubbleManager.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "board/objects/ObjectSkin.h"
#include "board/objects/PoolItemDespawner.h"
#include "data/CampEngineConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float ARROW_SCALE = 0.8f;
// Local to the bubble, so the arrow moves along with it.
constexpr engine::Vector3 ARROW_POSITION{0, 0.9f, 0};
}  // namespace

// Null is ignored. The reference and the serial are pushed together, because the counting and
// clean-up code pairs them by index. The capacity is not checked here; a caller that cares asks
// IsFull first.
void Bubble::AddCampObject(CampObjectBase* campObj) {
    if (campObj == nullptr) return;
    campObj->OnObjectEvt(EVT_OBJECT::BUBBLED);
    if (ObjectSkin* skin = campObj->newSkin.Get()) skin->Show(false);
    listContainCampObjects.emplace_back(campObj);
    heldLives_.push_back(campObj->lifeSerial);
    // Every cell of its footprint lets it go, not only the anchor (saved x, y become -1).
    campObj->DetachFromCampCells();
    campObj->transform()->SetParent(transform(), true);
    campObj->Hide();
    // The icon comes from the front entry, so later additions leave it as it is.
    if (listContainCampObjects.size() == 1) UpdateIcon();
}

void Bubble::SetPosition(engine::Vector3 worldPosition) {
    transform()->SetPosition({worldPosition.x, worldPosition.y, seqID * CampEngineConfig::BUBBLE_Z_OFFSET});
}

void Bubble::UpdateIcon() {
    // Stale entries go first, so the front one is an object still held and not a recycled one.
    DropStale();
    if (listContainCampObjects.empty()) {
        engine::Log::Error("[Error] 빈 버블!! ");
        return;
    }
    engine::SpriteRenderer* icon = spriteIcon.Get();
    CampObjectBase* first = listContainCampObjects.front().Get();
    ObjectSkin* skin = first ? first->newSkin.Get() : nullptr;
    if (icon == nullptr || skin == nullptr) return;
    std::shared_ptr<engine::Sprite> sprite = skin->GetSprite();
    // A null sprite is set too, which clears the earlier picture; the scaling below then has
    // nothing to measure.
    icon->SetSprite(sprite);
    if (sprite == nullptr) return;
    // Scaling by the longer side fits wide and tall pictures alike into the icon width without
    // distorting them.
    const int largest = std::max(sprite->width(), sprite->height());
    if (largest <= 0) return;
    icon->transform()->SetLocalScale(engine::Vector3::one * (CampEngineConfig::BUBBLE_ICON_WIDTH / largest));
}

bool Bubble::IsFull() const {
    return GetContainItemCount() >= CampEngineConfig::BUBBLE_CAPACITY;
}

// Applies the same test as DropStale but leaves the lists untouched, so it can stay const.
int Bubble::GetContainItemCount() const {
    int count = 0;
    for (size_t i = 0; i < listContainCampObjects.size(); ++i) {
        const CampObjectBase* obj = listContainCampObjects[i].Get();
        if (obj && !obj->IsTerminated() && obj->lifeSerial == heldLives_[i]) ++count;
    }
    return count;
}

// Returns true even when nothing is held; the caller has to look at the size of the output.
bool Bubble::TryGetContainItems(std::vector<CampObjectBase*>& out) {
    DropStale();
    out.clear();
    for (const auto& ref : listContainCampObjects)
        out.push_back(ref.Get());
    return true;
}

// Compacts both vectors in place and keeps their order. The write index never passes the read
// index, so no unread entry is overwritten: with the second of three stale, the third moves to
// slot 1 and both shrink to 2.
void Bubble::DropStale() {
    size_t keep = 0;
    for (size_t i = 0; i < listContainCampObjects.size(); ++i) {
        CampObjectBase* obj = listContainCampObjects[i].Get();
        if (obj == nullptr || obj->IsTerminated() || obj->lifeSerial != heldLives_[i]) continue;
        listContainCampObjects[keep] = listContainCampObjects[i];
        heldLives_[keep] = heldLives_[i];
        ++keep;
    }
    listContainCampObjects.resize(keep);
    heldLives_.resize(keep);
}

// An arrow already fetched is just switched on again. Otherwise one is taken from the pool, and
// its container is kept so that DestroyArrowGuide can release it.
void Bubble::ShowArrowGuid() {
    if (engine::GameObject* arrow = _arrowSkin.Get()) {
        arrow->SetActive(true);
        return;
    }
    _arrowEffectPoolItem = CampPoolManager::Instance()->GetItem(ARROW_EFFECT);
    if (!_arrowEffectPoolItem) return;
    engine::GameObject* arrow = _arrowEffectPoolItem->GetItem();
    _arrowSkin = arrow;
    if (arrow == nullptr) return;
    arrow->transform()->SetParent(transform(), false);
    arrow->transform()->SetLocalScale(engine::Vector3::one * ARROW_SCALE);
    arrow->transform()->SetLocalPosition(ARROW_POSITION);
    arrow->SetActive(true);
}

// The arrow stays attached and borrowed, ready for the next ShowArrowGuid.
void Bubble::HideArrowGuide(bool forced) {
    if (engine::GameObject* arrow = _arrowSkin.Get()) arrow->SetActive(false);
}

// Does nothing harmful when no arrow was fetched. Clearing the reference makes the next
// ShowArrowGuid fetch anew.
void Bubble::DestroyArrowGuide() {
    if (_arrowEffectPoolItem) _arrowEffectPoolItem->Release();
    _arrowEffectPoolItem.reset();
    _arrowSkin.Reset();
}

void Bubble::OnSpawn() {
    bursting_ = false;
    gameObject()->SetActive(true);
    // A reused bubble starts whole again, not where its last burst ended.
    transform()->SetLocalScale(engine::Vector3::one);
    if (engine::Animator* anim = animator.Get(); anim && anim->HasState(0, IDLE_STATE))
        anim->Play(IDLE_STATE, 0, 0);
}

void Bubble::OnDespawn() {
    HideArrowGuide(false);
    // Set before the routine starts, so IsBursting is true from the moment of the despawn.
    bursting_ = true;
    StartCoroutine(BurstRoutine());
}

engine::Routine Bubble::BurstRoutine() {
    DestroyArrowGuide();
    // Only the references are dropped; the objects themselves are not destroyed here.
    listContainCampObjects.clear();
    heldLives_.clear();
    if (engine::SpriteRenderer* icon = spriteIcon.Get()) icon->SetSprite(nullptr);
    if (std::shared_ptr<CampPoolItemContainer> burst = CampPoolManager::Instance()->GetItem(BURST_EFFECT)) {
        if (engine::GameObject* effect = burst->GetItem()) {
            effect->transform()->SetPosition(transform()->position());
            effect->SetActive(true);
            // The burst effect goes back to its pool when the burst is over.
            PoolItemDespawner* despawner = effect->GetComponent<PoolItemDespawner>();
            if (despawner == nullptr) despawner = effect->AddComponent<PoolItemDespawner>();
            despawner->Tick(burst, BURST_SECONDS);
        }
    }
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(BURST_TRIGGER);
    // The bubble stays active during the wait so that its burst animation can play.
    co_await engine::WaitForSeconds{BURST_SECONDS};
    bursting_ = false;
    // No wait separates this call from the deactivation, so the manager cannot hand the bubble out
    // in between and have it switched off afterwards.
    if (BubbleManager* manager = owner.Get()) manager->OnBurstEnded(*this);
    gameObject()->SetActive(false);
}
