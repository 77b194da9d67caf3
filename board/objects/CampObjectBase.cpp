/*
 * Runs the life of a board object: its design row and skin, the cells under it, its taps, curves
 * and guide effects, and its way back to the pool. SetSpec has to come before behaviours and
 * cells, because both are chosen from the design row. A tap goes to the behaviour in its slot,
 * whose answer returns to a result method that counts down in the save record and despawns the
 * object when nothing is left. Despawn drops the record, frees the cells and sets isTerminated,
 * which late callbacks test.
 */
#include "board/objects/CampObjectBase.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/behaviours/HarvestBehaviour.h"
#include "board/engine/CampEngine.h"
#include "board/merge/MergeBehaviour.h"
#include "board/merge/MergeResult.h"
#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/CampObjectManager.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "board/objects/ObjectBehaviour.h"
#include "board/objects/ObjectService.h"
#include "board/objects/ObjectSkin.h"
#include "board/objects/PoolItemDespawner.h"
#include "data/GameConst.h"
#include "data/TutorialStatic.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationCurve.h"
#include "engine/tween/TransformTweens.h"

namespace {

struct SizeOfType {
    SizeType type;
    Vector2Int size;
};
// Cells along x, then along y. A size type without a row here counts as one cell in size().
constexpr SizeOfType FOOTPRINTS[] = {
    {SizeType::ONE_ONE, {1, 1}}, {SizeType::TWO_ONE, {2, 1}},     {SizeType::ONE_TWO, {1, 2}},
    {SizeType::TWO_TWO, {2, 2}}, {SizeType::THREE_THREE, {3, 3}},
};

struct ConsumeKind {
    ConsumeType type;
    std::string_view kind;
};
// The names are the keys used with RegisterBehaviour. ConsumeType::NONE has no row, so such an
// object gets no consume behaviour.
constexpr ConsumeKind CONSUME_KINDS[] = {
    {ConsumeType::ORB, "OrbConsume"},         {ConsumeType::MANA_STONE, "ManaStoneConsume"},
    {ConsumeType::COIN, "CoinConsume"},       {ConsumeType::PEARL, "PearlConsume"},
    {ConsumeType::DIAMOND, "DiamondConsume"}, {ConsumeType::NEST, "NestConsume"},
    {ConsumeType::CHEST, "ChestConsume"},
};

// A guide effect's pool name, its local scale and its offset from the pivot.
struct Guide {
    const char* resourceName;
    float scale;
    engine::Vector3 position;
};
constexpr Guide GUIDE_ARROW{"EffectArrow", 0.8f, {0, 2.5f, 0}};
constexpr Guide GUIDE_DOUBLE_TAP{"EffectDoubleTab", 0.5f, {0, 1.5f, 0}};
constexpr Guide GUIDE_DRAG_TO_MERGE{"EffectDragToMerge", 0.8f, {0, 0.8f, 0}};
constexpr Guide GUIDE_NEXT_TO_ME{"EffectNextToMe", 0.5f, {0, 1, 0}};
constexpr const char* EFFECT_REWARD = "EffectReward";
constexpr const char* EFFECT_NEW_OBJECT = "EffNewObject";
constexpr float NEW_OBJECT_EFFECT_LIFETIME = 5.0f;
constexpr float MOVE_DURATION = 0.2f;

constexpr int DISCOVER_DOUBLE_TAP_OBJECT_ID = 1401501;
constexpr int DISCOVER_DOUBLE_TAP_COUNT = 999;

// A static inside the function is built on first use, so makers can be registered during the
// start-up of other source files. std::less<> lets find take a string_view without building a
// string.
std::map<std::string, CampObjectBase::BehaviourMaker, std::less<>>& Makers() {
    static std::map<std::string, CampObjectBase::BehaviourMaker, std::less<>> makers;
    return makers;
}

// These do not count as new in CheckCreateNewObject: LifeEssence at any level, and level 1 of
// chains 5001 to 5005. Level 2 of chain 5003 does count.
bool IsFirstAppearanceExempt(ObjectChainType chain, int level) {
    const int c = static_cast<int>(chain);
    return chain == ObjectChainType::LifeEssence || (level == 1 && c >= 5001 && c <= 5005);
}

}  // namespace

// The levels already met for each chain, shared by all objects; CheckCreateNewObject reads and
// fills it.
std::map<ObjectChainType, std::vector<int>>& CampObjectBase::objectdict() {
    static std::map<ObjectChainType, std::vector<int>> dict;
    return dict;
}

void CampObjectBase::RegisterBehaviour(std::string_view kind, BehaviourMaker maker) {
    // Registering a kind again replaces its earlier maker.
    Makers()[std::string(kind)] = std::move(maker);
}

void CampObjectBase::ClearBehaviourMakers() {
    Makers().clear();
}

// ---- design row ----

void CampObjectBase::SetSpec(const ObjectSpec* _objSpec) {
    if (_objSpec == nullptr) {
        engine::Log::Error("[NewCampObject] 오브젝트 스펙 정보가 null입니다.");
        return;
    }
    // The row is copied, so the caller's may go away. InitSkin has to come before UpdateScale,
    // since it sets the pivotScale that UpdateScale uses.
    _objectSpec = *_objSpec;
    hasSpec = true;
    InitSkin();
    UpdateScale();
}

Vector2Int CampObjectBase::size() const {
    if (hasSpec)
        for (const SizeOfType& f : FOOTPRINTS)
            if (f.type == _objectSpec.sizeType) return f.size;
    return {1, 1};
}

int CampObjectBase::RemainSpawnCount() const {
    return data ? data->spawnData.remainSpawnCount : 0;
}

void CampObjectBase::RemainSpawnCount(int count) {
    if (data) data->spawnData.remainSpawnCount = count;
}

bool CampObjectBase::IsLocked() const {
    return data && data->locked;
}

int CampObjectBase::GetUID() const {
    return data ? data->uid : 0;
}

engine::Vector3 CampObjectBase::GetPosition() const {
    return transform()->position();
}

// ---- behaviours ----

void CampObjectBase::AttachBehaviours() {
    // Flags of the design row choose which slots are filled. A kind without a registered maker
    // leaves its slot empty, and the Has... checks then answer false although the flag is set.
    AssignBehaviour(BehaviourSlot::Merge, Utils::IsEgg(ChainType()) ? "EggMergeBehaviour" : "MergeBehaviour");
    if (_objectSpec.isHarvestable) AssignBehaviour(BehaviourSlot::Harvest, "HarvestBehaviour");
    for (const ConsumeKind& c : CONSUME_KINDS)
        if (c.type == _objectSpec.consumeType) AssignBehaviour(BehaviourSlot::Consume, c.kind);
    if (_objectSpec.isChargable) AssignBehaviour(BehaviourSlot::Charge, "ChargeBehaviour");
    if (_objectSpec.isSpawnable) AssignBehaviour(BehaviourSlot::Spawn, "SpawnBehaviour");
    if (ChainType() == ObjectChainType::CreatureHouse) InitHouse();
    if (ChainType() == ObjectChainType::ForgottenStatue && Level() == 3)
        AssignBehaviour(BehaviourSlot::Quest, "QuestBehaviour");
}

ObjectBehaviour* CampObjectBase::AssignBehaviour(BehaviourSlot slot, std::string_view kind) {
    auto it = Makers().find(kind);
    if (it == Makers().end() || !it->second) return nullptr;
    ObjectBehaviour* behaviour = it->second(*gameObject());
    if (behaviour == nullptr) return nullptr;
    // The slot is filled before Initialize, so Behaviour(slot) already answers during it. A
    // behaviour that removes itself there is taken out of the slot again and does not enter the
    // list.
    behaviours[static_cast<size_t>(slot)] = behaviour;
    behaviour->Initialize(this);
    if (behaviour->IsRemoved()) {
        behaviours[static_cast<size_t>(slot)].Reset();
        return nullptr;
    }
    listObjectBehaviours.emplace_back(behaviour);
    return behaviour;
}

ObjectBehaviour* CampObjectBase::Behaviour(BehaviourSlot slot) const {
    ObjectBehaviour* b = behaviours[static_cast<size_t>(slot)].Get();
    // A behaviour that has removed itself counts as absent even while its slot still points to it.
    return (b && !b->IsRemoved()) ? b : nullptr;
}

bool CampObjectBase::GetMergeResult(int count, std::vector<MergeResult>& listResult) const {
    // Emptied first, so a failure leaves no results of an earlier call behind.
    listResult.clear();
    auto* rule = dynamic_cast<MergeBehaviour*>(Behaviour(BehaviourSlot::Merge));
    if (rule == nullptr) {
        engine::Log::Error(fmt::format("[Merge] {} 합성 규칙이 없습니다.", ObjectID()));
        return false;
    }
    return rule->TryGetMergeResultList(count, listResult);
}

// ---- cells and position ----

bool CampObjectBase::AttachToCampCell(CampCell* origin_, bool resetposition_) {
    if (origin_ == nullptr) return false;
    if (isTerminated) {
        engine::Log::Error(fmt::format("a despawned object cannot stand on a cell - {}", ObjectID()));
        return false;
    }
    if (_campcell != nullptr) {
        engine::Log::Error(fmt::format("이미 캠프셀에 붙어있다 - {}", ObjectID()));
        return false;
    }
    if (data) {
        data->x = origin_->posX;
        data->y = origin_->posY;
    }
    std::vector<CampCell*> footprint =
        origin_->camp->GetCellsWithSize({origin_->posX, origin_->posY}, size());
    // The whole footprint is checked before a cell is taken: a 2x2 object with one occupied cell
    // takes none of the four.
    for (CampCell* cell : footprint) {
        if (!cell->IsEmpty()) {
            engine::Log::Error("오브젝트 영역에 다른 오브젝트가 이미 있다");
            return false;
        }
    }
    // _campcell is the anchor whose coordinates go into the record; _campcells is the full
    // footprint, needed later to free the cells.
    AssignCampCell(origin_);
    _campcells = std::move(footprint);
    for (CampCell* cell : _campcells)
        cell->AttachObject(this);

    if (engine::Transform* parent = CampObjectFactory::ObjectParent()) transform()->SetParent(parent, true);
    // Clears scale and rotation left over from tweens or an earlier parent. The pivot is not
    // touched and keeps the scale set by UpdateScale.
    transform()->SetLocalScale(engine::Vector3::one);
    transform()->SetLocalRotation(0);
    if (ObjectSkin* skin = newSkin.Get()) {
        skin->transform()->SetLocalPosition(engine::Vector3::zero);
        skin->transform()->SetLocalScale(engine::Vector3::one);
        skin->transform()->SetLocalRotation(0);
    }
    // This moves the transform only; RefreshPosition is the call that also brings the cached
    // coordinates to the cell.
    if (resetposition_) SetPosition(origin_->displayPos);
    return true;
}

void CampObjectBase::AssignCampCell(CampCell* cell) {
    _campcell = cell;
    if (cell == nullptr) return;
    cell->AttachObject(this);
    if (data) {
        data->x = cell->posX;
        data->y = cell->posY;
    }
}

void CampObjectBase::ReleaseCampCell() {
    // -1, -1 in the record stands for an object on no cell.
    if (data) {
        data->x = -1;
        data->y = -1;
    }
    if (_campcell == nullptr) return;
    // A cell already handed to another object keeps it.
    if (_campcell->campobject == this) _campcell->DetachObject();
    _campcell = nullptr;
}

// Frees the cells but keeps _campcell, _campcells and the record. A cell is freed only while it
// still names this object, so one that another object has taken over is left alone.
void CampObjectBase::DetachFromCampCellsOnly() {
    if (_campcell && _campcell->campobject == this) _campcell->DetachObject();
    for (CampCell* cell : _campcells)
        if (cell->campobject == this) cell->DetachObject();
}

void CampObjectBase::DetachFromCampCells() {
    // The cells are freed first, while _campcells still lists them; after that the anchor and the
    // list can go.
    DetachFromCampCellsOnly();
    ReleaseCampCell();
    _campcells.clear();
}

void CampObjectBase::RefreshPosition() {
    if (_campcell == nullptr) return;
    x(_campcell->displayPos.x);
    y(_campcell->displayPos.y);
    z(_campcell->displayPos.z);
}

void CampObjectBase::DataUpdateObjectPosition(CampCell* campCell) {
    if (_campcell == nullptr || data == nullptr) return;
    data->x = _campcell->posX;
    data->y = _campcell->posY;
}

void CampObjectBase::SetMoveTo(engine::Vector3 target_) {
    currenttween.Kill();
    // The cache takes the target at once: during the 0.2 s move x(), y() and z() already answer
    // with the end point while the transform is still on its way.
    _fx = target_.x;
    _fy = target_.y;
    _fz = target_.z;
    currenttween = engine::DOMove(transform(), target_, MOVE_DURATION);
    // The object may be gone when the move ends, so the callback holds a Ref and tests it.
    engine::Ref<CampObjectBase> self(this);
    currenttween.OnComplete([self] {
        if (CampObjectBase* obj = self.Get()) obj->currenttween = engine::Tween();
    });
}

void CampObjectBase::SetMergeTo(engine::Vector3 target_) {
    currenttween.Kill();
    const engine::AnimationCurve* curve = nullptr;
    // The flight is a coroutine on the skin, so it needs both a curve and a skin that is active.
    if (!CurveOf(CurveType::OBJECT_MERGE, curve) || !newSkin || !newSkin->gameObject()->activeInHierarchy()) {
        // Without a flight the merged object still leaves the board, so its item is not kept twice.
        Despawn();
        return;
    }
    engine::Ref<CampObjectBase> self(this);
    DoCurveMoving(target_, *curve, [self](bool result) {
        CampObjectBase* obj = self.Get();
        if (obj == nullptr) return;
        // Only a flight that ran to its end removes the object. A flight cut short by another move
        // reports false and leaves it on the board.
        if (result) obj->Despawn();
        obj->currenttween = engine::Tween();
    });
}

void CampObjectBase::PullABit(engine::Vector3 targetpos_) {
    if (_campcell == nullptr) return;
    CancelCurveMoving();
    engine::Vector3 dir = targetpos_ - _campcell->displayPos;
    // Normalised so that the curve alone sets how far the skin moves. From a cell at (1, 0, 0) to
    // a target at (4, 4, 0) the difference (3, 4, 0) has length 5 and gives (0.6, 0.8, 0). A
    // target on the cell itself keeps the zero vector, so the division is skipped.
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len > 0) dir = dir * (1.0f / len);
    const engine::AnimationCurve* curve = nullptr;
    if (CurveOf(CurveType::OBJECT_PRE_MERGE, curve)) DoCurveDirectionMoving(dir, *curve, nullptr);
}

void CampObjectBase::CancelPull() {
    CancelCurveMoving();
    // Stopping the curve leaves the skin where the last frame put it, so it is eased back to the
    // centre of the object.
    if (ObjectSkin* skin = newSkin.Get())
        engine::DOLocalMove(skin->transform(), engine::Vector3::zero, MOVE_DURATION);
}

// ---- scaling and curves ----

void CampObjectBase::UpdateScale() {
    Pivot()->SetLocalScale(engine::Vector3::one * (pivotScale * shrinkingScale));
}

void CampObjectBase::UpdateShinkingScale(float scale) {
    shrinkingScale = scale;
    // A running scale curve writes the same pivot scale each frame and would overwrite the new
    // one, so it is stopped first.
    CancelCurveScaling();
    UpdateScale();
}

bool CampObjectBase::CurveOf(CurveType type, const engine::AnimationCurve*& curve) const {
    curve = nullptr;
    return GameDataManager::Instance().TryGetCurve(type, curve) && curve != nullptr;
}

void CampObjectBase::DoCurveScaling(const engine::AnimationCurve& curve,
                                    std::function<void()> OnTweenFinished) {
    // Has to come before the new callback is stored, or the cancel would fire the new callback
    // instead of the old one.
    CancelCurveScaling();
    OnCurveScalingFinished = std::move(OnTweenFinished);
    scalingRoutine = StartCoroutine(CurveScalingRoutine(curve));
}

// The curve is taken by value because the coroutine lives on after the call that started it.
engine::Routine CampObjectBase::CurveScalingRoutine(engine::AnimationCurve curve) {
    const float duration = curve.LastKeyTime();
    float elapsed = 0;
    while (true) {
        const bool done = elapsed >= duration;
        // The last step is evaluated at the last key itself, so a long frame does not overshoot.
        // With a 0.3 s curve and elapsed going from 0.28 to 0.31, the final value is
        // Evaluate(0.3).
        const float value = curve.Evaluate(done ? duration : elapsed);
        Pivot()->SetLocalScale(engine::Vector3::one * (GameConst::OBJECT_SKIN_SCALE * value));
        if (done) {
            // The callback is moved out and the members are cleared before it runs, because it may
            // start another curve or despawn the object, and both use these members.
            std::function<void()> callback = std::move(OnCurveScalingFinished);
            OnCurveScalingFinished = nullptr;
            scalingRoutine = {};
            if (callback) callback();
            co_return;
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}

void CampObjectBase::CancelCurveScaling() {
    if (scalingRoutine) StopCoroutine(scalingRoutine);
    scalingRoutine = {};
    // A cancelled scaling still calls its callback, so code waiting for the end of a curve goes on
    // when another curve replaces it.
    std::function<void()> callback = std::move(OnCurveScalingFinished);
    OnCurveScalingFinished = nullptr;
    if (callback) callback();
}

void CampObjectBase::DoCurveMoving(engine::Vector3 targetPos, const engine::AnimationCurve& curve,
                                   std::function<void(bool)> OnTweenFinished) {
    // Tells the owner of a running move that it was cut short, before its callback is replaced.
    CancelCurveMoving();
    ObjectSkin* skin = newSkin.Get();
    if (skin == nullptr) return;
    OnCurveMovingFinished = std::move(OnTweenFinished);
    // Started on the skin, so it has to be stopped on the skin too, as CancelCurveMoving does.
    movingRoutine = skin->StartCoroutine(CurveMovingRoutine(targetPos, false, curve));
}

void CampObjectBase::DoCurveDirectionMoving(engine::Vector3 dir, const engine::AnimationCurve& curve,
                                            std::function<void(bool)> OnTweenFinished) {
    CancelCurveMoving();
    ObjectSkin* skin = newSkin.Get();
    if (skin == nullptr) return;
    OnCurveMovingFinished = std::move(OnTweenFinished);
    movingRoutine = skin->StartCoroutine(CurveMovingRoutine(dir, true, curve));
}

// With direction set, target is a local offset scaled by the curve; otherwise it is a world point
// to travel to. At a curve value of 0.5 an offset of 0.6 puts the skin at local 0.3, while a move
// from x 2 to x 6 puts it at world x 4.
engine::Routine CampObjectBase::CurveMovingRoutine(engine::Vector3 target, bool direction,
                                                   engine::AnimationCurve curve) {
    engine::Transform* skin = newSkin->transform();
    const engine::Vector3 origin = skin->position();
    const engine::Vector3 move = target - origin;
    const float duration = curve.LastKeyTime();
    float elapsed = 0;
    while (true) {
        const bool done = elapsed >= duration;
        const float value = curve.Evaluate(done ? duration : elapsed);
        if (direction)
            skin->SetLocalPosition(target * value);
        else
            skin->SetPosition(origin + move * value);
        if (done) {
            // Cleared before the call, as in the scaling routine, so that a new move started by
            // the callback is not wiped afterwards.
            std::function<void(bool)> callback = std::move(OnCurveMovingFinished);
            OnCurveMovingFinished = nullptr;
            movingRoutine = {};
            if (callback) callback(true);
            co_return;
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}

void CampObjectBase::CancelCurveMoving() {
    if (movingRoutine && newSkin) newSkin->StopCoroutine(movingRoutine);
    movingRoutine = {};
    // The callback gets false here and true from the routine's own end; SetMergeTo relies on the
    // difference.
    std::function<void(bool)> callback = std::move(OnCurveMovingFinished);
    OnCurveMovingFinished = nullptr;
    if (callback) callback(false);
}

void CampObjectBase::PlayCurveScaling(CurveType type, std::function<void()> onFinished) {
    const engine::AnimationCurve* curve = nullptr;
    if (CurveOf(type, curve)) DoCurveScaling(*curve, std::move(onFinished));
}

void CampObjectBase::DoSpawnTween() {
    PlayCurveScaling(CurveType::OBJECT_SPAWN_SCALING, nullptr);
}

void CampObjectBase::DoSelectTween() {
    PlayCurveScaling(CurveType::OBJECT_SELECT, nullptr);
}

void CampObjectBase::DoSpawnBehaviourTween() {
    PlayCurveScaling(CurveType::OBJECT_SPAWN_BEHAVIOUR, nullptr);
}

void CampObjectBase::DoSoldTween(std::function<void()> OnFinished) {
    PlayCurveScaling(CurveType::OBJECT_DESTROY, std::move(OnFinished));
}

// ---- selection, life cycle and skin ----

void CampObjectBase::OnSelect() {
    OnObjectEvt(EVT_OBJECT::SELECTED);
    DoSelectTween();
}

// Begins a new life for a new or pooled object. isTerminated from an earlier Despawn is taken
// back, and the raised lifeSerial tells this life from the one before.
void CampObjectBase::Initialize(CampObjectData* objectData) {
    data = objectData;
    isTerminated = false;
    ++lifeSerial;
}

void CampObjectBase::OnSpawn() {
    Reveal();
    // Walks a copy of the list, so a behaviour that adds or removes one during the call does not
    // break the loop.
    for (const auto& ref : std::vector(listObjectBehaviours))
        if (ObjectBehaviour* b = ref.Get(); b && !b->IsRemoved()) b->OnSpawn();
    // A behaviour may give up while it spawns (a nest whose egg count cannot be rolled).
    std::erase_if(listObjectBehaviours, [](const engine::Ref<ObjectBehaviour>& ref) {
        return ref.Get() == nullptr || ref->IsRemoved();
    });
    // The slots hold their own references, so they are cleaned apart from the list.
    for (auto& slot : behaviours)
        if (slot && slot->IsRemoved()) slot.Reset();
}

void CampObjectBase::OnDespawn() {
    for (const auto& ref : std::vector(listObjectBehaviours))
        if (ObjectBehaviour* b = ref.Get(); b && !b->IsRemoved()) b->OnDespawn();
    Hide();
    // A merge flight or a pull may have left the skin off-centre, and the next use of the object
    // would start there.
    if (ObjectSkin* skin = newSkin.Get()) skin->transform()->SetLocalPosition(engine::Vector3::zero);
    transform()->SetLocalScale(engine::Vector3::one);
}

void CampObjectBase::Despawn() {
    // A second despawn would pool the object twice.
    if (isTerminated) return;
    // The board is told first, while the object still has its record and its cells.
    if (CampEngine* board = CampEngine::Active(); board && board->SelectedObject() == this)
        board->OnSelectedObjectDespawn(*this);
    if (data != nullptr)
        if (CampObjectDataContainer* container = DataManager::ObjectData()) container->Remove(*data);
    // Dropped before the cells are released, because ReleaseCampCell would otherwise write -1 into
    // a record that the container has already removed.
    data = nullptr;
    SetData(nullptr);
    DetachFromCampCellsOnly();
    ReleaseCampCell();
    _campcells.clear();
    // From here on late answers, such as those of a consume or charge tap, return without effect.
    isTerminated = true;

    currenttween.Kill();
    currenttween = engine::Tween();
    // Guides are pooled items of their own, so they go back before the object does.
    for (PooledEffect* effect : {&_reward, &_arrow, &_doubleTap, &_mergeNextMe, &_dragToMerge})
        ReleaseEffect(*effect);
    // New-object effects still running would lose their despawner with the deactivation.
    for (PoolItemDespawner* despawner :
         Pivot()->gameObject()->GetComponentsInChildren<PoolItemDespawner>(true))
        despawner->ReleaseNow();

    CampObjectManager::Instance()->RemoveCampObject(this);
    // Without a factory OnDespawn runs directly, so the behaviours and the skin are still shut
    // down.
    if (CampObjectFactory::HasInstance())
        CampObjectFactory::Instance()->Despawn(this);
    else
        OnDespawn();
    // Sent last, so a listener finds the object without a record and off its cells.
    OnObjectEvt(EVT_OBJECT::TERMINATED);
}

void CampObjectBase::DespawnByQuest(CampCell* origin) {
    // Kept before Despawn gives the object up; it decides where the statue goes when no origin is
    // passed.
    const engine::Vector3 oldPosition = transform()->position();
    Despawn();
    if (!CampObjectFactory::HasInstance()) return;
    CampObjectBase* statue =
        CampObjectFactory::Instance()->Make(Utils::MakeObjectID(ObjectChainType::AncientStatue, 1));
    if (statue == nullptr) return;
    ObjectService& objects = BoardServices::Current().Objects();
    // A given origin is used as it is. Without one the search starts at the cell nearest to the
    // old position and takes the closest empty one.
    CampCell* target = origin;
    if (target == nullptr) {
        Camp* camp = CampEngine::ActiveCamp();
        CampCell* under = camp ? camp->GetNearestCampCellFromWorldPosition(oldPosition) : nullptr;
        target = (camp && under) ? camp->FindNearestEmptyCellFromOrigin(under, 0, 99999) : nullptr;
    }
    // With no cell, or one that refuses the statue, the statue is wrapped in a bubble at the old
    // position, and the popup is left out.
    if (target == nullptr || !statue->AttachToCampCell(target, true)) {
        objects.WrapAndSpawn(*statue, oldPosition, 0.5f);
        return;
    }
    objects.ShowFirstAncientStatuePopup1();
}

void CampObjectBase::Hide() {
    if (ObjectSkin* skin = newSkin.Get()) skin->Show(false);
}

void CampObjectBase::Reveal() {
    if (ObjectSkin* skin = newSkin.Get()) skin->Show(true);
}

void CampObjectBase::SetCellStatus(bool isdead, bool islocked) {
    SkinColorType tint = SkinColorType::NORMAL;
    if (isdead) {
        // Complete death is a property of the cell, so a dead object that stands on none gets the
        // plain DEAD tint.
        tint = (_campcell && _campcell->isCompleteDead) ? SkinColorType::COMPLETE_DEAD : SkinColorType::DEAD;
    } else {
        // The first-appearance guide waits until the object is no longer dead.
        CheckTutorialFirstAppered();
    }
    if (ObjectSkin* skin = newSkin.Get()) skin->SetSkinColor(tint);
    for (const auto& ref : std::vector(listObjectBehaviours))
        if (ObjectBehaviour* b = ref.Get(); b && !b->IsRemoved()) b->SetSkinColor(tint);
}

void CampObjectBase::InitSkin() {
    // A reused object keeps the skin it has; skin name and level are read only when there is none.
    if (newSkin) return;
    // Set before the asset is fetched, so UpdateScale has its factor even when no skin is found.
    pivotScale = GameConst::OBJECT_SKIN_SCALE;
    engine::GameObject* skinObject =
        AssetManager::Instance()->GetObjectSkin(_objectSpec.skinName, _objectSpec.level);
    if (skinObject == nullptr) return;
    ObjectSkin* skin = skinObject->GetComponent<ObjectSkin>();
    // A skin asset without the component gets one here, because the moves and tints go through
    // ObjectSkin.
    if (skin == nullptr) skin = skinObject->AddComponent<ObjectSkin>();
    newSkin = skin;
    skin->Initialize(this);
}

// ---- taps and behaviours ----

bool CampObjectBase::HasConsumeBehaviour() const {
    return _objectSpec.consumeType != ConsumeType::NONE && Behaviour(BehaviourSlot::Consume) != nullptr;
}

bool CampObjectBase::HasChestConsumeBehaviour() const {
    return _objectSpec.consumeType == ConsumeType::CHEST && Behaviour(BehaviourSlot::Consume) != nullptr;
}

bool CampObjectBase::HasChargeBehaviour() const {
    return _objectSpec.isChargable && Behaviour(BehaviourSlot::Charge) != nullptr;
}

bool CampObjectBase::HasSpawnBehaviour() const {
    return _objectSpec.isSpawnable && Behaviour(BehaviourSlot::Spawn) != nullptr;
}

bool CampObjectBase::HasHarvestBehaviour() const {
    return hasSpec && _objectSpec.isHarvestable && Behaviour(BehaviourSlot::Harvest) != nullptr &&
           !isTerminated;
}

bool CampObjectBase::IsHarvestable() const {
    // The first check has already shown that the slot is filled, so the second can use the pointer
    // directly.
    return HasHarvestBehaviour() && Behaviour(BehaviourSlot::Harvest)->HasHarvestRoom();
}

bool CampObjectBase::PlaySingleTapAction() {
    if (Behaviour(BehaviourSlot::Consume)) {
        // A consume that answers later (a chest asking to be unlocked) counts as played.
        engine::Ref<CampObjectBase> self(this);
        // -1 means no answer yet, 0 refused, 1 done; only 0 makes the tap fail. The value is
        // shared because the callback may run after this method has returned and still needs a
        // place to write.
        auto answer = std::make_shared<int>(-1);
        ObjectBehaviour* consume = Behaviour(BehaviourSlot::Consume);
        consume->OnTapAction([self, answer](bool success) {
            *answer = success ? 1 : 0;
            if (CampObjectBase* obj = self.Get()) obj->OnConsumeResult(success);
        });
        return *answer != 0;
    }
    // Charge is tried only without a consume behaviour. An object with neither counts its tap as
    // played.
    if (ObjectBehaviour* charge = Behaviour(BehaviourSlot::Charge)) {
        if (!charge->IsTapable()) return false;
        engine::Ref<CampObjectBase> self(this);
        auto answer = std::make_shared<int>(-1);
        charge->OnTapAction([self, answer](bool success) {
            *answer = success ? 1 : 0;
            if (CampObjectBase* obj = self.Get()) obj->OnChargeTapResult(success);
        });
        return *answer != 0;
    }
    return true;
}

void CampObjectBase::OnConsume() {
    ObjectBehaviour* consume = Behaviour(BehaviourSlot::Consume);
    if (consume == nullptr) {
        // With no behaviour to ask, the consume counts as a success and goes straight to the
        // countdown.
        OnConsumeResult(true);
        return;
    }
    engine::Ref<CampObjectBase> self(this);
    consume->OnTapAction([self](bool success) {
        if (CampObjectBase* obj = self.Get()) obj->OnConsumeResult(success);
    });
}

void CampObjectBase::OnConsumeResult(bool success) {
    // A late answer may find the object already despawned; it must not raise the quest or count
    // down again.
    if (!success || isTerminated) return;
    RaiseQuest(QuestType::CONSUME);
    // The count is lowered before it is tested. From 2 it goes to 1 and the images are updated;
    // the next success brings it to 0 and the object despawns.
    DecreaseConsumeCount();
    if (IsConsumed()) {
        Despawn();
        return;
    }
    if (ObjectBehaviour* consume = Behaviour(BehaviourSlot::Consume)) consume->UpdateImages();
}

void CampObjectBase::SetConsumeCount(int count) {
    if (data) data->consumeData.remainConsumeCount = count;
}

void CampObjectBase::DecreaseConsumeCount() {
    if (data) data->consumeData.remainConsumeCount -= 1;
}

bool CampObjectBase::IsConsumed() const {
    // An object without a record counts as used up.
    return data == nullptr || data->consumeData.remainConsumeCount <= 0;
}

void CampObjectBase::OnChargeTap() {
    ObjectBehaviour* charge = Behaviour(BehaviourSlot::Charge);
    if (charge == nullptr) {
        // Unlike OnConsume, a missing behaviour is a failure here, so neither the quest nor the
        // count moves.
        OnChargeTapResult(false);
        return;
    }
    engine::Ref<CampObjectBase> self(this);
    charge->OnTapAction([self](bool success) {
        if (CampObjectBase* obj = self.Get()) obj->OnChargeTapResult(success);
    });
}

void CampObjectBase::OnChargeTapResult(bool success) {
    if (isTerminated) return;
    ObjectBehaviour* charge = Behaviour(BehaviourSlot::Charge);
    if (success) {
        RaiseQuest(QuestType::TAP_COLLECT);
        // A count of -1 is left alone. From 2, a tap leaves 1 and the object stays; the next
        // leaves 0 and despawns it, so charging is not resumed.
        if (data && data->chargeData.remainChargeableCount != -1) {
            // Counts only down to 0: one more tap on a 0 must not turn it into "unlimited".
            if (data->chargeData.remainChargeableCount > 0) data->chargeData.remainChargeableCount -= 1;
            if (charge) charge->CheckShrinking();
            if (data->chargeData.remainChargeableCount == 0) {
                Despawn();
                return;
            }
        }
    }
    // Reached after a refused tap as well, so charging goes on in both cases.
    if (charge) charge->ResumeCharing();
}

void CampObjectBase::OnHarvestFinish() {
    if (isTerminated) return;
    RaiseQuest(QuestType::HARVEST);
    ObjectBehaviour* harvest = Behaviour(BehaviourSlot::Harvest);
    // An object without a harvest behaviour stays; one with it goes as soon as nothing remains to
    // harvest.
    if (harvest && !harvest->IsRemain()) Despawn();
}

bool CampObjectBase::AssignHarvestCreature(ICampHarvester* creature) {
    auto* harvest = dynamic_cast<HarvestBehaviour*>(Behaviour(BehaviourSlot::Harvest));
    // AddHarvestCreature comes last in the chain, so a creature is added only when the object is
    // alive and can be harvested.
    return harvest && !isTerminated && harvest->IsHarvestable() && harvest->AddHarvestCreature(creature);
}

void CampObjectBase::ReleaseHarvestCreature(ICampHarvester* creature) {
    if (auto* harvest = dynamic_cast<HarvestBehaviour*>(Behaviour(BehaviourSlot::Harvest)))
        harvest->RemoveHarvestCreature(creature);
}

float CampObjectBase::HarvestTime() const {
    auto* harvest = dynamic_cast<HarvestBehaviour*>(Behaviour(BehaviourSlot::Harvest));
    return harvest ? harvest->spec.harvestTime : 0.0f;
}

bool CampObjectBase::TryGetHarvestedItem(CampObjectBase*& harvested) {
    // Set to null first, so the caller does not read an old object when this returns false.
    harvested = nullptr;
    auto* harvest = dynamic_cast<HarvestBehaviour*>(Behaviour(BehaviourSlot::Harvest));
    return harvest && !isTerminated && harvest->TryGetHarvestObject(harvested);
}

void CampObjectBase::RaiseQuest(QuestType type) {
    BoardServices::Current().Objects().RaiseQuest(type, _objectSpec.chainID);
}

// ---- guides and effects ----

void CampObjectBase::ShowGuide(PooledEffect& effect, const char* resourceName, float scale,
                               engine::Vector3 position, bool fresh) {
    // An effect is taken from the pool on first use and afterwards only switched on and off. It is
    // fetched again when its object has gone or when fresh asks for it, as the reward effect does
    // on each showing.
    if (fresh || !effect.item || !effect.skin) {
        ReleaseEffect(effect);
        effect.item = CampPoolManager::Instance()->GetItem(resourceName);
        if (!effect.item) return;
        effect.skin = effect.item->GetItem();
        if (engine::GameObject* go = effect.skin.Get()) {
            go->transform()->SetParent(Pivot(), false);
            // A scale of 0, as passed for the reward effect, keeps the effect's own scale and
            // position.
            if (scale > 0) {
                go->transform()->SetLocalScale(engine::Vector3::one * scale);
                go->transform()->SetLocalPosition(position);
            }
        }
    }
    if (engine::GameObject* go = effect.skin.Get()) go->SetActive(true);
}

// A hidden guide stays in this object's hands for the next showing; ReleaseEffect is what gives it
// back.
void CampObjectBase::HideGuide(PooledEffect& effect) {
    if (engine::GameObject* go = effect.skin.Get()) go->SetActive(false);
}

void CampObjectBase::ReleaseEffect(PooledEffect& effect) {
    if (effect.item) effect.item->Release();
    // Emptied, so a second release does nothing and the next ShowGuide fetches a new item.
    effect = PooledEffect{};
}

void CampObjectBase::ShowArrowGuid() {
    ShowGuide(_arrow, GUIDE_ARROW.resourceName, GUIDE_ARROW.scale, GUIDE_ARROW.position, false);
}

void CampObjectBase::ShowDoubleTapGuideGuid(int count) {
    // Shown again, the guide takes the new count, whatever was left of the old one.
    _doubleTapCount = count;
    ShowGuide(_doubleTap, GUIDE_DOUBLE_TAP.resourceName, GUIDE_DOUBLE_TAP.scale, GUIDE_DOUBLE_TAP.position,
              false);
}

void CampObjectBase::ShowDragToMergeGuide() {
    ShowGuide(_dragToMerge, GUIDE_DRAG_TO_MERGE.resourceName, GUIDE_DRAG_TO_MERGE.scale,
              GUIDE_DRAG_TO_MERGE.position, false);
}

void CampObjectBase::ShowMergeNextmeGuide() {
    ShowGuide(_mergeNextMe, GUIDE_NEXT_TO_ME.resourceName, GUIDE_NEXT_TO_ME.scale, GUIDE_NEXT_TO_ME.position,
              false);
}

void CampObjectBase::ShowRewardEffect() {
    ShowGuide(_reward, EFFECT_REWARD, 0, {}, true);
}

void CampObjectBase::ShowNewObjectEffect() {
    std::shared_ptr<CampPoolItemContainer> item = CampPoolManager::Instance()->GetItem(EFFECT_NEW_OBJECT);
    if (item == nullptr) return;
    engine::GameObject* go = item->GetItem();
    if (go == nullptr) return;
    go->transform()->SetParent(Pivot(), false);
    PoolItemDespawner* despawner = go->GetComponent<PoolItemDespawner>();
    if (despawner == nullptr) despawner = go->AddComponent<PoolItemDespawner>();
    // The despawner takes over the item and its 5 s lifetime, so no field here tracks it and
    // several such effects can run at once.
    despawner->Tick(item, NEW_OBJECT_EFFECT_LIFETIME);
}

void CampObjectBase::HideArrowGuide(bool forced) {
    HideGuide(_arrow);
}

void CampObjectBase::HideDoubleTapGuide(bool forced) {
    HideGuide(_doubleTap);
}

void CampObjectBase::DeductDoubleTapCount() {
    // A guide shown with a count of 3 is hidden by the third call.
    _doubleTapCount -= 1;
    if (_doubleTapCount <= 0) HideDoubleTapGuide(false);
}

void CampObjectBase::HideDragToMergeGuide(bool forced) {
    HideGuide(_dragToMerge);
}

void CampObjectBase::HideMergeNextmeGuide(bool forced) {
    HideGuide(_mergeNextMe);
}

void CampObjectBase::SetDoubleTap() {
    engine::Log::Info("SetDoubleTab " + name());
    PlayDoubleTapAction();
}

// True on the first request for a chain and level, which are recorded in the same step, so asking
// has an effect. With levels 1 and 3 recorded, level 2 gives true and then false.
bool CampObjectBase::CheckCreateNewObject() {
    if (IsFirstAppearanceExempt(ChainType(), Level())) return false;
    std::vector<int>& levels = objectdict()[ChainType()];
    for (int level : levels)
        if (level == Level()) return false;
    levels.push_back(Level());
    return true;
}

// The flags are static, so the arrow goes to the first bone pile and the first chest that appear,
// not to each one.
void CampObjectBase::CheckTutorialFirstAppered() {
    if (!TutorialStatic::bool_tutorialBonePileFirstAppered && ChainType() == ObjectChainType::BonePile) {
        TutorialStatic::bool_tutorialBonePileFirstAppered = true;
        ShowArrowGuid();
    } else if (!TutorialStatic::bool_tutorialChestFirstAppered &&
               ChainType() == ObjectChainType::TreasureChest) {
        TutorialStatic::bool_tutorialChestFirstAppered = true;
        ShowArrowGuid();
    }
}

// Both special cases are tried, so one object may get the double-tap guide and the arrow.
void CampObjectBase::OnDiscover() {
    ShowNewObjectEffect();
    OnDiscoverSpecialCaseObjectIDBase();
    OnDiscoverSpecialCaseChainIDBase();
}

void CampObjectBase::OnDiscoverSpecialCaseObjectIDBase() {
    // With a count of 999 the guide outlasts ordinary tapping, since DeductDoubleTapCount lowers
    // it by one per call.
    if (ObjectID() == DISCOVER_DOUBLE_TAP_OBJECT_ID) ShowDoubleTapGuideGuid(DISCOVER_DOUBLE_TAP_COUNT);
}

void CampObjectBase::OnDiscoverSpecialCaseChainIDBase() {
    if (ChainType() == ObjectChainType::ManaStone) ShowArrowGuid();
}
