/*
 * Brings the merge board to life and keeps it running each frame. Init starts the managers and
 * factories first, then on its first run creates the board, puts saved objects, cells and
 * creatures back on it and loads the mission; later runs repeat the manager set-up but keep the
 * board. Update then drives the timer, the camera events and the managers, and hands over to the
 * input states unless the board is suspended or a mission has just been cleared. Suspension is a
 * shared count of holds, so the state returns to idle only when the last hold is given back. The
 * spawning methods share one pattern: make an object, attach it to a cell, then let it move there
 * from a start position.
 */
#include "board/engine/CampEngine.h"
#include "board/bubbles/BubbleManager.h"
#include "board/chestisland/ChestIslandManager.h"

#include <fmt/format.h>

#include <cmath>
#include <unordered_set>

#include "analytics/AppEventManager.h"
#include "analytics/AppEventStatic.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "analytics/UnsentRecordFacts.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CampDisplayManager.h"
#include "board/CampLandView.h"
#include "board/ContentService.h"
#include "board/CreatureService.h"
#include "board/ICampObject.h"
#include "board/engine/GridHighlight.h"
#include "board/missions/CampMissionManager.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/CampObjectManager.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "board/objects/ObjectService.h"
#include "board/quests/QuestManager.h"
#include "board/skills/CampSkillManager.h"
#include "board/tutorial/CampTutorialManager.h"
#include "board/weather/CampWeatherManager.h"
#include "board/weather/CampWeatherSkill.h"
#include "data/CampEngineConfig.h"
#include "data/CampGeometry.h"
#include "data/Static.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/registries/SpriteManager.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/specs/GameDataManager.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/TouchCamera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "framework/LocalPushManager.h"

namespace {

// Null while no analytics manager exists, so callers test the result before sending an event.
// Board logic must not depend on it.
AppEventManager* Analytics() {
    return AppEventManager::HasInstance() ? AppEventManager::Instance() : nullptr;
}

}  // namespace

CampEngine::CampEngine() : services_(std::make_unique<BoardServices>()) {}

CampEngine::~CampEngine() {
    // Only the engine that is still registered clears the pointer. If a second engine has awoken
    // meanwhile, destroying the first must leave the newer registration alone.
    if (active_ == this) active_ = nullptr;
}

Camp* CampEngine::ActiveCamp() {
    // An engine that has awoken but not yet run InitCamp has an empty board list, so the board
    // given to SetActiveCamp still answers during that gap.
    Camp* board = active_ ? active_->camp() : nullptr;
    return board ? board : boardWithoutEngine_;
}

void CampEngine::Awake() {
    // Emptying the list makes camp() return null until InitCamp adds a board, which is why so many
    // methods here test it first.
    _listCamp.clear();
    active_ = this;
    // The grid geometry is fixed at compile time (CampGeometry).
}

void CampEngine::OnDestroy() {
    if (active_ == this) active_ = nullptr;
    // The flag pairs this with the subscription made in Init; an engine destroyed before Init has
    // nothing to unsubscribe.
    if (powerSubscribed_) services_->Creatures().UnsubscribeTotalPowerChanged(*this);
    powerSubscribed_ = false;
    CampMissionManager::Instance().OnBoardDestroyed(*this);
}

void CampEngine::Init() {
    engine::Log::Warning(">>> CampEngine::init <<<");
    CampTutorialManager::Instance().StartOnBoard(*this);
    CampWeatherManager::Instance()->Init();
    CampObjectManager::Instance()->Init();
    CampPoolManager::Instance()->Init();
    CampSkillManager::Instance().Init();
    services_->Creatures().Init();
    if (QuestManager* quests = QuestManager::Instance()) quests->Initialize();
    SpriteManager::Instance()->Initialize();
    AssetManager::Instance()->Initialize();
    SpecManager::Instance()->Initialize();
    // Art made from the design data joins the asset lists.
    if (services_->Content().PrepareAssets()) AssetManager::Instance()->Initialize();
    // Both factories must be ready before the first-run block below, because
    // LoadObjectsFromUserData makes saved objects through CampObjectFactory and saved creatures
    // through the creature service.
    CampObjectFactory::Instance()->Initialize();
    services_->Creatures().InitializeFactory();
    if (BubbleManager* bubbles = BubbleManager::Instance()) bubbles->Initialize();
    services_->Creatures().InitializeAutoHarvest();
    services_->Creatures().InitializeWaiting();

    // Init can run again while something still holds the board suspended. Forcing IDLE then would
    // accept input under an open modal, so the state changes only with no holds outstanding.
    if (suspendHolds_ == 0) _currentState = E_EngineState::IDLE;

    // Board creation and loading happen once per engine. Without this flag a second Init would add
    // another board and load every saved record again.
    if (!_bCampInited) {
        _bCampInited = true;
        InitCamp();
        LoadObjectsFromUserData();
        engine::Log::Warning(std::string(">> IsFirstPlayUser : ") +
                             (DataManager::IsFirstPlayUser ? "True" : "False"));
        // Runs after the load, which has already handed the saved mission level to LoadMission.
        // InitMission then moves a first player on to the next level.
        if (DataManager::IsFirstPlayUser) {
            InitMission();
            FirstSessionTimeSpentInArea::islandgroupstarttime = engine::Clock::NowTicks();
            SetReadyLocalPushForFirstPlay();
        }
    }

    PlaceMissionCloud();
    PlaceCamera();
    ChestIslandManager::Instance()->Initialize();

    if (LocalPushManager::Instance().hasLaunchedFromPush())
        if (AppEventManager* events = Analytics()) events->LaunchFromPushNoti("Unknown", "Unknown");

    // One subscription for the engine's life, however often the lobby is shown.
    if (!powerSubscribed_) {
        // The result is kept rather than assumed, so a subscription that did not succeed is tried
        // again on the next Init.
        powerSubscribed_ = services_->Creatures().SubscribeTotalPowerChanged(*this);
    }
    // Called directly so that the areas are checked against the present power at once, without
    // waiting for the next change.
    OnTotalDragonPowerChanged();
}

void CampEngine::InitCamp() {
    auto board = std::make_unique<Camp>(this);
    board->world_x = 0;
    board->world_y = 0;
    board->SetAllDisplayPositions();
    // The raw pointer is taken before the unique_ptr moves into the list. Moving transfers
    // ownership without moving the Camp itself, so the pointer stays valid for the calls below.
    Camp* made = board.get();
    _listCamp.push_back(std::move(board));
    if (CampDisplayManager::HasInstance())
        if (auto* view = CampDisplayManager::Instance()->GetComponent<CampLandView>()) view->SetCamp(made);
    CampWeatherManager::Instance()->SetCamp(*made);
    if (engine::TouchCamera* touch = touchController.Get())
        touch->SetPanBounds(CampGeometry::WorldBounds(CampEngineConfig::WIDTH, CampEngineConfig::HEIGHT,
                                                      CampEngineConfig::CAMERA_BOUNDS_MARGIN));
}

// Rebuilds the saved board in a fixed order: objects, cell records, grid, bubbles for what found
// no place, creatures, then the mission. An object that cannot be placed is never dropped here; it
// is collected in wrapList and handed to WrapIntoBubbles.
void CampEngine::LoadObjectsFromUserData() {
    Camp* board = camp();
    if (board == nullptr) return;
    std::vector<CampObjectBase*> wrapList;

    if (CampObjectDataContainer* objects = DataManager::ObjectData()) {
        // Records may leave the list while objects are rebuilt; walk a snapshot of their addresses.
        std::vector<CampObjectData*> records;
        for (CampObjectData& record : objects->listObjects)
            records.push_back(&record);
        // Once a search for a free cell of an area finds none, none frees up there while loading: the rest
        // of that area go to bubbles without searching it again.
        std::unordered_set<int> fullAreas;
        for (CampObjectData* record : records) {
            CampObjectBase* obj = CampObjectFactory::Instance()->Load(*record);
            if (obj == nullptr) continue;
            const int x = record->x;
            const int y = record->y;
            // Saved coordinates outside the board cannot be used to look up a cell or as the start
            // of a search, so such an object goes straight to the bubble list.
            if (!Static::IsInBoundary(x, y)) {
                wrapList.push_back(obj);
                continue;
            }
            CampCell* cell = board->GetCell(x, y);
            if (cell != nullptr && !cell->IsEmpty()) {
                // The area is read before cell is overwritten, since the search may set it to
                // null. Example: two records both name (4, 7). The first takes the cell, the
                // second searches outward from it; if nothing is free, the area's uid is stored
                // and later colliding records of that area skip the search.
                const int area = cell->uid;
                cell =
                    fullAreas.count(area) ? nullptr : board->FindNearestEmptyCellFromOrigin(cell, 0, 99999);
                if (cell == nullptr) fullAreas.insert(area);
            }
            // Three cases end in a bubble here: no such cell, no free cell found, and a cell that
            // SetObject refuses for this object.
            if (cell == nullptr || !board->SetObject({cell->posX, cell->posY}, obj)) wrapList.push_back(obj);
        }
    }

    if (CampUserDataContainer* cells = DataManager::CampData())
        for (CampCellData& record : cells->listCells)
            board->SetUserCell(record);

    board->InitGrid();

    // Looked up only now because the search goes through the objects standing on the cells, which
    // the loop above has just placed.
    CampCell* houseCell = HouseAnchorCell();
    if (!wrapList.empty()) {
        engine::Vector3 at = houseCell ? houseCell->displayPos : engine::Vector3{};
        WrapIntoBubbles(wrapList, at, LOAD_BUBBLE_RADIUS);
    }

    if (CampCreatureDataContainer* creatures = DataManager::CreatureData()) {
        // With no house on the board the creatures start from the centre of the mission island,
        // whereas the bubbles above fall back to the zero position.
        engine::Vector3 at = houseCell ? houseCell->displayPos : board->GetMissionIslandCenterPosition();
        std::vector<CampDragonData*> records;
        for (CampDragonData& record : creatures->listCreatures)
            records.push_back(&record);
        for (CampDragonData* record : records)
            services_->Creatures().MakeCreature(*record, at);
    }

    // Missing user data counts as level 0, so the mission manager is still told to load.
    const int level = DataManager::UserData() ? DataManager::UserData()->missionlevel() : 0;
    CampMissionManager::Instance().LoadMission(*board, level);
}

void CampEngine::WrapIntoBubbles(std::vector<CampObjectBase*>& objects, engine::Vector3 position,
                                 float radius) {
    // True means the objects service has taken care of the whole list. Only on false does the
    // fallback below hide the objects one by one.
    if (BoardServices::Current().Objects().WrapAllAndSpawn(objects, position, radius)) return;
    // No bubbles yet: the object waits out of sight, its saved record left as it was.
    for (CampObjectBase* obj : objects) {
        engine::Log::Warning(fmt::format("[CampEngine] object {} has no cell and no bubble; kept in its save",
                                         obj->ObjectID()));
        obj->Hide();
    }
}

// The board picks the house but gives only its ICreatureHouse interface, so the cells are searched
// for the object behind that same pointer. The cell that matches first need not be the anchor,
// hence the final GetAnchorCell. Null when there is no board, no house, or no cell holding it.
CampCell* CampEngine::HouseAnchorCell() const {
    Camp* board = camp();
    ICreatureHouse* house = nullptr;
    if (board == nullptr || !board->TryGetMostLessSleepHouse(house) || house == nullptr) return nullptr;
    for (const auto& cell : board->Cells())
        if (cell->campobject && cell->campobject->AsCreatureHouse() == house)
            return cell->campobject->GetAnchorCell();
    return nullptr;
}

void CampEngine::InitMission() {
    Camp* board = camp();
    BasicUserDataContainer* user = DataManager::UserData();
    // Without the mission cycle the level stays, so the first island still rises once it exists.
    if (board == nullptr || user == nullptr) return;
    // The level is raised before it is read again below: a player at level 0 is stored as level 1,
    // and InitMission receives 1. Without a board nothing is raised.
    user->SetMissionlevel(user->missionlevel() + 1);
    CampMissionManager::Instance().InitMission(*board, user->missionlevel());
}

void CampEngine::SetReadyLocalPushForFirstPlay() {
    // Each reminder keeps its own id and delay: id 3 after 7200 seconds (2 hours), id 4 after
    // 14400 (4 hours) and id 5 after 86400 (24 hours).
    for (const FirstPlayReminder& reminder : FIRST_PLAY_REMINDERS)
        LocalPushManager::Instance().SendLocalPushNotification(REMINDER_TITLE, REMINDER_TEXT, reminder.id,
                                                               reminder.delaySeconds);
}

void CampEngine::PlaceMissionCloud() {
    engine::Animator* cloud = missionCloudAnimator.Get();
    if (cloud == nullptr) return;
    engine::Vector3 at = CampGeometry::CellPositionToWorldPosition(
        CampEngineConfig::MISSION_ISLAND_ORIGIN_X + CampEngineConfig::MISSION_ISLAND_WIDTH / 2,
        CampEngineConfig::MISSION_ISLAND_ORIGIN_Y + CampEngineConfig::MISSION_ISLAND_LENGTH / 2);
    at.y -= 1;
    cloud->transform()->SetPosition(at);
}

void CampEngine::PlaceCamera() {
    engine::Camera* cam = worldCamera.Get();
    if (cam == nullptr) return;
    engine::Vector3 p = cam->transform()->position();
    // Only x and y are set; z keeps the depth the camera already had.
    cam->transform()->SetPosition({CAMERA_START_X, CAMERA_START_Y, p.z});
    cam->SetOrthographicSize(CAMERA_START_SIZE);
}

void CampEngine::OnTotalDragonPowerChanged() {
    Camp* board = camp();
    if (board == nullptr) return;
    // The total is read from the creature service on each call, so this works both as the
    // listener's callback and as the direct call from Init.
    const int power = services_->Creatures().TotalPower();
    board->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(
        power, GameDataManager::Instance().specData.campdata->listArea);
}

// Frame loop

void CampEngine::Update() {
    // One delta is read and shared by all steps. The timer, camera events and managers go on while
    // the board is suspended or a mission is cleared; only the input states stop.
    const float dt = engine::Time::deltaTime();
    UpdateMissionTimer(dt);
    CheckCameraAppEvent();
    CampObjectManager::Instance()->UpdateMe(dt);
    CampSkillManager::Instance().UpdateMe(dt);
    if (CampWeatherManager::HasInstance()) CampWeatherManager::Instance()->UpdateMe(dt);
    if (_currentState != E_EngineState::SUSPEND && _currentState != E_EngineState::MISSIONCLEARED)
        UpdateInputState(dt);
}

// Counts down and stops at 0. With 125.4 seconds left, minutes is floor(2.09) = 2 and seconds is
// floor(125.4 - 120) = 5, giving "2m 5s". The text then stays untouched until either whole number
// changes, so most frames build no string.
void CampEngine::UpdateMissionTimer(float dt) {
    MissionTimer -= dt;
    int minutes = 0;
    int seconds = 0;
    if (MissionTimer < 0) {
        MissionTimer = 0;
    } else if (MissionTimer > 0) {
        minutes = static_cast<int>(std::floor(MissionTimer / 60));
        seconds = static_cast<int>(std::floor(MissionTimer - minutes * 60.0f));
    }
    // The text is rebuilt only when it changes.
    if (minutes == missionTimerShownMinutes_ && seconds == missionTimerShownSeconds_ &&
        !missionTimerText_.empty())
        return;
    missionTimerShownMinutes_ = minutes;
    missionTimerShownSeconds_ = seconds;
    if (MissionTimer > 0)
        missionTimerText_ = std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
    else
        missionTimerText_ = "0s";
    ShowMissionTimerText(missionTimerText_);
}

void CampEngine::ShowMissionTimerText(const std::string& text) {
    if (engine::Text* t = textMissionTimer.Get()) t->SetText(text);
}

// Detects scrolling and zooming by comparing the camera with the previous call, so any movement
// counts, whether a finger or code such as FocusOnPosition caused it. Each of the three events is
// reported at most once per engine, and its flag is set even when analytics is absent.
void CampEngine::CheckCameraAppEvent() {
    engine::Camera* cam = worldCamera.Get();
    if (cam == nullptr) return;
    const engine::Vector3 p = cam->transform()->position();
    AppEventManager* events = Analytics();
    if (!_bprevCameraSet) {
        // The first call has no earlier position to compare with and only records the current one.
        _bprevCameraSet = true;
    } else if (!_bScrollAppEventSent &&
               (p.x != prevCameraPosition.x || p.y != prevCameraPosition.y || p.z != prevCameraPosition.z)) {
        _bScrollAppEventSent = true;
        if (events) events->FtueKeyBehavior(FtueKeyBehaviorAppEvent::SCROLL);
    }
    prevCameraPosition = p;

    const float size = cam->orthographicSize();
    // Zero means no size has been recorded yet. A smaller orthographic size shows less of the
    // world, so going from 2.5 to 2.4 is a zoom in and from 2.5 to 2.6 a zoom out.
    if (prevCameraZoom != 0) {
        if (!_bZoomInAppEventSent && prevCameraZoom > size) {
            _bZoomInAppEventSent = true;
            if (events) events->FtueKeyBehavior(FtueKeyBehaviorAppEvent::ZOOM_IN);
        }
        if (!_bZoomOutAppEventSent && prevCameraZoom < size) {
            _bZoomOutAppEventSent = true;
            if (events) events->FtueKeyBehavior(FtueKeyBehaviorAppEvent::ZOOM_OUT);
        }
    }
    prevCameraZoom = size;
}

void CampEngine::OnApplicationPause(bool paused) {
    if (paused) return;
    // Acts on resume only. The countdown shrinks by frame time alone, so after a pause the
    // remaining time is taken afresh from the mission manager instead of trusting the old value.
    MissionTimer = CampMissionManager::Instance().RemainedTimeForNextMissionOpen();
    if (engine::Text* t = textMissionTimer.Get()) t->gameObject()->SetActive(false);
}

// States

void CampEngine::SetStateSuspend() {
    // Every call adds a hold, even when the board is already suspended. Two modals give 2 holds;
    // closing one leaves 1 and the board stays suspended, closing the other reaches 0. The
    // clean-up below repeats on each call, but finds the press already cleared.
    ++suspendHolds_;
    _currentState = E_EngineState::SUSPEND;
    CancelGuide();
    CancelPushAbit();
    isDragStarted = false;
    // A creature drag that began gets its end; its mark goes.
    if (DragonBase* creature = hoveredCreature_; creature && IsHoveringCreatureMoved) {
        Services().Creatures().OnDragEnd(*creature);
    }
    // Cleared only after the drag end above, which needs both the flag and the creature pointer to
    // know that a drag had begun.
    IsHoveringCreatureMoved = false;
    hoveredCreature_ = nullptr;
    ReleaseHoveringHarvestCell();
    if (CampObjectBase* held = hoveringObject.Get()) {
        // The held object moves back to the cell it is still attached to, so a drag cut short
        // leaves it where the board has it. This must come before hoveringObject is reset.
        if (CampCell* anchor = held->campcell()) held->SetMoveTo(anchor->displayPos);
    }
    hoveringObjectPrevRealOrigin = nullptr;
    hoveringObject.Reset();
    if (GridHighlight* highlight = gridHighlight.Get()) highlight->Hide();
    SetTouchEnabled(false);
}

void CampEngine::SetStateIdle() {
    // Each modal that suspended the board gives its hold back; the board is live once none is left.
    if (suspendHolds_ > 0) --suspendHolds_;
    // The count never drops below zero, so a call without an outstanding hold passes this line and
    // simply sets the board to IDLE.
    if (suspendHolds_ > 0) return;
    _currentState = E_EngineState::IDLE;
    idleTimer = 0;
    SetTouchEnabled(true);
}

void CampEngine::SetTouchEnabled(bool enabled) {
    engine::TouchCamera* touch = touchController.Get();
    if (touch == nullptr) return;
    touch->SetEnabled(enabled);
    // Disabling drops the pan in progress; enabling lets the camera pan again.
    touch->SetDragHold(!enabled);
}

CampObjectBase* CampEngine::SelectedObject() const {
    return _selectedObject.Get();
}

// Guides are released before the list is cleared, because clearing alone would only drop the
// references to the pool containers. The leaning objects are held by Ref, and one that no longer
// exists yields null and is skipped.
void CampEngine::CancelGuide() {
    for (auto& guide : _listGuide)
        if (guide) guide->Release();
    _listGuide.clear();
    _listTempMerge.clear();
    for (auto& ref : _listPullABit)
        if (CampObjectBase* obj = ref.Get()) obj->CancelPull();
    _listPullABit.clear();
}

void CampEngine::CheckFTUEBehaviorsNothingToMerge() {
    Camp* board = camp();
    AppEventManager* events = Analytics();
    if (board == nullptr || events == nullptr) return;
    // The two checks are independent, so a board with nothing to merge under either setting sends
    // both events.
    if (!board->IsThereMergeableObjects(false))
        events->FTUEBehavior(E_FTUEBEHAVIORS::NOTHINGTOMERGEEXCEPTBOX);
    if (!board->IsThereMergeableObjects(true)) events->FTUEBehavior(E_FTUEBEHAVIORS::NOTHINGTOMERGE);
}

// Spawning

bool CampEngine::SpawnObjectToNearCell(CampCell* origin, int objectID) {
    // The spec is looked up before anything is made, because the search needs the object's size
    // and whether it is a creature house. An unknown ID or a full board therefore fails without
    // creating an object.
    Camp* board = ActiveCamp();
    ObjectSpec* spec = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (specs == nullptr || !specs->TryGetObjectSpec(objectID, spec) || spec == nullptr) {
        engine::Log::Error("SpawnObjectToNearCell - 오브젝트 스펙 찾을 수 없음 " + std::to_string(objectID));
        return false;
    }
    if (board == nullptr || origin == nullptr) return false;
    CampCell* target = board->FindNearestEmptyCellWithSize(origin, Utils::SizeTypeToVector2(spec->sizeType),
                                                           spec->chainType == ObjectChainType::CreatureHouse);
    if (target == nullptr) {
        engine::Log::Error("SpawnObjectToNearCell - 주변에 자리 없음 ");
        return false;
    }
    CampObjectBase* obj = CampObjectFactory::Instance()->Make(objectID);
    if (obj == nullptr) return false;
    // Placed at the origin first, so that SetMoveTo below has a start point and the object is seen
    // travelling from the origin to its cell.
    obj->SetPosition(origin->displayPos);
    if (!obj->AttachToCampCell(target, false)) {
        // A refused attach would leave an object that belongs to no cell, so it is removed before
        // reporting failure.
        obj->Despawn();
        return false;
    }
    obj->SetMoveTo(target->displayPos);
    obj->PlayGenerate();
    return true;
}

bool CampEngine::SpawnObjectToTargetCell(CampCell* origin, CampCell* target, int objectID) {
    // Unlike SpawnObjectToNearCell, this does no search of its own: the given cell takes the
    // object or the call fails. The caller chooses a cell with room.
    if (origin == nullptr || target == nullptr) return false;
    CampObjectBase* obj = CampObjectFactory::Instance()->Make(objectID);
    if (obj == nullptr) return false;
    obj->SetPosition(origin->displayPos);
    // A taken target would leave the object live but on no cell.
    if (!obj->AttachToCampCell(target, false)) {
        engine::Log::Error(
            fmt::format("SpawnObjectToTargetCell - cell ({}, {}) is taken", target->posX, target->posY));
        obj->Despawn();
        return false;
    }
    obj->SetMoveTo(target->displayPos);
    obj->PlayGenerate();
    return true;
}

// Every egg that can be made ends on a cell or goes to WrapIntoBubbles, and both count. With count
// 3 and one free cell, the first egg lands on it, the other two go to bubbles, and the result is
// 3. An egg the factory cannot make is logged and left out of the count. A count below 1 gives 0.
int CampEngine::MakeAndDropDragonEgg(ObjectChainType eggChain, int count) {
    Camp* board = camp();
    if (board == nullptr || count < 1) return 0;
    int made = 0;
    CampCell* houseCell = HouseAnchorCell();
    for (int i = 0; i < count; ++i) {
        // Searched anew for each egg, since the previous one has taken the cell found before.
        CampCell* cell = board->FindCenterEmptyCell();
        CampObjectBase* egg = CampObjectFactory::Instance()->Make(Utils::MakeObjectID(eggChain, 1));
        if (egg == nullptr) {
            engine::Log::Error(
                fmt::format("MakeAndDropDragonEgg - no egg of chain {}", static_cast<int>(eggChain)));
            continue;
        }
        ++made;
        if (cell != nullptr && egg->AttachToCampCell(cell, true)) {
            egg->RefreshPosition();
            engine::Vector3 p = egg->GetPosition();
            // RefreshPosition has just put the egg at its cell, so the raised start is measured
            // from there. With DROP_HEIGHT 20, an egg resting at (3, 4, 0) starts at (3, 24, 20)
            // and then falls to the cell.
            egg->SetPosition({p.x, p.y + DROP_HEIGHT, p.z + DROP_HEIGHT});
            egg->SetMoveTo(cell->displayPos);
            services_->Objects().AddCampFX("EffectEggPurchase", EGG_PURCHASE_FX_SECONDS, *cell);
            continue;
        }
        // Reached when no empty cell was found and also when the cell refused the egg.
        std::vector<CampObjectBase*> one{egg};
        WrapIntoBubbles(one, houseCell ? houseCell->displayPos : engine::Vector3{}, EGG_BUBBLE_RADIUS);
    }
    return made;
}

void CampEngine::FocusOnPosition(engine::Vector2 position) {
    // Through the touch camera, so that a pan stops the focus instead of fighting it.
    if (engine::TouchCamera* touch = touchController.Get()) {
        touch->FocusOnPosition(position, FOCUS_SECONDS);
        return;
    }
    engine::Camera* cam = worldCamera.Get();
    if (cam == nullptr) return;
    // Without a touch camera the two axes are tweened separately, which leaves the camera's z
    // alone.
    engine::DOMoveX(cam->transform(), position.x, FOCUS_SECONDS);
    engine::DOMoveY(cam->transform(), position.y, FOCUS_SECONDS);
}

void CampEngine::PlayDragonAsleep() {
    if (engine::Animator* banner = dragonTextAnimator.Get()) banner->Play("ASLEEP");
    AppEventManager* events = Analytics();
    if (events) events->AllCreatureSleep();
    // The old value is read before the flag is set; the other way round, every call would report
    // the repeat event. The flag is set without analytics too.
    const bool first = !AppEventStatic::isDragonAsleepOnce;
    AppEventStatic::isDragonAsleepOnce = true;
    if (events)
        events->FtueKeyBehavior(first ? FtueKeyBehaviorAppEvent::ALL_DRAGON_ASLEEP
                                      : FtueKeyBehaviorAppEvent::ALL_DRAGON_ASLEEP_AGAIN);
}

// More than a query: AddNewDiscovered also records the ID, so asking about an object marks it as
// discovered. The event is sent only when the ID was new.
bool CampEngine::CheckIsDiscovered(int objectID) {
    DiscoverHistoryDataContainer* discover = DataManager::DiscoverData();
    if (discover == nullptr || !discover->AddNewDiscovered(objectID)) return false;
    if (AppEventManager* events = Analytics()) events->DiscoverNewObject(objectID);
    return true;
}

engine::RoutineHandle CampEngine::DoScaling(engine::Transform* target, const engine::AnimationCurve& curve,
                                            std::function<void()> onFinished) {
    if (target == nullptr) return {};
    return StartCoroutine(
        ScalingRoutine(engine::Ref<engine::Transform>(target), curve, std::move(onFinished)));
}

// The curve and callback are taken by value because the routine outlives the call that started it;
// references could dangle after the first co_await. The target is held by Ref and looked up again
// each frame, so destroying it midway does no harm.
engine::Routine CampEngine::ScalingRoutine(engine::Ref<engine::Transform> target,
                                           engine::AnimationCurve curve, std::function<void()> onFinished) {
    const float last = curve.LastKeyTime();
    float t = 0;
    while (t < last) {
        if (engine::Transform* tr = target.Get()) tr->SetLocalScale(engine::Vector3::one * curve.Evaluate(t));
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    // The loop can step past the end, so the final key is applied separately. With a last key at
    // 0.3 and frames of 0.2, t goes 0, 0.2, 0.4; the loop ends and the scale is set from the curve
    // at 0.3. onFinished runs even if the target has gone.
    if (engine::Transform* tr = target.Get()) tr->SetLocalScale(engine::Vector3::one * curve.Evaluate(last));
    if (onFinished) onFinished();
}

void CampEngine::CancelScaling(engine::RoutineHandle handle) {
    // DoScaling returns an empty handle for a null target, and passing that back here does
    // nothing.
    if (handle) StopCoroutine(handle);
}

int CampEngine::GetCurrentCampChestCount() const {
    return camp() ? camp()->GetChestCount() : 0;
}

// Gives a position only for a cell that exists and whose centre is in view; on false, px and py
// are left unchanged.
bool CampEngine::TryGetCellScreenPosition(int x, int y, float& px, float& py) const {
    Camp* board = camp();
    engine::Camera* cam = worldCamera.Get();
    if (board == nullptr || cam == nullptr || board->GetCell(x, y) == nullptr) return false;
    // The middle of the cell's parallelogram, which maps back to the cell.
    const engine::Vector2 ax = CampGeometry::vecX;
    const engine::Vector2 ay = CampGeometry::vecY;
    // The half steps aim at the middle, away from the edges shared with neighbouring cells: cell
    // (2, 3) becomes 2.5 * vecX + 3.5 * vecY, less the grid offset.
    const engine::Vector3 centre{ax.x * (x + 0.5f) + ay.x * (y + 0.5f) - CampGeometry::_offset.x,
                                 ax.y * (x + 0.5f) + ay.y * (y + 0.5f) - CampGeometry::_offset.y, 0};
    const engine::Vector3 screen = cam->WorldToScreenPoint(centre);
    // Valid pixels run from 0 up to but not including the width and height, so a point exactly at
    // pixelWidth is already outside.
    if (screen.x < 0 || screen.y < 0 || screen.x >= cam->pixelWidth() || screen.y >= cam->pixelHeight())
        return false;
    const engine::Vector2 window = engine::Input::ScreenToWindow({screen.x, screen.y});
    px = window.x;
    py = window.y;
    return true;
}

// Developer operations

void CampEngine::TestAddObject(int objectID) {
    Camp* board = camp();
    if (board == nullptr) return;
    ObjectSpec* spec = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (specs == nullptr || !specs->TryGetObjectSpec(objectID, spec) || spec == nullptr) {
        engine::Log::Warning(fmt::format("TestAddObject - no object {}; nothing added", objectID));
        return;
    }
    // Made only when there is room, so a full board sees no trace of it.
    if (board->FindRandomEmptyCellWithSize(Utils::SizeTypeToVector2(spec->sizeType)) == nullptr) {
        engine::Log::Warning(
            fmt::format("TestAddObject - no empty cell for object {}; nothing added", objectID));
        return;
    }
    CampObjectBase* obj = CampObjectFactory::Instance()->Make(objectID);
    if (obj == nullptr) return;
    // Searched again with the made object's own size; the earlier search only proved there was
    // room, and its cell was not kept.
    CampCell* cell = board->FindRandomEmptyCellWithSize(obj->size());
    if (cell == nullptr || !obj->AttachToCampCell(cell, true)) {
        engine::Log::Warning(
            fmt::format("TestAddObject - no empty cell for object {}; removed again", objectID));
        obj->Terminate();
        return;
    }
    obj->RefreshPosition();
    obj->ShowNewObjectEffect();
    engine::Vector3 p = obj->GetPosition();
    obj->SetPosition({p.x, p.y + DROP_HEIGHT, p.z + DROP_HEIGHT});
    obj->SetMoveTo(cell->displayPos);
}

void CampEngine::TestAddObject(ObjectChainType chain, int level, int) {
    TestAddObject(Utils::MakeObjectID(chain, level));
}

void CampEngine::TestAddObject(int chainID, int level, int) {
    TestAddObject(Utils::MakeObjectID(chainID, level));
}

void CampEngine::TestAddDragonEgg(ObjectChainType eggChain, int count) {
    Camp* board = camp();
    if (board == nullptr) return;
    // Stops at the first egg that finds no cell, cannot be made or is refused, with no fallback to
    // bubbles as in MakeAndDropDragonEgg. Eggs already placed stay.
    for (int i = 0; i < count; ++i) {
        CampCell* cell = board->FindCenterEmptyCell();
        if (cell == nullptr) return;
        CampObjectBase* egg = CampObjectFactory::Instance()->Make(Utils::MakeObjectID(eggChain, 1));
        if (egg == nullptr) return;
        if (!egg->AttachToCampCell(cell, true)) {
            egg->Terminate();
            return;
        }
        egg->RefreshPosition();
        egg->ShowNewObjectEffect();
        engine::Vector3 p = egg->GetPosition();
        egg->SetPosition({p.x, p.y + DROP_HEIGHT, p.z + DROP_HEIGHT});
        egg->SetMoveTo(cell->displayPos);
    }
}

void CampEngine::TestAddCreature(int creatureID) {
    services_->Creatures().TestAddCreature(creatureID);
}

void CampEngine::StartTestMission() {
    if (Camp* board = camp()) CampMissionManager::Instance().StartTestMission(*board);
}

void CampEngine::DebugDeleteCurrentMissionAndShowNextMission() {
    if (Camp* board = camp())
        CampMissionManager::Instance().DebugDeleteCurrentMissionAndShowNextMission(*board);
}

void CampEngine::TestMissionDelayTimeToFive() {
    if (Camp* board = camp()) CampMissionManager::Instance().TestNextMissionDelay(*board);
}
