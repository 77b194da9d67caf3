/*
 * Checks how the board engine loads a saved board, reacts to input states and reports the camera,
 * against a small catalogue written for the purpose. The fixture writes design rows, adds cell and
 * object records, builds a scene with one engine and one camera, and then lets Init turn the
 * records into placed objects. Board size, design data and saves are shared state outside the
 * engine, so a test sets them before it calls Init. Recorders go in between MakeEngine and Init,
 * because the bubbles and creatures they count come out of Init itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "board/CreatureRecorder.h"
#include "board/ObjectRecorder.h"
#include "board/engine/CampEngine.h"
#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/ObjectSkin.h"
#include "data/CampEngineConfig.h"
#include "data/CampGeometry.h"
#include "data/DataServices.h"
#include "data/Static.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/specs/DisplayLanguage.h"
#include "data/specs/SpecManager.h"
#include "data/tables/RawDataContainer.h"
#include "data/tables/RawDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TouchCamera.h"
#include "engine/services/FakeNotificationService.h"
#include "engine/services/Services.h"
#include "framework/LocalizationManager.h"

namespace {

using objecttest::Row;

// Chain numbers only; an object id also needs a level and comes from Utils::MakeObjectID(chain,
// level). The catalogue has levels 1 and 2 of kTree but no level 9, which one test uses as an id
// without a row.
constexpr int kTree = 1001;
constexpr int kHouse = 1000;
// The one catalogue entry with a size value, 4. The load cases rely on it covering 2 x 2 cells.
constexpr int kBig = 1104;

// The board engine in a scene of its own, with the catalogue in the design data so that Init rebuilds
// the same catalogue, and the saves of the data layer.
class CampEngineTest : public objecttest::ObjectFixture {
  protected:
    // The raw pointer is taken before the unique_ptr is moved into Services, which owns the
    // service from then on. It stays usable until TearDown installs another service. Design comes
    // last because it needs the base fixture to be set up.
    void SetUp() override {
        ObjectFixture::SetUp();
        auto notifications = std::make_unique<engine::FakeNotificationService>();
        scheduled = notifications.get();
        engine::Services::SetNotifications(std::move(notifications));
        Design({{kTree, 1}, {kTree, 2}, {kBig, 1, 4}, {kHouse, 1}, {5001, 1}});
    }
    // The engine goes first, while the notification service and the data layer still exist. The
    // camera is a child of host and goes with it. A test that destroys host itself must set it to
    // null, or it would be destroyed twice here.
    void TearDown() override {
        if (host) engine::Object::DestroyImmediate(host);
        engine::Services::SetNotifications(std::make_unique<engine::FakeNotificationService>());
        ObjectFixture::TearDown();
    }

    // Replaces the whole catalogue: it builds the raw tables, writes them as the packaged text,
    // makes a new RawDataManager read them, and then fills the specs and the factory from the same
    // tables. It can be called again inside a test to swap the data that SetUp installed.
    void Design(const std::vector<Row>& rows, std::vector<Raw_StringTable> strings = {}) {
        RawDataContainer raw;
        for (const Row& r : rows) {
            bool known = false;
            for (const Raw_ChainSpec& c : raw.listObjChain)
                known = known || c.chainID == r.chain;
            // One chain entry per chain, however many levels it has. The five rows of SetUp give
            // five general specs but four chain entries, since kTree appears twice.
            if (!known) raw.listObjChain.push_back({r.chain, r.totalChain, false, 1, "skin", 0});
            Raw_ObjectGeneralSpec g;
            g.objID = Utils::MakeObjectID(r.chain, r.level);
            g.sizeType = r.sizeType;
            g.mergeResult = r.mergeResult;
            raw.listObjGeneral.push_back(g);
        }
        raw.listStringTable = std::move(strings);
        // An existing manager still holds the earlier tables, so it is destroyed before the new
        // text is written. The quit flag is cleared before Instance() is asked for again.
        if (RawDataManager::HasInstance())
            engine::Object::DestroyImmediate(RawDataManager::Instance()->gameObject());
        RawDataManager::ResetQuitFlag();
        WritePackaged("rawdata", raw.ToJsonText());
        RawDataManager::Instance()->Initialize();
        // An ASSERT in a helper returns from the helper alone. Called from SetUp, a failure here
        // still keeps the test body from running, but a test that calls Design itself carries on
        // with the old specs and factory.
        ASSERT_TRUE(RawDataManager::Instance()->IsReady());
        FreshSpecs().Initialize(raw);
        factory = CampObjectFactory::Instance();
        factory->Initialize();
    }

    // Open, healthy cell records for the whole board.
    void OpenBoard(int width, int height) {
        // The size lives in static config and the cells in the save, and both must agree. Call
        // this before Init; a repeated call appends a second set of records unless the saves were
        // forgotten first.
        CampEngineConfig::WIDTH = width;
        CampEngineConfig::HEIGHT = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                DataManager::CampData()->listCells.emplace_back(1, x, y, false, 0, false, false);
    }
    // Returns the stored record, not the local one. Callers hold on to the reference while they
    // add more records and run Init, so the container must keep its records at fixed addresses.
    CampObjectData& Saved(int chain, int level, int x, int y) {
        CampObjectData record;
        record.objectID = Utils::MakeObjectID(chain, level);
        record.x = x;
        record.y = y;
        return DataManager::ObjectData()->Add(record);
    }

    // Stops short of Init, so camp() is still null on return and a test can install recorders or
    // dress the scene first. The camera is assigned by hand and hangs under host, so destroying
    // host removes both.
    CampEngine* MakeEngine() {
        host = engine::GameObject::Create("CampEngine");
        auto* cameraObject = engine::GameObject::Create("Main Camera", host->transform());
        camera = cameraObject->AddComponent<engine::Camera>();
        campEngine = host->AddComponent<CampEngine>();
        campEngine->worldCamera = camera;
        return campEngine;
    }
    // Needs a board, so Init must have run. It goes straight to the given cell without a search,
    // which lets a test fill chosen cells. A failed Make is reported and answered with null.
    CampObjectBase* MakeAtBoard(int chain, int level, int x, int y) {
        CampObjectBase* obj = Make(chain, level);
        EXPECT_NE(obj, nullptr);
        if (obj) {
            EXPECT_TRUE(obj->AttachToCampCell(campEngine->camp()->GetCell(x, y), true));
        }
        return obj;
    }
    // Lists each placed object once. Every cell under a 2 x 2 object points to it, but only the
    // cell that the object names as its own campcell passes the test, so the sizes compared below
    // are objects and not cells.
    std::vector<CampObjectBase*> Placed() const {
        std::vector<CampObjectBase*> out;
        for (const auto& cell : campEngine->camp()->Cells())
            if (auto* obj = dynamic_cast<CampObjectBase*>(cell->campobject))
                if (obj->campcell() == cell.get()) out.push_back(obj);
        return out;
    }

    engine::GameObject* host = nullptr;
    engine::Camera* camera = nullptr;
    CampEngine* campEngine = nullptr;
    // Not owned; the service behind it belongs to Services.
    engine::FakeNotificationService* scheduled = nullptr;
};

// The engine registers itself as soon as the component is added, whereas the board has to wait for
// Init.
TEST_F(CampEngineTest, CreationRegistersTheEngineAndStartsIdle) {
    MakeEngine();
    EXPECT_EQ(CampEngine::Active(), campEngine);
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::IDLE);
    EXPECT_EQ(campEngine->camp(), nullptr);
}

TEST_F(CampEngineTest, SecondInitRebuildsNothingResetsTheCameraSchedulesNoReminderAndSubscribesOnce) {
    OpenBoard(6, 6);
    Saved(kTree, 1, 2, 2);
    DataManager::IsFirstPlayUser = true;
    MakeEngine();
    auto creatures = boardtest::CreatureRecorder::Install();
    // References into the recorder, not copies, so the expectations after the second Init read the
    // counts as they are then.
    const int& subscriptions = creatures->subscriptions;
    const int& powerRuns = creatures->powerReads;

    campEngine->Init();
    Camp* board = campEngine->camp();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(Placed().size(), 1u);
    // A copy of the schedule after the first Init, in a first-play session with three reminders.
    const auto first = scheduled->Scheduled();
    ASSERT_EQ(first.size(), 3u);
    struct Reminder {
        int id;
        int seconds;
    };
    // Each reminder is looked up by id, so the order in which they were scheduled does not matter.
    for (const Reminder r : {Reminder{3, 7200}, Reminder{4, 14400}, Reminder{5, 86400}}) {
        bool found = false;
        for (const auto& n : first)
            found = found || (n.id == r.id && n.text == CampEngine::REMINDER_TEXT);
        EXPECT_TRUE(found) << r.id;
    }

    // Camera position, zoom and state are all moved away from their starting values. Otherwise the
    // second Init could leave them alone and the checks below would still pass.
    camera->transform()->SetPosition({1, 2, -10});
    camera->SetOrthographicSize(4);
    campEngine->ChangeState(CampEngine::E_EngineState::NAVIGATE);
    campEngine->Init();

    // The same Camp pointer shows that the board was kept. One placed tree and one record show
    // that the save was not loaded a second time on top of it.
    EXPECT_EQ(campEngine->camp(), board);
    EXPECT_EQ(campEngine->_listCamp.size(), 1u);
    EXPECT_EQ(Placed().size(), 1u);
    EXPECT_EQ(DataManager::ObjectData()->listObjects.size(), 1u);
    EXPECT_EQ(scheduled->Scheduled().size(), 3u);
    EXPECT_EQ(subscriptions, 1);
    // Unlike the subscription, the power is read in both runs of Init, hence 2 and not 1.
    EXPECT_EQ(powerRuns, 2);
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::IDLE);
    // The start view is centred on (7, 8.4), a point in cell (18, 16), with an orthographic size
    // of 2.5. It does not depend on the 6 x 6 board used here.
    engine::Vector3 p = camera->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 7.0f);
    EXPECT_FLOAT_EQ(p.y, 8.4f);
    EXPECT_FLOAT_EQ(p.z, -10.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f);
}

// Saved objects that cannot keep their cell go to bubbles; none sits on another, none is lost.
TEST_F(CampEngineTest, LoadWrapsObjectsOffTheBoardOnATakenCellOrOverlapping) {
    struct Saving {
        int chain, level, x, y;
    };
    // Save order decides who keeps a cell. A kBig at (2, 2) covers (2, 2) to (3, 3), so a tree
    // saved earlier at (3, 3) sends the big one, index 1, to a bubble. With the order reversed,
    // the big one stays and the tree is index 1.
    struct Case {
        const char* name;
        std::vector<Saving> saves;
        std::vector<int> wrapped;  // indexes into saves
    } cases[] = {
        {"off the board", {{kTree, 1, -1, 0}, {kTree, 1, 1, 1}}, {0}},
        {"one cell twice", {{kTree, 1, 2, 2}, {kTree, 2, 2, 2}}, {1}},
        {"overlapping 2x2", {{kTree, 1, 3, 3}, {kBig, 1, 2, 2}}, {1}},
        {"2x2 first keeps its place", {{kBig, 1, 2, 2}, {kTree, 1, 3, 3}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so every round starts by dropping the saves of the round
        // before.
        ForgetSaves();
        DataManager::Instance()->Initialize();
        OpenBoard(6, 6);
        std::vector<CampObjectData*> records;
        // Addresses are kept so that a bubbled object can be matched to the very record it came
        // from; two trees of one level could not be told apart by id.
        for (const Saving& s : c.saves)
            records.push_back(&Saved(s.chain, s.level, s.x, s.y));
        MakeEngine();
        // Must be in place before Init, which does the wrapping while it loads.
        auto objects = boardtest::ObjectRecorder::Install();
        campEngine->Init();
        const std::vector<CampObjectBase*>& bubbled = objects->wrapped;
        for (float radius : objects->wrapRadii)
            EXPECT_FLOAT_EQ(radius, 1.0f);

        // Fatal on purpose: the loop after it indexes bubbled by the expected count.
        ASSERT_EQ(bubbled.size(), c.wrapped.size());
        for (size_t i = 0; i < c.wrapped.size(); ++i)
            EXPECT_EQ(bubbled[i]->data, records[c.wrapped[i]]);
        // Nothing is lost and nothing doubled: in each case one object is placed and one bubbled,
        // which makes the two that were saved.
        EXPECT_EQ(Placed().size() + bubbled.size(), c.saves.size());
        // Goes through the cells directly instead of through Placed(), so a bubbled object that
        // still sits in any cell of its footprint is caught too.
        for (const auto& cell : campEngine->camp()->Cells()) {
            if (cell->campobject) {
                EXPECT_EQ(std::find(bubbled.begin(), bubbled.end(), cell->campobject), bubbled.end())
                    << "a wrapped object holds a cell";
            }
        }
        EXPECT_EQ(DataManager::ObjectData()->listObjects.size(), c.saves.size());
        // The scene is torn down inside the loop, and host is cleared so that TearDown does not
        // destroy it again. The object manager is reset so that the next case does not start with
        // this one's objects.
        engine::Object::DestroyImmediate(host);
        host = nullptr;
        CampObjectManager::Instance()->Reset();
    }
}

// No ObjectRecorder is installed here, so there is nothing to take the objects that find no cell.
// The second tree wants the taken (1, 1) and the third is off the board; neither is placed, yet
// both records keep the coordinates they were saved with.
TEST_F(CampEngineTest, WithoutBubblesAnObjectWithoutACellKeepsItsSavedRecord) {
    OpenBoard(4, 4);
    Saved(kTree, 1, 1, 1);
    CampObjectData& second = Saved(kTree, 2, 1, 1);
    CampObjectData& outside = Saved(kTree, 1, -1, -1);
    MakeEngine()->Init();

    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(DataManager::ObjectData()->listObjects.size(), 3u);
    EXPECT_EQ(second.x, 1);
    EXPECT_EQ(second.y, 1);
    EXPECT_EQ(outside.x, -1);
    EXPECT_EQ(outside.y, -1);
}

// The save holds two creatures and no house. Both must be made at the island centre, which is a
// world position and so does not have to fall on one of the 4 x 4 cells.
TEST_F(CampEngineTest, WithoutAHouseCreaturesStandAtTheIslandCentreEvenOnASmallBoard) {
    OpenBoard(4, 4);
    CampDragonData creature;
    creature.creatureID = 4001;
    DataManager::CreatureData()->Add(creature);
    DataManager::CreatureData()->Add(creature);
    MakeEngine();
    auto creatures = boardtest::CreatureRecorder::Install();
    const std::vector<engine::Vector3>& at = creatures->made;
    campEngine->Init();

    // Fatal, so that an empty list cannot let the loop below pass without checking anything.
    ASSERT_EQ(at.size(), 2u);
    const engine::Vector3 centre = campEngine->camp()->GetMissionIslandCenterPosition();
    for (const engine::Vector3& p : at) {
        EXPECT_FLOAT_EQ(p.x, centre.x);
        EXPECT_FLOAT_EQ(p.y, centre.y);
    }
}

TEST_F(CampEngineTest, SpawnObjectToNearCellAnswersFalseWithoutARowOrRoomAndKeepsHousesOffTheIsland) {
    // A 10 x 12 board whose upper rows are the mission island.
    CampEngineConfig::MISSION_ISLAND_ORIGIN_X = 0;
    // With the origin at (0, 6), rows 6 to 11 are island and rows 0 to 5 are ordinary land, 60
    // cells each. The config must be set before Init.
    CampEngineConfig::MISSION_ISLAND_ORIGIN_Y = 6;
    OpenBoard(10, 12);
    MakeEngine()->Init();
    Camp* board = campEngine->camp();

    {
        // The capture lives in its own block, so it sees only the messages of this one spawn.
        engine::LogCapture capture;
        EXPECT_FALSE(campEngine->SpawnObjectToNearCell(board->GetCell(2, 2), Utils::MakeObjectID(kTree, 9)));
        EXPECT_TRUE(capture.Contains("SpawnObjectToNearCell - 오브젝트 스펙 찾을 수 없음 " +
                                     std::to_string(Utils::MakeObjectID(kTree, 9))));
    }

    // Everything off the island is taken but (9, 0); the house skips the free island cells beside it.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            if (!(x == 9 && y == 0)) MakeAtBoard(kTree, 1, x, y);
    // The origin (0, 5) touches the free island cell (0, 6), while (9, 0) is nearly the whole
    // board away. A search by distance alone would put the house on the island.
    ASSERT_TRUE(campEngine->SpawnObjectToNearCell(board->GetCell(0, 5), Utils::MakeObjectID(kHouse, 1)));
    EXPECT_FALSE(board->GetCell(9, 0)->IsEmpty());
    for (int y = 6; y < 12; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_TRUE(board->GetCell(x, y)->IsEmpty());

    // A tree may use the island, until nothing is left.
    const size_t before = DataManager::ObjectData()->listObjects.size();
    // The same call with a tree has no such limit and takes the neighbour (0, 6).
    ASSERT_TRUE(campEngine->SpawnObjectToNearCell(board->GetCell(0, 5), Utils::MakeObjectID(kTree, 1)));
    EXPECT_FALSE(board->GetCell(0, 6)->IsEmpty());
    // Fills the 59 island cells that are left, so the next spawn finds no room anywhere.
    for (int y = 6; y < 12; ++y)
        for (int x = 0; x < 10; ++x)
            if (board->GetCell(x, y)->IsEmpty()) MakeAtBoard(kTree, 1, x, y);
    {
        engine::LogCapture capture;
        EXPECT_FALSE(campEngine->SpawnObjectToNearCell(board->GetCell(0, 5), Utils::MakeObjectID(kTree, 1)));
        EXPECT_TRUE(capture.Contains("SpawnObjectToNearCell - 주변에 자리 없음 "));
    }
    // One spawned tree plus 59 placed ones make 60. The spawn that failed must leave no record
    // behind.
    EXPECT_EQ(DataManager::ObjectData()->listObjects.size(), before + 60);
}

TEST_F(CampEngineTest, BoughtEggsGoToTheCentreOrIntoABubbleAndNoneIsLost) {
    OpenBoard(3, 3);
    MakeEngine();
    auto objects = boardtest::ObjectRecorder::Install();
    campEngine->Init();
    const std::vector<engine::Vector3>& bubbledAt = objects->wrapPositions;
    // Zero and negative counts are accepted and make nothing.
    for (int count : {0, -2})
        campEngine->MakeAndDropDragonEgg(ObjectChainType::Egg1, count);
    EXPECT_TRUE(DataManager::ObjectData()->listObjects.empty());

    // Eight cells may take an egg ((0, 0) is never offered); the ninth and tenth go into bubbles.
    campEngine->MakeAndDropDragonEgg(ObjectChainType::Egg1, 10);
    // 3 x 3 is nine cells, less (0, 0), so eight eggs are placed and 10 - 8 = 2 are bubbled. All
    // ten have a record.
    EXPECT_EQ(Placed().size(), 8u);
    EXPECT_TRUE(campEngine->camp()->GetCell(0, 0)->IsEmpty());
    ASSERT_EQ(bubbledAt.size(), 2u);
    // Bought eggs are wrapped with radius 0.5, half of what objects bubbled at load get.
    for (float radius : objects->wrapRadii)
        EXPECT_FLOAT_EQ(radius, 0.5f);
    EXPECT_FLOAT_EQ(bubbledAt[0].x, 0.0f);
    EXPECT_FLOAT_EQ(bubbledAt[0].y, 0.0f);
    EXPECT_EQ(DataManager::ObjectData()->listObjects.size(), 10u);
}

TEST_F(CampEngineTest, MissionTimerText) {
    MakeEngine();
    struct Case {
        float timer;
        float dt;
        const char* text;
        float after;
    } cases[] = {{90.5f, 0, "1m 30s", 90.5f}, {-0.1f, 0, "0s", 0}, {0, 0, "0s", 0}, {61, 1, "1m 0s", 60}};
    // Minutes and seconds are cut down to whole numbers: 90.5 reads 1m 30s. The time step comes
    // off before the text is made, so 61 with a step of 1 reads 1m 0s. Below zero the timer is
    // held at 0, even with a step of 0, and the minutes are left out when there are none.
    for (const Case& c : cases) {
        campEngine->MissionTimer = c.timer;
        campEngine->UpdateMissionTimer(c.dt);
        EXPECT_EQ(campEngine->MissionTimerText(), c.text) << c.timer;
        EXPECT_FLOAT_EQ(campEngine->MissionTimer, c.after) << c.timer;
    }
}

TEST_F(CampEngineTest, CameraBehavioursAreReportedOnceAndOnlyWhenTheCameraChanges) {
    MakeEngine();
    // Puts the camera at the start view by hand, since Init is not called. Five checks without a
    // change must set none of the flags.
    camera->transform()->SetPosition({7, 8.4f, -10});
    camera->SetOrthographicSize(2.5f);
    for (int i = 0; i < 5; ++i)
        campEngine->CheckCameraAppEvent();
    EXPECT_FALSE(campEngine->_bScrollAppEventSent);
    EXPECT_FALSE(campEngine->_bZoomInAppEventSent);
    EXPECT_FALSE(campEngine->_bZoomOutAppEventSent);

    // The steps build on one another, because a flag that is set stays set. Size 2.5 to 2.0 is a
    // zoom in, x from 7 to 7.1 is a scroll, and 2.0 to 3.0 is a zoom out, after which all three
    // flags are true.
    struct Step {
        engine::Vector3 position;
        float size;
        bool scroll, zoomIn, zoomOut;
    } steps[] = {
        {{7, 8.4f, -10}, 2.0f, false, true, false},  // closer
        {{7.1f, 8.4f, -10}, 2.0f, true, true, false},
        {{7.1f, 8.4f, -10}, 3.0f, true, true, true},  // farther
    };
    for (const Step& st : steps) {
        camera->transform()->SetPosition(st.position);
        camera->SetOrthographicSize(st.size);
        campEngine->CheckCameraAppEvent();
        EXPECT_EQ(campEngine->_bScrollAppEventSent, st.scroll);
        EXPECT_EQ(campEngine->_bZoomInAppEventSent, st.zoomIn);
        EXPECT_EQ(campEngine->_bZoomOutAppEventSent, st.zoomOut);
    }
}

TEST_F(CampEngineTest, DesignStringsFollowTheChosenLanguage) {
    // Replaces the catalogue from SetUp with one that has a string row: id 7, then the English and
    // the Korean text.
    Design({{kTree, 1}}, {{7, "Tree of Life", "생명의 나무"}});
    // With null passed here, the lookups below follow LocalizationManager. The language is read at
    // each lookup, so switching it needs no reload of the specs.
    DataServices::SetLanguage(nullptr);
    LocalizationManager::Instance().SetCurrentLanguage(LocalizationManager::Language::Korean);
    EXPECT_EQ(SpecManager::Instance()->GetLocalString(7), "생명의 나무");
    LocalizationManager::Instance().SetCurrentLanguage(LocalizationManager::Language::English);
    EXPECT_EQ(SpecManager::Instance()->GetLocalString(7), "Tree of Life");
}

TEST_F(CampEngineTest, SuspendSendsTheHeldObjectBackAndIdleReopensInput) {
    OpenBoard(4, 4);
    Saved(kTree, 1, 1, 1);
    MakeEngine()->Init();
    CampObjectBase* held = Placed().front();
    // Moves the object as a drag would, without taking it out of its cell (1, 1).
    held->SetPosition({5, 5, 5});
    campEngine->hoveringObject = held;
    // Deliberately a different cell from the object's own. The object must still go back to (1,
    // 1), and this pointer is merely cleared.
    campEngine->hoveringObjectPrevRealOrigin = campEngine->camp()->GetCell(2, 2);
    auto* touch = camera->gameObject()->AddComponent<engine::TouchCamera>();
    campEngine->touchController = touch;

    campEngine->SetStateSuspend();
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::SUSPEND);
    EXPECT_FALSE(touch->enabled());
    EXPECT_TRUE(touch->dragHold());
    EXPECT_EQ(campEngine->hoveringObject.Get(), nullptr);
    EXPECT_EQ(campEngine->hoveringObjectPrevRealOrigin, nullptr);
    // The way back is animated, so the scene is stepped 30 times before the position is compared,
    // and then within a small tolerance.
    for (int i = 0; i < 30; ++i)
        Step();
    const engine::Vector3 home = campEngine->camp()->GetCell(1, 1)->displayPos;
    EXPECT_NEAR(held->GetPosition().x, home.x, 1e-4);
    EXPECT_NEAR(held->GetPosition().y, home.y, 1e-4);

    campEngine->SetStateIdle();
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::IDLE);
    EXPECT_FLOAT_EQ(campEngine->idleTimer, 0);
    EXPECT_TRUE(touch->enabled());
    EXPECT_FALSE(touch->dragHold());
}

TEST_F(CampEngineTest, SuspensionIsCountedSoOneModalClosingLeavesTheOtherInCharge) {
    OpenBoard(4, 4);
    MakeEngine()->Init();
    // Two holds are taken and one is given back, which leaves one, so the state stays SUSPEND.
    campEngine->SetStateSuspend();  // a popup
    campEngine->SetStateSuspend();  // a rising island under it
    campEngine->SetStateIdle();
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::SUSPEND);
    // Init sets NAVIGATE back to IDLE, but it must not drop a hold that somebody still has.
    campEngine->Init();
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::SUSPEND);
    campEngine->SetStateIdle();
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::IDLE);
    // A stray extra release does not bank a hold for later.
    campEngine->SetStateIdle();
    // The count stops at zero. Had the extra release taken it to -1, this suspend would only bring
    // it back to 0 and the engine would not be held.
    campEngine->SetStateSuspend();
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::SUSPEND);
    campEngine->SetStateIdle();
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::IDLE);
}

TEST_F(CampEngineTest, ObjectsOnDeadLandAreGreyTintedAtLoad) {
    CampEngineConfig::WIDTH = 3;
    CampEngineConfig::HEIGHT = 1;
    // Three cells in a row: healthy, needing 4 heal, and -1, which marks land that is completely
    // dead. One tree stands on each.
    DataManager::CampData()->listCells.emplace_back(1, 0, 0, false, 0, false, false);
    DataManager::CampData()->listCells.emplace_back(1, 1, 0, true, 4, false, false);
    DataManager::CampData()->listCells.emplace_back(1, 2, 0, true, -1, false, false);
    for (int x = 0; x < 3; ++x)
        Saved(kTree, 1, x, 0);
    MakeEngine()->Init();
    // Tint amount and red factor by column. Both kinds of dead land are fully tinted, but the -1
    // cell gets a darker red, 0.05 against 0.22.
    const float expected[] = {0, 1, 1};
    const float red[] = {0, 0.22f, 0.05f};
    for (int x = 0; x < 3; ++x) {
        auto* obj = dynamic_cast<CampObjectBase*>(campEngine->camp()->GetCell(x, 0)->campobject);
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->newSkin);
        engine::MaterialPropertyBlock block;
        obj->newSkin->viewRenderer->spriteRenderer->GetPropertyBlock(block);
        // An untinted sprite may have an empty property block, which counts as an amount of 0 and
        // is not asked for a value.
        const float amount = block.isEmpty() ? 0.0f : block.GetFloat("_BnWAmount");
        EXPECT_FLOAT_EQ(amount, expected[x]) << x;
        if (expected[x] > 0) {
            EXPECT_FLOAT_EQ(block.GetFloat("_GreyFactorR"), red[x]) << x;
        }
    }
}

TEST_F(CampEngineTest, CellScreenPositionsMapBackToTheirCellsAndOffBoardCellsHaveNone) {
    OpenBoard(30, 30);
    MakeEngine()->Init();
    float px = 0, py = 0;
    // These three cells lie around the start view at (7, 8.4), so they are on screen right after
    // Init.
    for (Vector2Int c : {Vector2Int{18, 16}, Vector2Int{19, 16}, Vector2Int{18, 17}}) {
        ASSERT_TRUE(campEngine->TryGetCellScreenPosition(c.x, c.y, px, py)) << c.x << "," << c.y;
        // Undoes the mapping step by step, from window to screen, to world, to cell, and must end
        // at the cell it began with.
        const engine::Vector2 screen = engine::Input::WindowToScreen({px, py});
        const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        EXPECT_EQ(CampGeometry::WorldPositionToCellPosition(world), c);
    }
    // (-1, 0) and (30, 3) are just past the edges. (0, 0) is on the board, but it lies at the
    // world origin, well below a view centred on y = 8.4 with a half height of 2.5.
    for (Vector2Int c : {Vector2Int{-1, 0}, Vector2Int{30, 3}, Vector2Int{0, 0}})
        EXPECT_FALSE(campEngine->TryGetCellScreenPosition(c.x, c.y, px, py)) << c.x << "," << c.y;
}

}  // namespace
