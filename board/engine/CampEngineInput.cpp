// Input states of the board engine: the touch phase, the hit test, presses on objects, creatures, bubbles and
// cells, selection, tap-to-move and the bubble unwrap.
#include <fmt/format.h>

#include <cfloat>
#include <cmath>

#include "analytics/AppEventManager.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CreatureService.h"
#include "board/HudService.h"
#include "board/bubbles/Bubble.h"
#include "board/bubbles/BubbleManager.h"
#include "board/chestisland/ChestIslandManager.h"
#include "board/engine/CampEngine.h"
#include "board/engine/GridHighlight.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "board/objects/ObjectService.h"
#include "board/objects/ObjectSkin.h"
#include "board/skills/CampSkillManager.h"
#include "data/CampEngineConfig.h"
#include "data/CampGeometry.h"
#include "data/GameConst.h"
#include "data/Static.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

// Key under which SetHoveringHarvestCell asks the pool for the arrow shown over an object that a
// dragged creature can harvest.
constexpr const char* HARVEST_ARROW = "EffectHarvestArrow";
// Local offset from the object the arrow is parented to, so it sits one unit above that object's
// origin.
constexpr engine::Vector3 HARVEST_ARROW_POSITION{0, 1, 0};

// Yields null both for a missing cell and for a cell whose occupant is not a CampObjectBase, so
// callers need only one check.
CampObjectBase* ObjectOn(const CampCell* cell) {
    return cell ? dynamic_cast<CampObjectBase*>(cell->campobject) : nullptr;
}

// Houses obey an extra placement rule: MoveCampObject refuses them on a mission island, and the
// bubble unwrap passes this answer to its cell search.
bool IsHouse(const CampObjectBase& obj) {
    return obj.ChainType() == ObjectChainType::CreatureHouse;
}

// Positions live in the object save.
void SaveObjectPositions() {
    // Only marks the save as changed. Without object data the call does nothing.
    if (CampObjectDataContainer* objects = DataManager::ObjectData()) objects->MarkDirty();
}

// Used here on screen points, so the result is in pixels and can be compared with the pixel
// thresholds whatever the camera zoom.
float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

}  // namespace

// ---- the frame ----

CampEngine::MouseTouchPhase CampEngine::GetMouseTouchPhase() {
    // The deferred release is answered before the input is read. Press and release both seen in
    // frame 10 give Began in frame 10 and Ended in frame 11, so the state entered by the press
    // still gets its ending.
    if (pendingEnded_) {
        pendingEnded_ = false;
        return MouseTouchPhase::Ended;
    }
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    // A press and a release in one frame: the release is handled in the next frame.
    if (down && up) pendingEnded_ = true;
    if (down) return MouseTouchPhase::Began;
    if (up) return MouseTouchPhase::Ended;
    return MouseTouchPhase::None;
}

void CampEngine::UpdateInputState(float dt) {
    // Fetched once and handed on to the state handlers. A second call in the same frame could miss
    // a deferred Ended.
    MouseTouchPhase phase = GetMouseTouchPhase();
    // A press whose release was never seen ends when the pointer is found up.
    if (phase == MouseTouchPhase::None && _currentState != E_EngineState::IDLE &&
        !engine::Input::GetMouseButton(0))
        phase = MouseTouchPhase::Ended;
    // One state owns the pointer from press to release. IDLE picks the owner and the others run
    // until EndPress. States without a case, such as SUSPEND, ignore the pointer.
    switch (_currentState) {
        case E_EngineState::IDLE:
            // Measures the pause since the last press ended, as EndPress sets it to zero. A press
            // on an object passes it on to decide whether two taps are close enough to form a
            // double tap.
            idleTimer += dt;
            if (phase == MouseTouchPhase::Began) {
                // A press that began on the HUD or a popup belongs to them.
                engine::EventSystem* ui = engine::EventSystem::current();
                pressOnUi_ = ui != nullptr && ui->IsPointerOverGameObject();
                // A press over the UI leaves the state at IDLE, so its later release reaches no
                // board handler.
                if (!pressOnUi_) HandleTouchBeganIdle();
            } else if (phase == MouseTouchPhase::Ended) {
                pressOnUi_ = false;
            }
            break;
        case E_EngineState::NAVIGATE:
            UpdateNavigate(phase);
            break;
        case E_EngineState::HOVERINGOBJECT:
            hoveringObjectTimer += dt;
            // A Began phase does nothing while an object is already held. Only the release and the
            // frames between drive this state.
            if (phase == MouseTouchPhase::Ended)
                HandleTouchEndHoveringObject();
            else if (phase == MouseTouchPhase::None)
                HandleTouchMoveHoveringObject();
            break;
        case E_EngineState::HOVERINGCREATURE:
            hoveringCreatureTimer += dt;
            UpdateHoveringCreature(phase);
            break;
        case E_EngineState::HOVERINGBUBBLE:
            hoveringBubbleTimer += dt;
            UpdateHoveringBubble(phase);
            break;
        default:
            break;
    }
}

// Common exit of the navigation, object, creature and bubble states. It undoes the
// SetTouchEnabled(false) made when a hovering state was entered, so a release path that skips it
// would leave the board stuck in its press state.
void CampEngine::EndPress() {
    // A modal opened while the release was handled keeps the board still.
    if (suspendHolds_ > 0 || _currentState == E_EngineState::SUSPEND) {
        _currentState = E_EngineState::SUSPEND;
        return;
    }
    _currentState = E_EngineState::IDLE;
    idleTimer = 0;
    SetTouchEnabled(true);
}

engine::Vector2 CampEngine::PointerScreen() const {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

// Without a camera this is the zero vector at every call, so UpdateNavigate then sees no camera
// movement.
engine::Vector3 CampEngine::CameraPosition() const {
    engine::Camera* cam = worldCamera.Get();
    return cam ? cam->transform()->position() : engine::Vector3{};
}

// Projects the pointer onto the board plane, z = 0. Without a camera the raw pixel coordinates
// come back instead, still with z = 0.
engine::Vector3 CampEngine::FingerWorldPosition() const {
    engine::Camera* cam = worldCamera.Get();
    const engine::Vector3 screen = engine::Input::mousePosition();
    if (cam == nullptr) return {screen.x, screen.y, 0};
    engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = 0;
    return world;
}

// Pure coordinate conversion: the result may lie outside the board. CellUnderFinger does the
// lookup and yields null when there is no board.
Vector2Int CampEngine::RawCellUnderFinger() const {
    return CampGeometry::WorldPositionToCellPosition(FingerWorldPosition());
}

CampCell* CampEngine::CellUnderFinger() const {
    Camp* board = camp();
    return board ? board->GetCell(RawCellUnderFinger()) : nullptr;
}

// ---- a press in IDLE ----

void CampEngine::HandleTouchBeganIdle() {
    prevCamPos = CameraPosition();
    const engine::Vector3 world = FingerWorldPosition();
    // A zero direction turns the ray into a point test at the finger's world position.
    const engine::RaycastHit2D hit = Static::Raycast2D({world.x, world.y}, {0, 0});
    if (!hit) {
        HandleTouchBeganCampCellIdle();
        return;
    }
    engine::Collider2D* collider = hit.collider;
    engine::GameObject* go = collider->gameObject();
    const std::string& tag = go->tag();
    if (tag == GameConst::TAG_CREATURE) {
        DragonBase* creature = BoardServices::Current().Creatures().CreatureOfCollider(*collider);
        if (creature == nullptr) {
            engine::Log::Error(
                fmt::format("[Erorr] 크리쳐 스킨{}에게 크리쳐 오브젝트가 없습니다.", go->name()));
            return;
        }
        SetStateHoveringCreature(creature);
    } else if (tag == GameConst::TAG_BUBBLE) {
        if (Bubble* bubble = go->GetComponent<Bubble>()) SetStateHoveringBubble(bubble);
    } else if (tag == GameConst::TAG_CHESTISLAND) {
        // Acts on the press itself, not on the release, and takes no hovering state.
        ChestIslandManager::Instance()->OnClick();
    } else if (tag == GameConst::TAG_OBJECT) {
        ObjectSkin* skin = go->GetComponent<ObjectSkin>();
        if (skin == nullptr) {
            engine::Log::Error(
                fmt::format("[Erorr] 오브젝트 스킨{}에서 스크립트 가져오기 실패!", go->name()));
            return;
        }
        CampObjectBase* obj = skin->CampObject();
        if (obj == nullptr) {
            engine::Log::Error(fmt::format("[Erorr] 오브젝트 스킨{}에게 할당된 오브젝트[{}]가 없습니다.",
                                           go->name(), skin->debugObjName));
            return;
        }
        CampCell* anchor = obj->campcell();
        // An object flying into a merge still knows its anchor, but the cell no longer holds it.
        if (anchor == nullptr || anchor->campobject != obj) {
            engine::Log::Error(
                fmt::format("[Erorr] 오브젝트 스킨{}에게 할당된 캠프 셀이 없습니다.", go->name()));
            return;
        }
        // An object on an inactive cell, or one held by an area dead cell, can't be picked up. The
        // tap goes to its anchor cell and the rest of the press counts as navigation.
        if (!anchor->IsInactive() && !anchor->IsObjectHeldByAreaDeadCell()) {
            SetStateHoveringObject(RawCellUnderFinger(), obj, idleTimer);
        } else {
            anchor->SetTap();
            SetStateNavigate();
        }
    }
}

// Reached when no collider was hit. The cell can still hold an object, for instance when the
// finger is beside its skin, and then the object is picked up as if it had been hit.
void CampEngine::HandleTouchBeganCampCellIdle() {
    CampCell* cell = CellUnderFinger();
    if (cell == nullptr) {
        SetStateNavigate();
        return;
    }
    CampObjectBase* obj = ObjectOn(cell);
    // The last test is not covered by the first: a cell can be occupied by something that ObjectOn
    // does not return as a CampObjectBase.
    if (cell->IsEmptyAndActive() || cell->IsInactive() || cell->IsObjectHeldByAreaDeadCell() ||
        obj == nullptr) {
        cell->SetTap();
        SetStateNavigate();
        return;
    }
    SetStateHoveringObject(RawCellUnderFinger(), obj, idleTimer);
}

// ---- NAVIGATE ----

void CampEngine::SetStateNavigate() {
    _currentState = E_EngineState::NAVIGATE;
    navigated = false;
    navigatetimer = 0;
    navigateStartCameraPosition = CameraPosition();
    navigateStartCampCell = CellUnderFinger();
}

void CampEngine::UpdateNavigate(MouseTouchPhase phase) {
    if (!navigated) {
        const engine::Vector3 now = CameraPosition();
        const engine::Vector3 d = now - navigateStartCameraPosition;
        // FLT_MIN is the smallest normal positive float, so practically any camera movement
        // counts. The flag latches: a camera that moves from x = 0 to 0.5 and back to 0 still
        // makes this a pan, not a tap.
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > FLT_MIN) navigated = true;
    }
    if (phase != MouseTouchPhase::Ended) return;
    CampObjectBase* selected = _selectedObject.Get();
    // Tap-to-move: with an object selected and the camera still, releasing a press that began on
    // an empty active cell sends the object there. The cell under the finger at the release is not
    // looked at.
    if (selected && !navigated && navigateStartCampCell && navigateStartCampCell->IsEmptyAndActive()) {
        MoveCampObject(selected, navigateStartCampCell);
        // The result of the move is not consulted, so the selection ends even when the target was
        // refused, for example because a larger object does not fit.
        DeselectObject(selected, false);
    }
    EndPress();
}

// Checks everything first and detaches only after the last check, so a refusal in the checks
// leaves the object on its old cells.
bool CampEngine::MoveCampObject(CampObjectBase* object, CampCell* target) {
    Camp* board = camp();
    if (object == nullptr) {
        engine::Log::Error("[MoveCampObject] 옮길 오브젝트가 없습니다.");
        return false;
    }
    if (board == nullptr || target == nullptr) return false;
    // The object's own cells don't count as occupied, here or in the loop below, so a larger
    // object can shift by one cell onto part of its old footprint.
    if (target->campobject != nullptr && target->campobject != object) {
        engine::Log::Error("[MoveCampObject] 목표 셀에 이미 오브젝트가 있습니다.");
        return false;
    }
    const Vector2Int size = object->size();
    // The target is the corner with the lowest coordinates. A 2x2 object sent to (4,7) needs
    // (4,7), (4,8), (5,7) and (5,8), each present, active and free of other objects.
    for (int dx = 0; dx < size.x; ++dx) {
        for (int dy = 0; dy < size.y; ++dy) {
            const CampCell* cell = board->GetCell(target->posX + dx, target->posY + dy);
            if (cell == nullptr || cell->IsInactive()) return false;
            if (cell->campobject != nullptr && cell->campobject != object) return false;
            if (IsHouse(*object) && board->IsOnMissionIsland(cell)) return false;
        }
    }
    // The old and new footprints may overlap, so the old cells are given up before the new ones
    // are taken.
    object->DetachFromCampCells();
    if (!object->AttachToCampCell(target, false)) return false;
    // The attachment settles which cells the object owns. The move to the cell's display position
    // is requested separately.
    object->SetMoveTo(target->displayPos);
    SaveObjectPositions();
    return true;
}

// ---- HOVERINGOBJECT ----

void CampEngine::SetStateHoveringObject(Vector2Int startRawCell, CampObjectBase* object, float idleTime) {
    Camp* board = camp();
    if (object == nullptr || board == nullptr || object->campcell() == nullptr) return;
    isHoveringObjectCellChanged = false;
    isDragStarted = false;
    hoveringObjectTimer = 0;
    hoveringObject = object;
    hoveringObjectStartVirtualPosition = startRawCell;
    hoveringObjectPrevPosition = startRawCell;
    _currentState = E_EngineState::HOVERINGOBJECT;
    CampCell* anchor = object->campcell();
    // Distance from the anchor to the cell that was grabbed. Grabbing (5,8) on an object anchored
    // at (4,7) gives (1,1).
    hoveringObjectOffset = {startRawCell.x - anchor->posX, startRawCell.y - anchor->posY};
    // Both origins start equal. At the release, equal origins together with an unchanged cell flag
    // mean that the object was not dragged.
    hoveringObjectRealOrigin = anchor;
    hoveringObjectPrevRealOrigin = anchor;
    _listMergeObject.clear();
    _bOverlapMerge = false;
    SetTouchEnabled(false);
    SelectObject(object);
    // Too long a pause since the last press breaks the double tap, so this tap counts as a first
    // one again.
    if (idleTime > TAP_LIMIT_SECONDS) previousTapObject.Reset();
}

void CampEngine::HandleTouchEndHoveringObject() {
    isDragStarted = false;
    CampObjectBase* obj = hoveringObject.Get();
    // The object may have gone during the press. The press must still be closed, or the state
    // would remain HOVERINGOBJECT.
    if (obj == nullptr) {
        EndPress();
        return;
    }
    // Tells a press in place from a drag. Only a press in place can run tap actions, and only it
    // can leave the object selected, through the confirming deselect below.
    if (hoveringObjectPrevRealOrigin == hoveringObjectRealOrigin && !isHoveringObjectCellChanged) {
        if (hoveringObjectTimer > TAP_LIMIT_SECONDS)
            HandleLongTap();
        else
            HandleTap(obj);
        // With reverse set, the first tap keeps the object selected and a second tap on it drops
        // the selection. If the tap action has already deselected the object, this call does
        // nothing.
        DeselectObject(obj, true);
    } else {
        HandleReleaseHoveringObject();
        DeselectObject(obj, false);
    }
    CancelPushAbit();
    EndPress();
}

// A long press has no action of its own here, but it breaks a double tap in progress.
void CampEngine::HandleLongTap() {
    previousTapObject.Reset();
}

void CampEngine::HandleTap(CampObjectBase* object) {
    if (object == nullptr) return;
    // A single tap action that plays uses up the tap. One that returns false lets the same tap
    // count towards a double tap.
    if (object->HasSingleTapAction() && object->PlaySingleTapAction()) {
        CheckFTUEBehaviorsNothingToMerge();
        previousTapObject.Reset();
        return;
    }
    if (!object->HasDoubleTapAction()) return;
    // Tapping A, A, A fires on the second tap only: it clears the memory, so the third tap is a
    // first one again. Tapping A, B, A does not fire if all have double tap actions, since each
    // tap replaces the remembered object.
    if (previousTapObject.Get() == object) {
        OnDoubleTapExtractableObject(object);
        previousTapObject.Reset();
        return;
    }
    previousTapObject = object;
}

void CampEngine::OnDoubleTapExtractableObject(CampObjectBase* object) {
    if (object == nullptr || !object->IsHarvestable()) return;
    // Deducted before a creature is looked for, so the count drops whether or not one is found.
    object->DeductDoubleTapCount();
    DragonBase* creature = BoardServices::Current().Creatures().HarvestOrderTarget(*object);
    if (creature != nullptr) {
        SendCreatureToExtraction(creature, object);
        return;
    }
    CampSkillManager::Instance().AddCampNoMoreDragonEffectSkill(*object);
}

// The selection ends first, and it ends even if there is no creature to give the order to.
void CampEngine::SendCreatureToExtraction(DragonBase* creature, CampObjectBase* object) {
    DeselectObject(object, false);
    if (creature && object) BoardServices::Current().Creatures().OrderHarvest(*creature, *object);
}

// ---- selection ----

void CampEngine::ShowGridHighlight(CampObjectBase* object) {
    GridHighlight* highlight = gridHighlight.Get();
    if (highlight == nullptr) return;
    if (object == nullptr || object->campcell() == nullptr) {
        highlight->Hide();
        return;
    }
    highlight->Show(object->IsMergeable() ? GridHighlight::STATE::NORMAL
                                          : GridHighlight::STATE::NON_SWAPPABLE);
    highlight->SetPosition(object->campcell()->displayPos);
}

// Selection takes two steps. The press selects the object unconfirmed, and the release calls
// DeselectObject with reverse set, which confirms it. A later press on a confirmed object returns
// early and keeps the flag, so the release that follows can deselect it.
void CampEngine::SelectObject(CampObjectBase* object) {
    if (object == nullptr) return;
    object->HideArrowGuide(false);
    // Object and creature selections exclude each other. SelectCreatureNew does the same from its
    // side.
    if (DragonBase* creature = selectedCreature_) DeselectCreatureNew(creature, false);
    CampObjectBase* selected = _selectedObject.Get();
    if (selected == object && _bSelectObjectConfirmed) return;
    if (selected != nullptr && selected != object) DeselectObject(selected, false);
    ShowGridHighlight(object);
    _selectedObject = object;
    _bSelectObjectConfirmed = false;
    object->OnSelect();
    HudService& bar = BoardServices::Current().Hud();
    if (object->HasQuestBehaviour())
        bar.ShowQuestInfo(*object);
    else
        bar.ShowObjectInfo(*object);
    // One subscription per selected object, however often it is selected again.
    if (subscribedObject_.Get() != object) {
        // There is only one token, so the old subscription must be removed before the token is
        // overwritten, or it could no longer be removed.
        if (CampObjectBase* old = subscribedObject_.Get())
            old->NotificationObjectEvt.Remove(selectedObjectToken_);
        // The handler holds a Ref and checks it on each event, so it does nothing once the Ref no
        // longer yields an engine.
        engine::Ref<CampEngine> self(this);
        selectedObjectToken_ = object->NotificationObjectEvt.Add([self](EVT_OBJECT evt) {
            if (CampEngine* engine = self.Get()) engine->HoveringObjectHandler(evt);
        });
        subscribedObject_ = object;
    }
}

// Ignores an object that is not the current selection, so callers may call it without checking.
// With reverse set, an unconfirmed selection is confirmed and kept; in the other cases the
// selection is torn down.
void CampEngine::DeselectObject(CampObjectBase* object, bool reverse) {
    CampObjectBase* selected = _selectedObject.Get();
    if (selected == nullptr || selected != object) return;
    if (reverse && !_bSelectObjectConfirmed) {
        _bSelectObjectConfirmed = true;
        return;
    }
    // HoveringObjectHandler gets here while this very event is being raised, so Remove has to cope
    // with a call from inside a handler.
    if (CampObjectBase* old = subscribedObject_.Get())
        old->NotificationObjectEvt.Remove(selectedObjectToken_);
    subscribedObject_.Reset();
    selectedObjectToken_ = 0;
    if (GridHighlight* highlight = gridHighlight.Get()) highlight->Hide();
    _bSelectObjectConfirmed = false;
    object->OnDeselect();
    _selectedObject.Reset();
    BoardServices::Current().Hud().CancelInfo();
}

// Only the selected object is subscribed, so the events come from the selection itself. After
// these four it must not stay selected, or the next tap on an empty cell would try to move it.
void CampEngine::HoveringObjectHandler(EVT_OBJECT evt) {
    if (evt == EVT_OBJECT::MERGED || evt == EVT_OBJECT::SOLD || evt == EVT_OBJECT::BUBBLED ||
        evt == EVT_OBJECT::TERMINATED) {
        if (CampObjectBase* selected = _selectedObject.Get()) DeselectObject(selected, false);
    }
}

// Must be called while the object is still alive, because the deselect calls OnDeselect on it.
void CampEngine::OnSelectedObjectDespawn(CampObjectBase& object) {
    if (_selectedObject.Get() == &object) DeselectObject(&object, false);
}

void CampEngine::SelectCreatureNew(DragonBase* creature) {
    if (creature == nullptr) return;
    if (selectedCreature_ == creature && _bSelectCreatureConfirmed) return;
    // One selection at a time: an object that no longer looks selected must not move on the next tap.
    if (CampObjectBase* selected = _selectedObject.Get()) DeselectObject(selected, false);
    CreatureService& creatures = BoardServices::Current().Creatures();
    creatures.ShowMarker(creature);
    DragonBase* previous = selectedCreature_;
    // A replaced creature is told directly instead of through DeselectCreatureNew. The marker and
    // the HUD info are set for the new creature here, so clearing them in between is not needed.
    if (previous && previous != creature) creatures.OnDeselect(*previous);
    selectedCreature_ = creature;
    creatures.OnSelect(*creature);
    _bSelectCreatureConfirmed = false;
    BoardServices::Current().Hud().ShowDragonInfo(*creature);
}

// Follows the same two-step rule as DeselectObject: with reverse set, the first release confirms
// and a later one deselects.
void CampEngine::DeselectCreatureNew(DragonBase* creature, bool reverse) {
    DragonBase* selected = selectedCreature_;
    if (selected == nullptr || selected != creature) return;
    if (reverse && !_bSelectCreatureConfirmed) {
        _bSelectCreatureConfirmed = true;
        return;
    }
    CreatureService& creatures = BoardServices::Current().Creatures();
    creatures.ShowMarker(nullptr);
    creatures.OnDeselect(*creature);
    selectedCreature_ = nullptr;
    _bSelectCreatureConfirmed = false;
    BoardServices::Current().Hud().CancelInfo();
}

// ---- HOVERINGCREATURE ----

void CampEngine::SetStateHoveringCreature(DragonBase* creature) {
    IsHoveringCreatureMoved = false;
    hoveringCreatureTimer = 0;
    hoveredCreature_ = creature;
    // Kept in screen pixels, since the drag threshold is in pixels.
    hoveringCreatureOriginPosition = PointerScreen();
    _currentState = E_EngineState::HOVERINGCREATURE;
    SetTouchEnabled(false);
    SelectCreatureNew(creature);
}

// The creature stays put until the pointer leaves the threshold radius. From then on it is placed
// at the finger each frame, and the cell below is offered as a harvest target.
void CampEngine::UpdateHoveringCreature(MouseTouchPhase phase) {
    if (phase == MouseTouchPhase::Ended) {
        HandleTouchEndHoveringCreature();
        return;
    }
    if (phase != MouseTouchPhase::None) return;
    DragonBase* creature = hoveredCreature_;
    if (creature == nullptr) return;
    CreatureService& creatures = BoardServices::Current().Creatures();
    const engine::Vector3 finger = FingerWorldPosition();
    if (!IsHoveringCreatureMoved) {
        if (Distance(PointerScreen(), hoveringCreatureOriginPosition) <=
            CampEngineConfig::CREATURE_HOVERING_THRESHOLD_IN_PIXEL)
            return;
        IsHoveringCreatureMoved = true;
        // Starting from the current finger position makes dx zero in the first drag frame, so the
        // jump over the threshold does not turn the creature.
        prevHoveringCreaturePosition = finger;
        // Runs once per drag. HandleTouchEndHoveringCreature uses the same flag to send the
        // matching drag end.
        creatures.OnDragBegin(*creature);
    }
    CampCell* cell = CellUnderFinger();
    if (cell != nullptr && cell->IsHarvestable())
        SetHoveringHarvestCell(cell);
    else
        ReleaseHoveringHarvestCell();
    creatures.SetPosition(*creature, finger);
    // This is the movement of one frame, not of the whole drag. A slow drag that stays below the
    // threshold in each frame keeps the old look direction.
    const float dx = finger.x - prevHoveringCreaturePosition.x;
    if (std::fabs(dx) > LOOK_TURN_THRESHOLD) creatures.SetLookDir(*creature, dx > 0);
    prevHoveringCreaturePosition = finger;
}

void CampEngine::SetHoveringHarvestCell(CampCell* cell) {
    hoveringHarvestCell = cell;
    if (GridHighlight* highlight = gridHighlight.Get()) {
        highlight->SetPosition(cell->displayPos);
        highlight->Show(GridHighlight::STATE::CREATURE_HARVEST);
    }
    // The arrow is taken from the pool once and then moved from target to target while the finger
    // passes over harvestable cells. Without a pool the cell is still highlighted, only the arrow
    // is absent.
    if (!harvestArrowContainer && CampPoolManager::HasInstance()) {
        harvestArrowContainer = CampPoolManager::Instance()->GetItem(HARVEST_ARROW);
        harvestArrow = harvestArrowContainer ? harvestArrowContainer->GetItem() : nullptr;
    }
    engine::GameObject* arrow = harvestArrow.Get();
    auto* target = ObjectOn(cell);
    if (arrow && target) {
        arrow->SetActive(true);
        arrow->transform()->SetParent(target->transform(), false);
        arrow->transform()->SetLocalPosition(HARVEST_ARROW_POSITION);
    }
}

// Runs on every drag frame away from a harvestable cell, so it must work with nothing held. The
// pooled item is released before the pointer to its container is dropped.
void CampEngine::ReleaseHoveringHarvestCell() {
    hoveringHarvestCell = nullptr;
    if (harvestArrowContainer) harvestArrowContainer->Release();
    harvestArrowContainer.reset();
    harvestArrow.Reset();
    if (GridHighlight* highlight = gridHighlight.Get()) highlight->Hide();
}

void CampEngine::HandleTouchEndHoveringCreature() {
    DragonBase* creature = hoveredCreature_;
    CreatureService& creatures = BoardServices::Current().Creatures();
    if (creature != nullptr) {
        // A drag or a long hold ends the selection. A short tap goes through the reverse path
        // instead, which keeps a new selection and drops a confirmed one.
        if (IsHoveringCreatureMoved ||
            hoveringCreatureTimer >= CampEngineConfig::CREATURE_HOVERING_CLICK_TIME) {
            // Must be read before ReleaseHoveringHarvestCell below clears the cell.
            CampObjectBase* target = ObjectOn(hoveringHarvestCell);
            // A drag end belongs only to a drag that began.
            if (IsHoveringCreatureMoved) {
                // Asked again at the release, since the object may have stopped being harvestable
                // after the last drag frame.
                if (target && target->IsHarvestable())
                    creatures.OnDragEndOverHarvestObject(*creature, *target);
                else
                    creatures.OnDragEnd(*creature);
            }
            DeselectCreatureNew(creature, false);
        } else {
            DeselectCreatureNew(creature, true);
        }
    }
    ReleaseHoveringHarvestCell();
    hoveredCreature_ = nullptr;
    IsHoveringCreatureMoved = false;
    EndPress();
}

// ---- HOVERINGBUBBLE ----

void CampEngine::SetStateHoveringBubble(Bubble* bubble) {
    isHoveringBubbleMoved = false;
    hoveringBubbleTimer = 0;
    hoveringBubble = bubble;
    hoveringBubbleOriginPosition = PointerScreen();
    _currentState = E_EngineState::HOVERINGBUBBLE;
    SetTouchEnabled(false);
}

// Unlike a creature, a bubble does not snap to the finger. It is shifted by the finger's movement
// and so keeps the offset at which it was grabbed.
void CampEngine::UpdateHoveringBubble(MouseTouchPhase phase) {
    if (phase == MouseTouchPhase::Ended) {
        HandleTouchEndHoveringBubble();
        return;
    }
    Bubble* bubble = hoveringBubble.Get();
    if (phase != MouseTouchPhase::None || bubble == nullptr) return;
    BoardServices::Current().Hud().ShowBubbleInfo(*bubble);
    const engine::Vector3 finger = FingerWorldPosition();
    if (!isHoveringBubbleMoved) {
        if (Distance(PointerScreen(), hoveringBubbleOriginPosition) <=
            CampEngineConfig::BUBBLE_MOVE_THRESHOLD_IN_PIXEL)
            return;
        isHoveringBubbleMoved = true;
        // The frame that crosses the threshold only stores the finger position. Movement starts in
        // the next frame, so the bubble doesn't jump by the threshold distance.
        prevHoveringBubblePosition = finger;
        return;
    }
    const engine::Vector3 at = bubble->transform()->position();
    // With the bubble at (3,2), a finger going from (5,5) to (5.5,4) puts it at (3.5,1).
    bubble->SetPosition(
        {at.x + finger.x - prevHoveringBubblePosition.x, at.y + finger.y - prevHoveringBubblePosition.y, 0});
    prevHoveringBubblePosition = finger;
}

void CampEngine::HandleTouchEndHoveringBubble() {
    BoardServices::Current().Hud().CancelInfo();
    // A click needs both no drag and a short press. The reference is kept for OnClickBubble, which
    // reads the bubble from it.
    if (hoveringBubble && !isHoveringBubbleMoved && hoveringBubbleTimer < CampEngineConfig::BUBBLE_CLICK_TIME)
        OnClickBubble();
    else
        hoveringBubble.Reset();
    EndPress();
}

// Unwraps all or nothing. Larger objects are placed first, as they need connected free cells that
// single-cell objects could break up. If one object finds no place, CancelUnwrap takes back those
// already placed.
void CampEngine::OnClickBubble() {
    Bubble* bubble = hoveringBubble.Get();
    Camp* board = camp();
    _listBinRelocated.clear();
    if (bubble == nullptr || board == nullptr) return;
    std::vector<CampObjectBase*> held;
    if (!bubble->TryGetContainItems(held)) return;
    CampCell* origin = board->GetNearestCampCellFromWorldPosition(bubble->transform()->position());
    std::vector<CampObjectBase*> placed;
    // Attaches at once, so the search for the next object already sees these cells as taken. Only
    // successful placements enter the list, which is therefore exactly what a cancel has to undo.
    auto place = [&](CampObjectBase* obj) {
        CampCell* cell = board->FindNearestEmptyCellWithSize(origin, obj->size(), IsHouse(*obj));
        if (cell == nullptr || !obj->AttachToCampCell(cell, false)) return false;
        placed.push_back(obj);
        return true;
    };
    for (CampObjectBase* obj : held) {
        const Vector2Int size = obj->size();
        if (size.x == 1 && size.y == 1) continue;
        if (!place(obj)) {
            CancelUnwrap(placed, *bubble, true);
            return;
        }
    }
    // Counted after the larger objects took their cells. A bubble with one 2x2 and three 1x1
    // objects has 3 remaining, so 2 empty cells cancel the unwrap before any single-cell object is
    // placed.
    const int remaining = static_cast<int>(held.size() - placed.size());
    const int empty = board->GetEmptyCellCount();
    if (empty < remaining) {
        engine::Log::Warning(
            fmt::format("[Bubble] Can't unwrap... remainCellCount:{}  < bubble has {} items + {}", empty,
                        held.size(), CampEngineConfig::BUBBLE_UNWRAPPING_ADDITIONAL_CELL));
        // The warning above has already reported the lack of room, so the second log line is
        // switched off.
        CancelUnwrap(placed, *bubble, false);
        return;
    }
    for (CampObjectBase* obj : held) {
        const Vector2Int size = obj->size();
        if (size.x != 1 || size.y != 1) continue;
        // Enough empty cells do not guarantee a place, since the search also takes the house rule
        // into account and the attachment can fail.
        if (!place(obj)) {
            CancelUnwrap(placed, *bubble, true);
            return;
        }
    }
    // Read before the bubble is despawned. The objects already own their cells, but start from
    // here and travel to them.
    const engine::Vector3 from = bubble->transform()->position();
    for (CampObjectBase* obj : placed) {
        obj->SetPosition(from);
        obj->transform()->SetLocalScale(engine::Vector3::one);
        obj->Reveal();
        obj->SetMoveTo(obj->campcell()->displayPos);
        _listBinRelocated.emplace_back(obj);
    }
    // Reached only when every object has a cell, so a cancelled unwrap does not mark the save as
    // changed here.
    SaveObjectPositions();
    if (BubbleManager* bubbles = BubbleManager::Instance()) bubbles->Despawn(bubble);
    hoveringBubble.Reset();
    BoardServices::Current().Objects().RaiseQuest(QuestType::TAP_BUBBLE, 0);
}

// The bubble itself is not despawned, so it stays on the board with its contents.
void CampEngine::CancelUnwrap(std::vector<CampObjectBase*>& placed, Bubble& bubble, bool logNoRoom) {
    // Back into the bubble as they were: off the board, hidden under it.
    for (CampObjectBase* obj : placed) {
        obj->DetachFromCampCells();
        obj->transform()->SetParent(bubble.transform(), true);
        obj->Hide();
    }
    placed.clear();
    _listBinRelocated.clear();
    if (logNoRoom) engine::Log::Info("[Bubble] 빈공간이 없습니다.");
    const engine::Vector3 at = bubble.transform()->position();
    CampSkillManager::Instance().AddCampNotEnoughCellEffectSkill(at);
}
