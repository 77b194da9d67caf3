#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/CreatureService.h"
#include "board/merge/MergeGather.h"
#include "board/merge/MergeResult.h"
#include "board/objects/EVT_OBJECT.h"
#include "data/DataEnums.h"
#include "data/Vector2Int.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class AnimationCurve;
class Animator;
class Camera;
class GameObject;
class Text;
class TouchCamera;
class Transform;
}  // namespace engine
class BoardServices;
class Bubble;
class Camp;
class CampCell;
class CampObjectBase;
class CampPoolItemContainer;
class CreatureHighlight;
class DragonBase;
class GridHighlight;

// The board engine: one component of the lobby scene. Owns the board, starts the board's managers, builds
// the board from the land layout and the saves on its first Init, runs the board's frame loop and offers
// the board's services. Set-up, frame loop and services live in CampEngine.cpp; merge resolution and the
// input states in CampEngineMerge.cpp and CampEngineInput.cpp.
class CampEngine : public engine::Component, public TotalPowerListener {
  public:
    enum class E_EngineState {
        SUSPEND = 0,
        IDLE = 1,
        NAVIGATE = 2,
        HOVERINGOBJECT = 3,
        HOVERINGCREATURE = 4,
        HOVERINGBUBBLE = 5,
        MISSIONCLEARED = 6,
    };
    enum class MouseTouchPhase { Began = 0, Ended = 1, None = 2 };

    // The reminders of a first play: id, delay in seconds.
    struct FirstPlayReminder {
        int id;
        int delaySeconds;
    };
    static constexpr FirstPlayReminder FIRST_PLAY_REMINDERS[] = {{3, 7200}, {4, 14400}, {5, 86400}};
    static constexpr const char* REMINDER_TITLE = "Tessaline";
    static constexpr const char* REMINDER_TEXT = "All your dragons miss you! Come and PLAY!";

    static constexpr float CAMERA_START_X = 7.0f;
    static constexpr float CAMERA_START_Y = 8.4f;
    static constexpr float CAMERA_START_SIZE = 2.5f;
    static constexpr float SPAWN_MOVE_SECONDS = 0.2f;
    static constexpr float FOCUS_SECONDS = 0.5f;
    static constexpr float DROP_HEIGHT = 20.0f;
    static constexpr float EGG_PURCHASE_FX_SECONDS = 10.0f;
    static constexpr float EGG_BUBBLE_RADIUS = 0.5f;
    static constexpr float LOAD_BUBBLE_RADIUS = 1.0f;

    CampEngine();
    ~CampEngine() override;

    // The board engine in play (the last one awoken, until it is destroyed), or none.
    static CampEngine* Active() { return active_; }
    // The board every piece works on: the first board of the engine in play. Until the engine has built its
    // board, the board made without it (a bench, a fixture) and given to SetActiveCamp, else none.
    static Camp* ActiveCamp();
    static void SetActiveCamp(Camp* board) { boardWithoutEngine_ = board; }

    // The services this board's pieces reach the other subsystems through; the game wires them.
    BoardServices& Services() const { return *services_; }

    // Bubble press (input states).
    float hoveringBubbleTimer = 0;
    engine::Ref<Bubble> hoveringBubble;
    bool isHoveringBubbleMoved = false;
    engine::Vector2 hoveringBubbleOriginPosition;
    engine::Vector3 prevHoveringBubblePosition;
    std::vector<engine::Ref<CampObjectBase>> _listBinRelocated;

    // Creature press.
    float hoveringCreatureTimer = 0;
    bool IsHoveringCreatureMoved = false;
    engine::Vector2 hoveringCreatureOriginPosition;
    engine::Vector3 prevHoveringCreaturePosition;
    CampCell* hoveringHarvestCell = nullptr;
    std::shared_ptr<CampPoolItemContainer> harvestArrowContainer;
    engine::Ref<engine::GameObject> harvestArrow;
    bool _bSelectCreatureConfirmed = false;

    // Object press and drag.
    float hoveringObjectTimer = 0;
    engine::Ref<CampObjectBase> hoveringObject;
    Vector2Int hoveringObjectStartVirtualPosition;
    Vector2Int hoveringObjectPrevPosition;
    CampCell* hoveringObjectRealOrigin = nullptr;
    CampCell* hoveringObjectPrevRealOrigin = nullptr;
    bool isHoveringObjectCellChanged = false;
    bool isDragStarted = false;
    std::vector<engine::Ref<CampObjectBase>> previousPushedCampObject;
    std::vector<engine::Ref<CampObjectBase>> _listMergeObject;
    bool _bOverlapMerge = false;
    std::vector<std::shared_ptr<CampPoolItemContainer>> _listGuide;
    std::vector<CampCell*> _listTempMerge;
    std::vector<engine::Ref<CampObjectBase>> _listPullABit;
    engine::Ref<CampObjectBase> previousTapObject;
    Vector2Int hoveringObjectOffset;
    bool _bSelectObjectConfirmed = false;
    engine::Ref<CampObjectBase> _selectedObject;

    // Camera press.
    float idleTimer = 0;
    engine::Vector3 prevCamPos;
    float navigatetimer = 0;
    engine::Vector3 navigateStartCameraPosition;
    CampCell* navigateStartCampCell = nullptr;
    bool navigated = false;

    // Scene-set.
    engine::Ref<engine::GameObject> gridcontainer;
    engine::Ref<engine::Camera> worldCamera;
    // The touch camera: held still (its pan dropped) while the board takes no touch.
    engine::Ref<engine::TouchCamera> touchController;
    engine::Ref<GridHighlight> gridHighlight;
    engine::Ref<CreatureHighlight> creatureHighlight;
    engine::Ref<engine::Animator> missionCloudAnimator;
    engine::Ref<engine::Text> textMissionTimer;
    engine::Ref<engine::Animator> dragonTextAnimator;
    engine::Ref<engine::Animator> missionResult;

    E_EngineState _currentState = E_EngineState::IDLE;
    std::vector<std::unique_ptr<Camp>> _listCamp;
    bool _bCampInited = false;
    float MissionTimer = 0;

    // Camera analytics.
    bool _bprevCameraSet = false;
    engine::Vector3 prevCameraPosition;
    float prevCameraZoom = 0;
    bool _bCameraAppEventReady = false;
    bool _bScrollAppEventSent = false;
    bool _bZoomInAppEventSent = false;
    bool _bZoomOutAppEventSent = false;

    float _tilesizeratio = 1.983471f;

    // Set-up.
    void Init();
    void InitCamp();
    void LoadObjectsFromUserData();
    void SetReadyLocalPushForFirstPlay();
    void InitMission();
    Camp* camp() const { return _listCamp.empty() ? nullptr : _listCamp.front().get(); }

    // States. Suspension is counted: every SetStateSuspend takes a hold and every SetStateIdle gives one
    // back; the board returns to IDLE when no hold is left.
    void SetStateSuspend();
    void SetStateIdle();
    int SuspendHolds() const { return suspendHolds_; }
    void SetTouchEnabled(bool enabled);
    void ChangeState(E_EngineState state) { _currentState = state; }
    E_EngineState CurrentState() const { return _currentState; }
    CampObjectBase* SelectedObject() const;

    // How a new object comes onto the board in play (ActiveCamp), with or without an engine: made by the
    // factory, it flies from the origin cell onto the nearest cell with room for it. False (nothing made)
    // when there is none.
    static bool SpawnObjectToNearCell(CampCell* origin, int objectID);
    // The same onto the given cell; false (nothing left made) when it is taken.
    static bool SpawnObjectToTargetCell(CampCell* origin, CampCell* target, int objectID);
    // Wraps made, cell-less objects into bubbles around the position; without bubbles an object waits out
    // of sight, its saved record left as it was.
    static void WrapIntoBubbles(std::vector<CampObjectBase*>& objects, engine::Vector3 position,
                                float radius);
    // The number of eggs made (each on a cell or in a bubble).
    int MakeAndDropDragonEgg(ObjectChainType eggChain, int count);
    void FocusOnPosition(engine::Vector2 position);
    void PlayDragonAsleep();
    bool CheckIsDiscovered(int objectID);
    engine::RoutineHandle DoScaling(engine::Transform* target, const engine::AnimationCurve& curve,
                                    std::function<void()> onFinished);
    void CancelScaling(engine::RoutineHandle handle);
    int GetCurrentCampChestCount() const;
    // Releases the merge guides and the leans toward the drop cell.
    void CancelGuide();
    void CheckFTUEBehaviorsNothingToMerge();

    // Developer operations.
    void TestAddObject(int objectID);
    void TestAddObject(ObjectChainType chain, int level, int sublevel);
    void TestAddObject(int chainID, int level, int sublevel);
    void TestAddDragonEgg(ObjectChainType eggChain, int count);
    void TestAddCreature(int creatureID);
    void StartTestMission();
    void DebugDeleteCurrentMissionAndShowNextMission();
    void TestMissionDelayTimeToFive();

    // Frame loop pieces (public for the tests).
    void UpdateMissionTimer(float dt);
    void CheckCameraAppEvent();
    const std::string& MissionTimerText() const { return missionTimerText_; }
    // Window pixels of a cell's centre through the board camera; false without board or cell.
    [[nodiscard]] bool TryGetCellScreenPosition(int x, int y, float& px, float& py) const;

    void OnTotalDragonPowerChanged() override;

    // Merge resolution (CampEngineMerge.cpp).
    static constexpr float MERGE_FX_SECONDS = 2.0f;
    static constexpr float MERGE_FX_RAISE = 0.262f;
    static constexpr float MERGE_RESULT_WAIT = 0.2f;
    static constexpr float NUDGE_RAISE = 0.2f;
    static constexpr float HIGHLIGHT_FOLLOW_SECONDS = 0.2f;
    static constexpr float MERGE_BUBBLE_RADIUS = 0.5f;
    static constexpr int MERGE_5_COUNT = 5;
    static constexpr int BONUS_CLARIFY_MAX = 5;

    void HandleTouchMoveHoveringObject();
    // The release of a press that moved the object at least once.
    void HandleReleaseHoveringObject();
    // The candidates of the press: the hovered object (or the given one) anchored at the cell.
    void PreSelectMergeableObjects(CampCell* origin, CampObjectBase* object = nullptr,
                                   const std::vector<CampObjectBase*>* exclusion = nullptr);
    MergeSelection GatherMergeCandidates(CampCell* origin, CampObjectBase* object,
                                         const std::vector<CampObjectBase*>* exclusion) const;
    bool CheckObjectCanPlace(CampCell* target) const;
    void CheckAndPushAbitOriginalObjectOnCampCell(CampCell* target);
    void CancelPushAbit();
    void ShowMergeGuide(CampCell* target);
    void CancelGuideByMerge();
    void CancelHoveringObject();
    void RelocateHoveringObjectOntoCampCellAndPushOriginalObject(CampCell* target);
    // The player's merge: the press's candidates at the current target.
    bool CheckAndMerge(CampObjectBase* pivot, int combo);
    bool CheckOverlapMerge(CampObjectBase* pivot, int combo) { return CheckAndMerge(pivot, combo); }
    void CheckCombo(CampCell* drop, CampObjectBase* object, int combo,
                    std::vector<CampObjectBase*> exclusion);
    // Result routines still running.
    int RunningMergeCount() const { return runningMerges_; }

    // Input states (CampEngineInput.cpp).
    static constexpr float TAP_LIMIT_SECONDS = 0.5f;
    static constexpr float LOOK_TURN_THRESHOLD = 0.1f;
    MouseTouchPhase GetMouseTouchPhase();
    void UpdateInputState(float dt);
    void HandleTouchBeganIdle();
    void HandleTouchBeganCampCellIdle();
    void SetStateNavigate();
    void SetStateHoveringObject(Vector2Int startRawCell, CampObjectBase* object, float idleTime);
    void SetStateHoveringCreature(DragonBase* creature);
    void SetStateHoveringBubble(Bubble* bubble);
    void HandleTouchEndHoveringObject();
    void HandleLongTap();
    void HandleTap(CampObjectBase* object);
    void SelectObject(CampObjectBase* object);
    void DeselectObject(CampObjectBase* object, bool reverse);
    void HoveringObjectHandler(EVT_OBJECT evt);
    void OnSelectedObjectDespawn(CampObjectBase& object);
    void SelectCreatureNew(DragonBase* creature);
    void DeselectCreatureNew(DragonBase* creature, bool reverse);
    bool MoveCampObject(CampObjectBase* object, CampCell* target);
    void OnClickBubble();
    void OnReleaseBubble() { hoveringBubble.Reset(); }
    void ShowGridHighlight(CampObjectBase* object);
    void OnDoubleTapExtractableObject(CampObjectBase* object);
    void SendCreatureToExtraction(DragonBase* creature, CampObjectBase* object);
    engine::Vector3 FingerWorldPosition() const;
    Vector2Int RawCellUnderFinger() const;
    CampCell* CellUnderFinger() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void PlaceMissionCloud();
    void PlaceCamera();
    void ShowMissionTimerText(const std::string& text);
    CampCell* HouseAnchorCell() const;
    engine::Routine ScalingRoutine(engine::Ref<engine::Transform> target, engine::AnimationCurve curve,
                                   std::function<void()> onFinished);

    // Merge resolution.
    bool MergeCandidates(CampObjectBase* pivot, const std::vector<CampObjectBase*>& candidates,
                         CampCell* drop, int combo);
    engine::Routine SpawnMergeResult(CampCell* drop, engine::Ref<CampObjectBase> pivot, int count, int combo,
                                     std::vector<MergeResult> results, bool eggPivot,
                                     size_t discoveredBefore);
    void SpawnObjects(CampCell* drop, const std::vector<MergeResult>& results,
                      std::vector<CampObjectBase*>& newObjects);
    void SpawnCreatures(CampCell* drop, const std::vector<MergeResult>& results,
                        std::vector<CampObjectBase*>& newObjects);
    void CheckBonusClarify(const std::vector<CampObjectBase*>& newObjects, CampCell* drop);
    void CheckTutorial(const std::vector<CampObjectBase*>& newObjects);
    void CheckMissionIslandCompleteByMakeObject(CampCell* drop);
    void CheckNewObjectDiscover(const std::vector<CampObjectBase*>& newObjects, size_t discoveredBefore);
    void CheckKeyBehaviorAppEventForMerge(const CampObjectBase& pivot);
    void WrapIntoNewBubble(CampObjectBase* object, engine::Vector3 position);

    // Input states.
    void EndPress();
    void UpdateNavigate(MouseTouchPhase phase);
    void UpdateHoveringCreature(MouseTouchPhase phase);
    void UpdateHoveringBubble(MouseTouchPhase phase);
    void HandleTouchEndHoveringCreature();
    void HandleTouchEndHoveringBubble();
    void SetHoveringHarvestCell(CampCell* cell);
    void ReleaseHoveringHarvestCell();
    void CancelUnwrap(std::vector<CampObjectBase*>& placed, Bubble& bubble, bool logNoRoom);
    engine::Vector2 PointerScreen() const;
    engine::Vector3 CameraPosition() const;

    std::unique_ptr<BoardServices> services_;
    static inline CampEngine* active_ = nullptr;
    static inline Camp* boardWithoutEngine_ = nullptr;

    // The creature pressed and the one selected (creatures are pooled, never freed).
    DragonBase* hoveredCreature_ = nullptr;
    DragonBase* selectedCreature_ = nullptr;
    int runningMerges_ = 0;
    bool pressOnUi_ = false;
    bool pendingEnded_ = false;
    int selectedObjectToken_ = 0;
    engine::Ref<CampObjectBase> subscribedObject_;

    bool powerSubscribed_ = false;
    int suspendHolds_ = 0;
    std::string missionTimerText_;
    int missionTimerShownMinutes_ = -1;
    int missionTimerShownSeconds_ = -1;
};
