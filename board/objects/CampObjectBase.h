#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "board/ICampObject.h"
#include "board/objects/AbstractCampObject.h"
#include "board/objects/EVT_OBJECT.h"
#include "data/DataEnums.h"
#include "data/specs/ObjectSpec.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class AnimationCurve;
class GameObject;
}  // namespace engine
class CampCell;
enum class CurveType : int;
class CampPoolItemContainer;
class ICampHarvester;
class ObjectBehaviour;
class ObjectSkin;
struct MergeResult;

// One placed item of the board: binds its design row and save record, covers a footprint of cells, owns its
// skin and behaviours, plays its curve animations and guides, and raises the object event.
class CampObjectBase : public AbstractCampObject, public ICampObject {
  public:
    // Where an attached behaviour is kept; also the attach order.
    enum class BehaviourSlot { Merge, Harvest, Consume, Charge, Spawn, Quest, Count };
    // Adds a behaviour component of one kind to the object and answers it (none when the kind is not built).
    using BehaviourMaker = std::function<ObjectBehaviour*(engine::GameObject&)>;

    struct PooledEffect {
        std::shared_ptr<CampPoolItemContainer> item;
        engine::Ref<engine::GameObject> skin;
    };

    ObjectSpec _objectSpec;
    bool hasSpec = false;
    float pivotScale = 1;
    float shrinkingScale = 1;
    bool isTerminated = false;
    // Counts the lives of this instance: a pooled object handed out again is another thing to its holders.
    int lifeSerial = 0;
    engine::Event<EVT_OBJECT> NotificationObjectEvt;
    engine::Ref<ObjectSkin> newSkin;
    CampCell* _campcell = nullptr;
    std::function<void()> OnCurveScalingFinished;
    engine::RoutineHandle movingRoutine;
    std::function<void(bool)> OnCurveMovingFinished;
    std::vector<engine::Ref<ObjectBehaviour>> listObjectBehaviours;
    std::array<engine::Ref<ObjectBehaviour>, static_cast<size_t>(BehaviourSlot::Count)> behaviours;
    E_CampObjectState _enumGeneralState = E_CampObjectState::STABLE;
    std::vector<CampCell*> _campcells;
    engine::Tween currenttween;
    PooledEffect _reward, _arrow, _doubleTap, _dragToMerge, _mergeNextMe;
    int _doubleTapCount = 0;
    engine::RoutineHandle scalingRoutine;

    // First appearance of each chain and level in the process.
    static std::map<ObjectChainType, std::vector<int>>& objectdict();

    // Behaviour kinds are built elsewhere and registered here by name of kind.
    static void RegisterBehaviour(std::string_view kind, BehaviourMaker maker);
    static void ClearBehaviourMakers();

    // Design row
    void SetSpec(const ObjectSpec* _objSpec);
    const ObjectSpec& Spec() const { return _objectSpec; }
    int ObjectID() const { return _objectSpec.objectID; }
    int Level() const { return _objectSpec.level; }
    ObjectChainType ChainType() const { return _objectSpec.chainType; }
    int MergeResultID() const { return _objectSpec.mergeResultObjectID; }
    SizeType Size() const { return _objectSpec.sizeType; }
    Vector2Int size() const;
    bool IsMergeable() const { return _objectSpec.mergeResultObjectID != -1; }
    // The results of merging `count` alike objects by this object's merge rule. False (an empty list) when
    // the rule cannot make them, or the object has no rule: nothing may be merged then.
    bool GetMergeResult(int count, std::vector<MergeResult>& listResult) const;
    bool IsReadyToDisposeState() const { return _enumGeneralState == E_CampObjectState::READYTODISPOSE; }
    int RemainSpawnCount() const;
    void RemainSpawnCount(int count);
    virtual bool IsLocked() const;

    // Behaviours
    void AttachBehaviours();
    ObjectBehaviour* AssignBehaviour(BehaviourSlot slot, std::string_view kind);
    ObjectBehaviour* Behaviour(BehaviourSlot slot) const;
    virtual void InitHouse() {}

    // Cells and position
    bool AttachToCampCell(CampCell* origin_, bool resetposition_) override;
    void AssignCampCell(CampCell* cell);
    void ReleaseCampCell();
    void DetachFromCampCellsOnly();
    void DetachFromCampCells();
    bool IsAssignedToCell() const { return _campcell != nullptr; }
    CampCell* campcell() const { return _campcell; }
    const std::vector<CampCell*>& campcells() const { return _campcells; }
    void campcells(std::vector<CampCell*> cells) { _campcells = std::move(cells); }
    void RefreshPosition();
    void DataUpdateObjectPosition(CampCell* campCell);
    void SetMoveTo(engine::Vector3 target_);
    void SetMergeTo(engine::Vector3 target_);
    void PullABit(engine::Vector3 targetpos_);
    void CancelPull();

    // Scaling and curves
    void UpdateScale();
    void UpdateShinkingScale(float scale);
    void DoCurveScaling(const engine::AnimationCurve& curve, std::function<void()> OnTweenFinished);
    void CancelCurveScaling();
    void DoCurveMoving(engine::Vector3 targetPos, const engine::AnimationCurve& curve,
                       std::function<void(bool)> OnTweenFinished);
    void DoCurveDirectionMoving(engine::Vector3 dir, const engine::AnimationCurve& curve,
                                std::function<void(bool)> OnTweenFinished);
    void CancelCurveMoving();
    void DoSpawnTween();
    void PlayGenerate() { DoSpawnTween(); }
    void DoSelectTween();
    void DoSpawnBehaviourTween();
    void DoSoldTween(std::function<void()> OnFinished);

    // Selection, life cycle and skin
    virtual void OnSelect();
    virtual void OnDeselect() {}
    void OnObjectEvt(EVT_OBJECT evt) { NotificationObjectEvt(evt); }
    void Initialize(CampObjectData* objectData);
    virtual void OnSpawn();
    virtual void OnDespawn();
    void Despawn() override;
    void Terminate() override { Despawn(); }
    void DespawnByConsume() { Despawn(); }
    void DespawnBySpawn() { Despawn(); }
    void DespawnByTapCharge() { Despawn(); }
    void DespawnByQuest(CampCell* origin);
    bool IsTerminated() const { return isTerminated; }
    void Hide() override;
    void Reveal() override;
    void SetCellStatus(bool isdead, bool islocked) override;
    void InitSkin();

    // Taps and behaviours
    bool HasSingleTapAction() const { return HasConsumeBehaviour() || HasChargeBehaviour(); }
    // False when the tap did nothing (a consume that failed at once, a charge with nothing to give).
    bool PlaySingleTapAction();
    bool HasDoubleTapAction() const { return HasHarvestBehaviour(); }
    bool HasConsumeBehaviour() const;
    bool HasChestConsumeBehaviour() const;
    bool HasChargeBehaviour() const;
    bool HasSpawnBehaviour() const;
    bool HasHarvestBehaviour() const;
    bool HasQuestBehaviour() const { return Behaviour(BehaviourSlot::Quest) != nullptr; }
    void OnConsume();
    void OnConsumeResult(bool success);
    void SetConsumeCount(int count);
    void DecreaseConsumeCount();
    bool IsConsumed() const;
    void OnChargeTap();
    void OnChargeTapResult(bool success);
    void OnHarvestFinish();
    // What a harvesting creature asks of the object. Without a harvest behaviour: no room, no time, no item.
    bool AssignHarvestCreature(ICampHarvester* creature);
    void ReleaseHarvestCreature(ICampHarvester* creature);
    float HarvestTime() const;
    [[nodiscard]] bool TryGetHarvestedItem(CampObjectBase*& harvested);
    void OnQuestAssignFailed() { Despawn(); }
    void OnQuestCompleted() { DespawnByQuest(_campcell); }

    // Guides, effects and hooks
    virtual void ShowArrowGuid() override;
    void ShowDoubleTapGuideGuid(int count);
    void ShowDoubleTapGuide(int count) override { ShowDoubleTapGuideGuid(count); }
    void ShowDragToMergeGuide();
    void ShowMergeNextmeGuide();
    void ShowRewardEffect();
    virtual void ShowNewObjectEffect();
    virtual void HideArrowGuide(bool forced);
    virtual void HideDoubleTapGuide(bool forced);
    virtual void DeductDoubleTapCount();
    virtual void HideDragToMergeGuide(bool forced);
    virtual void HideMergeNextmeGuide(bool forced);
    virtual void SetDoubleTap();
    virtual void PlayDoubleTapAction() {}
    virtual void SetReadyRained() {}
    virtual bool SetRainyTick() { return false; }
    virtual void SetRainyFinished() {}
    virtual void SetReadySnowed() {}
    virtual bool SetSnowyTick() { return false; }
    virtual void SetSnowyFinished() {}
    virtual CampObjectBase* MakeGatherObject() { return nullptr; }
    virtual void Unlock() {}
    void CheckTutorialGuide() override {}
    bool CheckCreateNewObject();
    void CheckTutorialFirstAppered();
    void OnDiscover();
    void OnDiscoverSpecialCaseObjectIDBase();
    void OnDiscoverSpecialCaseChainIDBase();

    // The board's view of the object
    int GetObjectID() const override { return ObjectID(); }
    ObjectChainType GetChainType() const override { return ChainType(); }
    int GetLevel() const override { return Level(); }
    Vector2Int GetSize() const override { return size(); }
    int GetUID() const override;
    bool IsMaxLevel() const override { return _objectSpec.totalChainCount == _objectSpec.level; }
    bool IsHarvestable() const override;
    CampCell* GetAnchorCell() const override { return _campcell; }
    const std::vector<CampCell*>& GetCampCells() const override { return _campcells; }
    engine::Vector3 GetPosition() const override;
    void SetPosition(engine::Vector3 position) override { AbstractCampObject::SetPosition(position); }

  private:
    bool CurveOf(CurveType type, const engine::AnimationCurve*& curve) const;
    void PlayCurveScaling(CurveType type, std::function<void()> onFinished);
    engine::Routine CurveScalingRoutine(engine::AnimationCurve curve);
    engine::Routine CurveMovingRoutine(engine::Vector3 target, bool direction, engine::AnimationCurve curve);
    void ShowGuide(PooledEffect& effect, const char* resourceName, float scale, engine::Vector3 position,
                   bool fresh);
    static void HideGuide(PooledEffect& effect);
    static void ReleaseEffect(PooledEffect& effect);
    void RaiseQuest(QuestType type);
};
