// Merge resolution of the board engine: the drag step, candidates, nudges and guides, the release decision,
// the merge, its result routine and combos.
#include <fmt/format.h>

#include <algorithm>

#include "analytics/AppEventManager.h"
#include "analytics/AppEventStatic.h"
#include "analytics/FtueFunnelAppEvent.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CreatureService.h"
#include "board/bubbles/Bubble.h"
#include "board/bubbles/BubbleManager.h"
#include "board/engine/CampEngine.h"
#include "board/engine/GridHighlight.h"
#include "board/merge/MergeBehaviour.h"
#include "board/missions/CampMissionManager.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "board/objects/ObjectService.h"
#include "board/objects/PoolItemDespawner.h"
#include "board/skills/CampSkillManager.h"
#include "board/tutorial/CampTutorialManager.h"
#include "data/Static.h"
#include "data/Utils.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/specs/BehaviourSpecs.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {

constexpr const char* MERGE_EFFECT = "EffectObjectMerge";
constexpr const char* MERGE_GUIDE = "MergeGuide";
constexpr int TUTORIAL_MISSION_LEVEL = 5;

// Gives null when no manager exists, so callers test the pointer and the board plays on without
// analytics.
AppEventManager* Analytics() {
    return AppEventManager::HasInstance() ? AppEventManager::Instance() : nullptr;
}

bool IsHouse(const CampObjectBase& obj) {
    return obj.ChainType() == ObjectChainType::CreatureHouse;
}

void RaiseQuest(QuestType type, int chainID) {
    BoardServices::Current().Objects().RaiseQuest(type, chainID);
}

// A missing history counts as 0. CheckNewObjectDiscover only asks whether this number grew during
// a merge.
size_t DiscoveredCount() {
    DiscoverHistoryDataContainer* discover = DataManager::DiscoverData();
    return discover ? discover->listDiscovered.size() : 0;
}

// A pooled effect shown at a world position for some seconds.
void PlayPooledEffect(const char* resourceName, engine::Vector3 world, float seconds) {
    if (!CampPoolManager::HasInstance()) return;
    std::shared_ptr<CampPoolItemContainer> item = CampPoolManager::Instance()->GetItem(resourceName);
    if (!item) return;
    engine::GameObject* go = item->GetItem();
    if (go == nullptr) return;
    if (engine::Transform* parent = CampObjectFactory::ObjectParent())
        go->transform()->SetParent(parent, false);
    // The world position is set after the parent, so the change of parent cannot move the effect
    // away from it.
    go->transform()->SetPosition(world);
    go->SetActive(true);
    PoolItemDespawner* despawner = go->GetComponent<PoolItemDespawner>();
    // A pooled object can come back with its despawner from an earlier use, so one is added only
    // when it is missing.
    if (despawner == nullptr) despawner = go->AddComponent<PoolItemDespawner>();
    despawner->Tick(item, seconds);
}

}  // namespace

// ---- the drag step ----

void CampEngine::HandleTouchMoveHoveringObject() {
    // A drag step counts only when the object's origin moves to another active cell where its
    // footprint may stand. Otherwise the last accepted target remains, and the release works from
    // that one.
    CampObjectBase* obj = hoveringObject.Get();
    Camp* board = camp();
    if (obj == nullptr || board == nullptr) return;
    const Vector2Int raw = RawCellUnderFinger();
    // The offset is the held cell's place within the object, so taking it away gives the origin
    // cell: a finger on (7, 5) with offset (1, 0) targets (6, 5).
    CampCell* target = board->GetCell(raw.x - hoveringObjectOffset.x, raw.y - hoveringObjectOffset.y);
    if (target == nullptr || target == hoveringObjectPrevRealOrigin || target->IsInactive()) return;
    if (!CheckObjectCanPlace(target)) return;
    // The event waits for the first accepted cell, so a press without movement raises no
    // DRAG_BEGIN, and the flag keeps later steps from raising it again.
    if (!isDragStarted) {
        isDragStarted = true;
        obj->OnObjectEvt(EVT_OBJECT::DRAG_BEGIN);
    }
    if (AppEventManager* events = Analytics()) events->FtueKeyBehavior(FtueKeyBehaviorAppEvent::DRAG_OBJECT);
    hoveringObjectPrevRealOrigin = target;
    isHoveringObjectCellChanged = true;
    CancelGuide();
    // The candidates must be gathered first: the nudge leaves out the objects in _listMergeObject,
    // and the guide is drawn from the same list.
    PreSelectMergeableObjects(target);
    CheckAndPushAbitOriginalObjectOnCampCell(target);
    ShowMergeGuide(target);
}

// Tests the ground, not its occupants: cells held by other objects pass, since those objects are
// nudged during the drag and pushed aside on release.
bool CampEngine::CheckObjectCanPlace(CampCell* target) const {
    CampObjectBase* obj = hoveringObject.Get();
    Camp* board = camp();
    if (obj == nullptr || board == nullptr || target == nullptr) return false;
    const Vector2Int size = obj->size();
    const bool house = IsHouse(*obj);
    // Every cell of the footprint: a house keeps off the mission island with all of it.
    for (int dx = 0; dx < size.x; ++dx) {
        // A 2 by 2 object with its origin at (3, 4) tests (3, 4), (3, 5), (4, 4) and (4, 5); one
        // missing or inactive cell refuses the place.
        for (int dy = 0; dy < size.y; ++dy) {
            const CampCell* cell = board->GetCell(target->posX + dx, target->posY + dy);
            if (cell == nullptr || cell->IsInactive()) return false;
            if (house && board->IsOnMissionIsland(cell)) return false;
        }
    }
    return true;
}

// Writes none of the engine's drag lists, so CheckCombo can search while another object is being
// dragged. A null object stands for the hovering one, and without a board the selection stays
// empty.
MergeSelection CampEngine::GatherMergeCandidates(CampCell* origin, CampObjectBase* object,
                                                 const std::vector<CampObjectBase*>* exclusion) const {
    MergeSelection selection;
    Camp* board = camp();
    CampObjectBase* obj = object ? object : hoveringObject.Get();
    if (board != nullptr)
        MergeGather::PreSelect(*board, origin, obj, hoveringObject.Get(), exclusion, selection);
    return selection;
}

// Replaces the stored candidates and the overlap flag together, because the release decision reads
// both and they must describe the same target.
void CampEngine::PreSelectMergeableObjects(CampCell* origin, CampObjectBase* object,
                                           const std::vector<CampObjectBase*>* exclusion) {
    const MergeSelection selection = GatherMergeCandidates(origin, object, exclusion);
    _listMergeObject.clear();
    for (CampObjectBase* candidate : selection.listMergeObject)
        _listMergeObject.emplace_back(candidate);
    _bOverlapMerge = selection.bOverlapMerge;
}

// Sends the nudged objects back to the cells they still hold. One that was terminated or has lost
// its cell meanwhile is only dropped from the list.
void CampEngine::CancelPushAbit() {
    for (auto& ref : previousPushedCampObject) {
        CampObjectBase* obj = ref.Get();
        if (obj && !obj->IsTerminated() && obj->campcell()) obj->SetMoveTo(obj->campcell()->displayPos);
    }
    previousPushedCampObject.clear();
}

// Starts by undoing the previous nudge, so previousPushedCampObject holds just the objects under
// the current footprint. The relocation later pushes exactly this list aside.
void CampEngine::CheckAndPushAbitOriginalObjectOnCampCell(CampCell* target) {
    CancelPushAbit();
    CampObjectBase* dragged = hoveringObject.Get();
    Camp* board = camp();
    if (dragged == nullptr || board == nullptr || target == nullptr) return;
    auto listed = [](const std::vector<engine::Ref<CampObjectBase>>& list, const CampObjectBase* obj) {
        return std::any_of(list.begin(), list.end(), [obj](const auto& r) { return r.Get() == obj; });
    };
    for (CampCell* cell : board->GetCellsWithSize({target->posX, target->posY}, dragged->size())) {
        auto* under = dynamic_cast<CampObjectBase*>(cell->campobject);
        // An object that covers several cells of the footprint is listed once. Merge candidates
        // stay out, since they are to be merged and not pushed away.
        if (under == nullptr || under == dragged || listed(previousPushedCampObject, under) ||
            listed(_listMergeObject, under))
            continue;
        previousPushedCampObject.emplace_back(under);
        // Only the shown position rises; the object keeps its cells until the release, so
        // CancelPushAbit can always put it back.
        if (CampCell* anchor = under->campcell())
            under->SetMoveTo(anchor->displayPos + engine::Vector3{0, NUDGE_RAISE, 0});
    }
    // The dragged object also moves in appearance only and still holds its old cells, which is why
    // a cancelled drag can return it there.
    dragged->SetMoveTo(target->displayPos);
    dragged->HideDragToMergeGuide(false);
    if (GridHighlight* highlight = gridHighlight.Get()) {
        const engine::Vector3 at{target->displayPos.x, target->displayPos.y, 0};
        engine::DOMove(highlight->transform(), at, HIGHLIGHT_FOLLOW_SECONDS);
    }
}

void CampEngine::ShowMergeGuide(CampCell* target) {
    CampObjectBase* dragged = hoveringObject.Get();
    if (_listMergeObject.empty() || target == nullptr || !CampPoolManager::HasInstance()) return;
    for (auto& ref : _listMergeObject) {
        CampObjectBase* candidate = ref.Get();
        // The dragged object can be among the candidates, but it follows the finger and gets
        // neither a marker nor a pull.
        if (candidate == nullptr || candidate == dragged || candidate->campcell() == nullptr) continue;
        std::shared_ptr<CampPoolItemContainer> item = CampPoolManager::Instance()->GetItem(MERGE_GUIDE);
        if (item) {
            if (engine::GameObject* marker = item->GetItem()) {
                if (engine::Transform* parent = CampObjectFactory::ObjectParent())
                    marker->transform()->SetParent(parent, false);
                marker->transform()->SetLocalPosition(candidate->campcell()->displayPos);
                marker->SetActive(true);
            }
            // The container is kept even if it gave no marker object, so that CancelGuideByMerge
            // releases it to the pool as well.
            _listGuide.push_back(item);
        }
        candidate->PullABit(target->displayPos);
        _listPullABit.emplace_back(candidate);
    }
}

// Releases the markers and forgets the pulled objects without moving them, as a merge gives its
// candidates their own movement through SetMergeTo.
void CampEngine::CancelGuideByMerge() {
    for (auto& guide : _listGuide)
        if (guide) guide->Release();
    _listGuide.clear();
    _listPullABit.clear();
    _listTempMerge.clear();
}

// Works because the object has not left its cells during the drag: only the relocation or a merge
// detaches it.
void CampEngine::CancelHoveringObject() {
    CancelGuide();
    if (CampObjectBase* obj = hoveringObject.Get())
        if (CampCell* anchor = obj->campcell()) obj->SetMoveTo(anchor->displayPos);
}

// ---- the release ----

void CampEngine::HandleReleaseHoveringObject() {
    // Chooses between merging in place, returning, moving and then merging, merging without a
    // move, and moving alone. The choice rests on the last accepted target and on the overlap flag
    // stored by the last drag step.
    CampObjectBase* obj = hoveringObject.Get();
    CampCell* target = hoveringObjectPrevRealOrigin;
    if (obj == nullptr) return;
    // The object came back to where it started, so it needs no relocation and goes straight to the
    // merge test.
    if (target == hoveringObjectRealOrigin && target != nullptr) {
        CheckAndMerge(nullptr, 1);
    } else if (target == nullptr) {
        CancelHoveringObject();
    } else if (!_bOverlapMerge) {
        // The move comes before the merge test, so if CheckAndMerge refuses, the object already
        // stands on its new cell and the pushed objects have theirs.
        RelocateHoveringObjectOntoCampCellAndPushOriginalObject(target);
        CheckAndMerge(nullptr, 1);
    } else if (static_cast<int>(_listMergeObject.size()) >= MergeGather::MIN_MERGE_COUNT) {
        // With enough objects the dragged one merges straight from its old cells. Relocating it
        // would push away what lies under the target first.
        CheckAndMerge(nullptr, 1);
    } else {
        // Too few objects for an overlapping merge, so the drop becomes an ordinary move and the
        // occupants make room.
        RelocateHoveringObjectOntoCampCellAndPushOriginalObject(target);
    }
}

void CampEngine::RelocateHoveringObjectOntoCampCellAndPushOriginalObject(CampCell* target) {
    // The order matters: the nudged objects leave their cells, the dragged object takes the
    // target, and only then do the others look for room. Each object ends on a cell or is handed
    // to WrapIntoNewBubble.
    CampObjectBase* dragged = hoveringObject.Get();
    Camp* board = camp();
    if (dragged == nullptr || board == nullptr || target == nullptr) return;
    std::vector<CampObjectBase*> pushed;
    for (auto& ref : previousPushedCampObject)
        if (CampObjectBase* obj = ref.Get(); obj && !obj->IsTerminated()) pushed.push_back(obj);
    previousPushedCampObject.clear();
    for (CampObjectBase* obj : pushed)
        obj->DetachFromCampCells();

    // Read before the detach, because this cell is the first fallback if the target cannot be
    // taken.
    CampCell* from = dragged->campcell();
    // The object must free its own cells too, as old and new footprints may overlap: a 2 by 2
    // object going from (3, 4) to (4, 4) needs (4, 4) and (4, 5) again.
    dragged->DetachFromCampCells();
    if (!dragged->AttachToCampCell(target, false)) {
        // Something took the footprint since the last target: back home, else the nearest room, else a
        // bubble.
        CampCell* home = (from && dragged->AttachToCampCell(from, false)) ? from : nullptr;
        if (home == nullptr) {
            CampCell* near = board->FindNearestEmptyCellWithSize(target, dragged->size(), IsHouse(*dragged));
            home = (near && dragged->AttachToCampCell(near, false)) ? near : nullptr;
        }
        if (home == nullptr)
            WrapIntoNewBubble(dragged, target->displayPos);
        else
            dragged->SetMoveTo(home->displayPos);
    } else {
        dragged->SetMoveTo(target->displayPos);
    }

    // Searched after the dragged object has settled, so the free cells found here no longer
    // include its footprint.
    for (CampObjectBase* obj : pushed) {
        CampCell* cell = board->GetPushableEmptyCell(target, obj->size(), IsHouse(*obj));
        if (cell != nullptr && obj->AttachToCampCell(cell, false))
            obj->SetMoveTo(cell->displayPos);
        else
            WrapIntoNewBubble(obj, target->displayPos);
    }
}

// Merges the candidates stored by the last drag step around that step's target. A null pivot
// stands for the hovering object, and the answer tells whether a merge began.
bool CampEngine::CheckAndMerge(CampObjectBase* pivot, int combo) {
    CancelGuideByMerge();
    std::vector<CampObjectBase*> candidates;
    for (auto& ref : _listMergeObject)
        if (CampObjectBase* obj = ref.Get()) candidates.push_back(obj);
    // The press's candidates are used up by this merge.
    _listMergeObject.clear();
    return MergeCandidates(pivot ? pivot : hoveringObject.Get(), candidates, hoveringObjectPrevRealOrigin,
                           combo);
}

// Shared by the release and by combos. All checks come before the first change, so false means
// that no candidate was consumed; true means that the result routine has been started.
bool CampEngine::MergeCandidates(CampObjectBase* pivot, const std::vector<CampObjectBase*>& gathered,
                                 CampCell* drop, int combo) {
    if (pivot == nullptr || drop == nullptr) return false;
    // Eggs pass even when IsMergeable refuses them.
    if (!pivot->IsMergeable() && !Utils::IsEgg(pivot->ChainType())) return false;
    // Only candidates still standing on their cells: another merge may have taken some meanwhile.
    std::vector<CampObjectBase*> candidates;
    for (CampObjectBase* c : gathered)
        if (c && !c->IsTerminated() && c->campcell() && c->campcell()->campobject == c)
            candidates.push_back(c);
    // The pivot supplies the chain, the results and the effect position, so it must itself be one
    // of the objects still standing.
    if (std::find(candidates.begin(), candidates.end(), pivot) == candidates.end()) return false;
    const int count = static_cast<int>(candidates.size());
    // Counted after the filter: if five were gathered and one has gone since, the merge and its
    // results go by four.
    if (count < MergeGather::MIN_MERGE_COUNT) return false;

    // The results first: a merge whose results cannot be made consumes nothing.
    std::vector<MergeResult> results;
    if (!pivot->GetMergeResult(count, results)) return false;
    const bool eggPivot = Utils::IsEgg(pivot->ChainType());
    // Only a result list that holds a creature is refused; an egg merge that yields objects alone
    // goes on.
    if (eggPivot && !BoardServices::Current().Creatures().CanHatch()) {
        for (const MergeResult& r : results) {
            if (r.type == MergeResult::TYPE_CREATURE) {
                engine::Log::Error("[Merge] 크리쳐를 부화시킬 수 없어 알을 합성하지 않습니다.");
                return false;
            }
        }
    }

    engine::Log::Info("[콤보] COUNT = " + std::to_string(combo));
    engine::Vector3 fxAt = pivot->Pivot()->position();
    fxAt.y += MERGE_FX_RAISE;
    PlayPooledEffect(MERGE_EFFECT, fxAt, MERGE_FX_SECONDS);
    AppEventStatic::didEverMerged = true;
    CheckKeyBehaviorAppEventForMerge(*pivot);
    if (AppEventManager* events = Analytics()) {
        events->BehaviorMerge(pivot->ObjectID());
        events->FTUEBehavior(E_FTUEBEHAVIORS::MERGE);
        events->FtueFunnel(FtueFunnelAppEvent::PLAYER_MERGE_FIRSTTIME);
    }

    // Kept in a local because the pivot is itself among the candidates consumed below, while the
    // quests are raised after that.
    const int chainID = pivot->Spec().chainID;
    // Taken before any result is made, since making an object can already add it to the history.
    const size_t discoveredBefore = DiscoveredCount();
    // Raised once for each started merge; SpawnMergeResult lowers it again on both of its ways
    // out.
    ++runningMerges_;
    // The routine waits before it places anything, so the loop below has emptied the candidates'
    // cells by the time the results look for room.
    StartCoroutine(SpawnMergeResult(drop, engine::Ref<CampObjectBase>(pivot), count, combo,
                                    std::move(results), eggPivot, discoveredBefore));

    for (CampObjectBase* candidate : candidates) {
        // Raised on the pivot once for each candidate, itself included: a merge of three raises it
        // three times.
        pivot->OnObjectEvt(EVT_OBJECT::MERGED);
        // A copy, because the detach below changes the candidate's own list while these cells
        // still have to be clarified.
        const std::vector<CampCell*> cells = candidate->campcells();
        // The cells let go first, so nothing placed on them later is cleared by this candidate.
        candidate->DetachFromCampCellsOnly();
        candidate->SetMergeTo(drop->displayPos);
        for (CampCell* cell : cells)
            cell->ClarifyByMerge();
    }
    RaiseQuest(QuestType::MERGE, chainID);
    // The quests add up: an egg merge that reaches MERGE_5_COUNT raises MERGE, MERGE_5 and
    // MERGE_EGG.
    if (count >= MERGE_5_COUNT) RaiseQuest(QuestType::MERGE_5, chainID);
    if (eggPivot) RaiseQuest(QuestType::MERGE_EGG, chainID);
    return true;
}

// A LifeEssence merge reports both behaviours, the general one and MERGE_ORB.
void CampEngine::CheckKeyBehaviorAppEventForMerge(const CampObjectBase& pivot) {
    AppEventManager* events = Analytics();
    if (events == nullptr) return;
    events->FtueKeyBehavior(FtueKeyBehaviorAppEvent::MERGE_ANYTHING);
    if (pivot.ChainType() == ObjectChainType::LifeEssence)
        events->FtueKeyBehavior(FtueKeyBehaviorAppEvent::MERGE_ORB);
}

// ---- the result routine ----

engine::Routine CampEngine::SpawnMergeResult(CampCell* drop, engine::Ref<CampObjectBase> pivot, int count,
                                             int combo, std::vector<MergeResult> results, bool eggPivot,
                                             size_t discoveredBefore) {
    // The results come in by value because the routine lives on after MergeCandidates has returned
    // and its own list is gone.
    engine::Log::Info("listMergeResult.Count : " + std::to_string(results.size()));
    co_await engine::WaitForSeconds{MERGE_RESULT_WAIT};
    if (results.empty()) {
        --runningMerges_;
        co_return;
    }
    std::vector<CampObjectBase*> newObjects;
    if (eggPivot)
        SpawnCreatures(drop, results, newObjects);
    else
        SpawnObjects(drop, results, newObjects);
    // From here on newObjects holds only what landed on a cell; hatched creatures and objects sent
    // to bubbles are not in it and take no part in these checks.
    CheckBonusClarify(newObjects, drop);
    CheckTutorial(newObjects);
    CheckFTUEBehaviorsNothingToMerge();
    CheckMissionIslandCompleteByMakeObject(drop);
    CheckNewObjectDiscover(newObjects, discoveredBefore);
    co_await engine::WaitForSeconds{MERGE_RESULT_WAIT};
    // Lowered before the combo check, as a merge started there counts itself.
    --runningMerges_;
    // Only the first landed result can carry the combo on. The release passes 1, so the first
    // merge that follows by itself has combo 2, the next one 3.
    if (!newObjects.empty()) CheckCombo(drop, newObjects.front(), combo + 1, newObjects);
}

// The cells are freed before the wrapping, so the object no longer blocks the board. A missing
// manager or a failed wrap is logged.
void CampEngine::WrapIntoNewBubble(CampObjectBase* object, engine::Vector3 position) {
    if (object == nullptr) return;
    object->DetachFromCampCells();
    BubbleManager* bubbles = BubbleManager::Instance();
    if (bubbles == nullptr || bubbles->WrapAndSpawn(object, position, MERGE_BUBBLE_RADIUS) == nullptr)
        engine::Log::Error(fmt::format("[Bubble] {} 버블을 만들 수 없습니다.", object->ObjectID()));
}

// The first object made takes the drop or the nearest room, and later ones gather around the cell
// where it landed. With three results, the second and third both search from the first one's cell.
// What finds no room goes to a bubble.
void CampEngine::SpawnObjects(CampCell* drop, const std::vector<MergeResult>& results,
                              std::vector<CampObjectBase*>& newObjects) {
    Camp* board = camp();
    if (board == nullptr) return;
    CampCell* first = nullptr;
    bool firstDone = false;
    for (const MergeResult& result : results) {
        CampObjectBase* obj = CampObjectFactory::Instance()->Make(result.objectID);
        if (obj == nullptr) {
            engine::Log::Error(fmt::format("[Merge] 결과 오브젝트를 만들 수 없습니다. {}", result.objectID));
            continue;
        }
        const bool house = IsHouse(*obj);
        CampCell* landed = nullptr;
        // Each object starts at the drop, so one that lands elsewhere is seen moving out from
        // there.
        obj->SetPosition(drop->displayPos);
        if (!firstDone) {
            // Set even if the landing fails, so no later result takes over the role of the first.
            firstDone = true;
            if (board->CheckSizeFit(drop, obj->size(), house)) {
                if (obj->AttachToCampCell(drop, true)) landed = drop;
            } else if (CampCell* near = board->FindNearestEmptyCellWithSize(drop, obj->size(), house)) {
                if (obj->AttachToCampCell(near, false)) {
                    landed = near;
                    obj->SetMoveTo(near->displayPos);
                }
            }
            // Stays null if the first object found no cell; the later ones then skip the search
            // and go to bubbles as well.
            first = landed;
        } else if (first != nullptr) {
            if (CampCell* near = board->FindNearestEmptyCellWithSize(first, obj->size(), house)) {
                if (obj->AttachToCampCell(near, false)) {
                    landed = near;
                    obj->SetMoveTo(near->displayPos);
                }
            }
        }
        if (landed == nullptr) {
            WrapIntoNewBubble(obj, drop->displayPos);
            continue;
        }
        obj->PlayGenerate();
        newObjects.push_back(obj);
    }
}

// Creatures hatch at the drop and are not added to newObjects, so a merge that yields creatures
// alone ends without a combo. The other results are placed as objects.
void CampEngine::SpawnCreatures(CampCell* drop, const std::vector<MergeResult>& results,
                                std::vector<CampObjectBase*>& newObjects) {
    Camp* board = camp();
    if (board == nullptr) return;
    for (const MergeResult& result : results) {
        if (result.type == MergeResult::TYPE_CREATURE) {
            if (!BoardServices::Current().Creatures().Hatch(result.objectID, drop->displayPos))
                engine::Log::Error(fmt::format("[Merge] 크리쳐를 만들 수 없습니다. {}", result.objectID));
            continue;
        }
        CampObjectBase* obj = CampObjectFactory::Instance()->Make(result.objectID);
        if (obj == nullptr) {
            engine::Log::Error(fmt::format("[Merge] 결과 오브젝트를 만들 수 없습니다. {}", result.objectID));
            continue;
        }
        // Beside the hatching creature, with room for the whole footprint.
        const Vector2Int size = obj->size();
        // A single-cell object needs just an empty cell; a larger one needs a search that fits its
        // whole footprint.
        CampCell* cell = (size.x == 1 && size.y == 1)
                             ? board->FindNearestEmptyCellFromOrigin(drop, 0, 99999)
                             : board->FindNearestEmptyCellWithSize(drop, size, IsHouse(*obj));
        if (cell == drop) cell = nullptr;
        if (cell == nullptr || !obj->AttachToCampCell(cell, true)) {
            WrapIntoNewBubble(obj, drop->displayPos);
            continue;
        }
        obj->SetMoveTo(cell->displayPos);
        obj->PlayGenerate();
        newObjects.push_back(obj);
    }
}

void CampEngine::CheckBonusClarify(const std::vector<CampObjectBase*>& newObjects, CampCell* drop) {
    Camp* board = camp();
    if (board == nullptr || drop == nullptr) return;
    ConsumeSpec* orb = nullptr;
    bool looked = false;
    for (CampObjectBase* obj : newObjects) {
        if (obj->ChainType() != ObjectChainType::TreeOfLife || obj->Level() <= 1) continue;
        // The orb spec is looked up once, and only when a TreeOfLife above level 1 is among the
        // results.
        if (!looked) {
            looked = true;
            if (!SpecManager::Instance()->TryGetConsumeSpec(
                    Utils::MakeObjectID(ObjectChainType::LifeEssence, 1), orb))
                orb = nullptr;
        }
        // Without the spec no later object could give a bonus either, so the whole check ends.
        if (orb == nullptr) return;
        // One clarify for each level above the first, up to the cap: level 3 gives 2, or
        // BONUS_CLARIFY_MAX if that is smaller.
        const int times = std::min(obj->Level() - 1, BONUS_CLARIFY_MAX);
        for (int i = 0; i < times; ++i)
            CampSkillManager::Instance().AddCampClarifySkill(*board, *drop, orb->amount, orb->splitCount);
    }
}

void CampEngine::CheckTutorial(const std::vector<CampObjectBase*>& newObjects) {
    BasicUserDataContainer* user = DataManager::UserData();
    // The level must match exactly: at mission level 4 or 6 nothing starts.
    if (user == nullptr || user->missionlevel() != TUTORIAL_MISSION_LEVEL) return;
    for (CampObjectBase* obj : newObjects) {
        if (obj->ChainType() != ObjectChainType::TreeOfLife || obj->Level() != 2) continue;
        CampTutorialManager::Instance().StartFirstOrbFlowerLevel2();
        obj->ShowDoubleTapGuideGuid(1);
    }
}

// Looks at whatever object stands on the drop now, not at the result list, so an empty drop
// reports nothing to the missions.
void CampEngine::CheckMissionIslandCompleteByMakeObject(CampCell* drop) {
    Camp* board = camp();
    auto* obj = drop ? dynamic_cast<CampObjectBase*>(drop->campobject) : nullptr;
    if (board == nullptr || obj == nullptr) return;
    CampMissionManager::Instance().CheckMissionIslandCompleteByMerge(
        *board, static_cast<int>(obj->ChainType()), obj->Level());
}

void CampEngine::CheckNewObjectDiscover(const std::vector<CampObjectBase*>& newObjects,
                                        size_t discoveredBefore) {
    bool discovered = false;
    // The call stands on the left of the ||, so it runs for every object; the other way round, the
    // first discovery would skip the rest.
    for (CampObjectBase* obj : newObjects)
        discovered = CheckIsDiscovered(obj->ObjectID()) || discovered;
    // The factory records a first discovery as it makes the object: that one counts as new here too.
    discovered = discovered || DiscoveredCount() > discoveredBefore;
    if (!discovered) return;
    if (DiscoverHistoryDataContainer* discover = DataManager::DiscoverData()) discover->MarkDirty();
}

// Searches around the drop for the new object and passes the merge's own results as the exclusion.
// A merge found here starts SpawnMergeResult again, which ends in this check, so the chain runs
// until MergeCandidates refuses.
void CampEngine::CheckCombo(CampCell* drop, CampObjectBase* object, int combo,
                            std::vector<CampObjectBase*> exclusion) {
    // During the wait before this call the object may have been merged or lost its cell; the combo
    // then ends here.
    if (object == nullptr || object->IsTerminated() || object->campcell() == nullptr || drop == nullptr)
        return;
    const MergeSelection selection = GatherMergeCandidates(drop, object, &exclusion);
    MergeCandidates(object, selection.listMergeObject, drop, combo);
}
