/*
 * Drives single board objects through the shared fixture: attaching to cells, tweening, tapping,
 * merging, showing effects and leaving play. SetUp registers a small catalogue and a 4x4 board.
 * The tests then make objects from it, call them directly or step frames, and read the outcome
 * back from the object, its cells, the saved records and the item pools. Behaviours are replaced
 * by probes that write to a shared journal, so a test that checks calls clears the journal first.
 * Despawned objects go back to a pool and come out again with their behaviours, which several
 * tests rely on when they remake an object.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ObjectRecorder.h"
#include "board/ObjectTestSupport.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampPoolGroup.h"
#include "board/objects/ObjectSkin.h"
#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using objecttest::ObjectFixture;
using objecttest::ProbeBehaviour;
using objecttest::Row;
using Slot = CampObjectBase::BehaviourSlot;

namespace {

constexpr int kTree = 1001;
constexpr int kBig = 1002;
constexpr int kCharger = 1003;
constexpr int kCoin = 2021;

class CampObjectBaseTest : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        // The third number of a row is the size type. The kBig rows give one per level, which the
        // footprint test turns into cells: 4 is 2x2, 5 is 3x3, 2 is 2x1, 3 is 1x2 and 9 is 1x1.
        // The coin's fourth number goes with a consume behaviour and the charger's trailing true
        // with a charge behaviour.
        Catalogue({{kTree, 1},
                   {kTree, 2},
                   {kBig, 1, 4},
                   {kBig, 2, 5},
                   {kBig, 3, 2},
                   {kBig, 4, 3},
                   {kBig, 5, 9},
                   {kCharger, 1, 1, 0, true},
                   {kCoin, 1, 1, 3},
                   {1020, 3},
                   {1021, 1},
                   {4015, 1},
                   {static_cast<int>(ObjectChainType::LifeEssence), 1},
                   {5001, 1},
                   {5001, 2}});
        MakeBoard(4, 4);
    }
    // Subscribes after clearing, so earlier events of the object are not seen. The returned vector
    // is a copy taken at that moment; later events land in the events member, which is what tests
    // must compare. The handler stays on the object, so a second call for the same object would
    // record each event twice.
    std::vector<EVT_OBJECT> Listen(CampObjectBase* obj) {
        events.clear();
        obj->NotificationObjectEvt.Add([this](EVT_OBJECT e) { events.push_back(e); });
        return events;
    }
    std::vector<EVT_OBJECT> events;
};

TEST_F(CampObjectBaseTest, TheFootprintFollowsTheSizeType) {
    struct Case {
        int level;
        Vector2Int size;
    } cases[] = {{1, {2, 2}}, {2, {3, 3}}, {3, {2, 1}}, {4, {1, 2}}, {5, {1, 1}}};
    for (const Case& c : cases) {
        CampObjectBase* obj = Make(kBig, c.level);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetSize(), c.size) << c.level;
    }
}

// The 2x2 footprint anchored at (1,1) needs (1,1), (2,1), (1,2) and (2,2), and the blocker holds
// (2,1). The whole area has to be checked before a cell is claimed, or the three free cells would
// keep pointing at an object that was refused.
TEST_F(CampObjectBaseTest, AttachingCoversTheFootprintOrRefusesWithoutTouchingCells) {
    CampObjectBase* blocker = MakeAt(kTree, 1, 2, 1);
    CampObjectBase* big = Make(kBig, 1);
    engine::LogCapture capture;
    EXPECT_FALSE(big->AttachToCampCell(camp->GetCell(1, 1), true));
    EXPECT_TRUE(capture.Contains("오브젝트 영역에 다른 오브젝트가 이미 있다"));
    // The record takes the requested coordinates even though the attach fails, so data->x and
    // data->y do not prove that the object sits on a cell. IsAssignedToCell answers that.
    EXPECT_EQ(big->data->x, 1);
    EXPECT_EQ(big->data->y, 1);
    EXPECT_FALSE(big->IsAssignedToCell());
    for (Vector2Int c : {Vector2Int{1, 1}, Vector2Int{1, 2}, Vector2Int{2, 2}})
        EXPECT_TRUE(camp->GetCell(c)->IsEmpty());
    EXPECT_EQ(camp->GetCell(2, 1)->campobject, blocker);

    ASSERT_TRUE(big->AttachToCampCell(camp->GetCell(0, 2), true));
    for (Vector2Int c : {Vector2Int{0, 2}, Vector2Int{1, 2}, Vector2Int{0, 3}, Vector2Int{1, 3}})
        EXPECT_EQ(camp->GetCell(c)->campobject, big);
    EXPECT_EQ(big->GetCampCells().size(), 4u);
    // The position is that of the anchor cell at the footprint's lowest x and y, not the middle of
    // the four cells.
    EXPECT_EQ(big->GetPosition(), camp->GetCell(0, 2)->displayPos);

    capture.Clear();
    // Cell (2,2) is free here, so the refusal comes from the object already being attached. An
    // object has to be detached before it can move to another cell.
    EXPECT_FALSE(big->AttachToCampCell(camp->GetCell(2, 2), true));
    EXPECT_TRUE(capture.Contains(fmt::format("이미 캠프셀에 붙어있다 - {}", big->ObjectID())));
}

TEST_F(CampObjectBaseTest, AFootprintPastTheEdgeCoversTheCellsThatExist) {
    CampObjectBase* big = Make(kBig, 1);
    ASSERT_TRUE(big->AttachToCampCell(camp->GetCell(3, 3), false));
    // Of the four cells from (3,3) to (4,4), only (3,3) lies on the 4x4 board. The other three are
    // dropped and do not make the attach fail.
    EXPECT_EQ(big->GetCampCells().size(), 1u);
    EXPECT_EQ(camp->GetCell(3, 3)->campobject, big);
}

TEST_F(CampObjectBaseTest, DetachingLeavesCellsAlreadyHandedToAnotherObject) {
    CampObjectBase* leaving = MakeAt(kTree, 1, 1, 1);
    // A merge result placed on the cell while the old object is still in flight.
    CampObjectBase* result = Make(kTree, 2);
    // The cell is emptied from its own side first, because attaching to an occupied cell is
    // refused.
    camp->GetCell(1, 1)->DetachObject();
    ASSERT_TRUE(result->AttachToCampCell(camp->GetCell(1, 1), true));
    // Despawn must compare the cell's occupant with itself before clearing it. A blind clear would
    // take the merge result off the board.
    leaving->Despawn();
    EXPECT_EQ(camp->GetCell(1, 1)->campobject, result);
}

// One despawn has to undo each link to the object: selection, saved record, cell, registry, guide
// effect and active state. The second call must change nothing; another push to the pool would let
// the factory hand out the same object twice.
TEST_F(CampObjectBaseTest, DespawnRemovesTheObjectFromPlayOnce) {
    CampObjectBase* obj = MakeAt(kTree, 1, 1, 1);
    obj->ShowArrowGuid();
    Listen(obj);
    // The board engine has it selected.
    auto* board = engine::GameObject::Create("CampEngine")->AddComponent<CampEngine>();
    board->_selectedObject = obj;
    ASSERT_EQ(SavedObjects(), 1u);

    obj->Despawn();
    obj->Despawn();
    EXPECT_EQ(board->SelectedObject(), nullptr);
    EXPECT_EQ(SavedObjects(), 0u);
    EXPECT_EQ(obj->data, nullptr);
    EXPECT_TRUE(camp->GetCell(1, 1)->IsEmpty());
    EXPECT_FALSE(obj->IsAssignedToCell());
    EXPECT_TRUE(obj->IsTerminated());
    EXPECT_FALSE(obj->gameObject()->activeSelf());
    EXPECT_TRUE(CampObjectManager::Instance()->_listCampObject.empty());
    EXPECT_EQ(events, std::vector<EVT_OBJECT>{EVT_OBJECT::TERMINATED});
    // ObjectID still gives the right key after data has become null, since the pool found under it
    // holds the object.
    EXPECT_EQ(factory->dicCampObjectPool[obj->ObjectID()].size(), 1u);
    // The guide went back to its pool.
    CampPoolGroup* arrows = nullptr;
    ASSERT_TRUE(CampPoolManager::Instance()->TryGetGroup("EffectArrow", arrows));
    EXPECT_EQ(arrows->FreeCount(), arrows->TotalCount());
}

// The shrink factor is stored apart from the current pivot scale. Shrinking gives
// OBJECT_SKIN_SCALE * 0.6, the selection animation ends at the full OBJECT_SKIN_SCALE, and
// UpdateScale multiplies the stored 0.6 back in.
TEST_F(CampObjectBaseTest, CurveScalingIgnoresTheShrinkUntilTheNextScaleUpdate) {
    CampObjectBase* obj = MakeAt(kTree, 1, 0, 0);
    obj->UpdateShinkingScale(GameConst::OBJECT_SHRINK_1_OF_3);
    EXPECT_FLOAT_EQ(obj->Pivot()->localScale().x, GameConst::OBJECT_SKIN_SCALE * 0.6f);
    Listen(obj);
    obj->OnSelect();
    EXPECT_EQ(events, std::vector<EVT_OBJECT>{EVT_OBJECT::SELECTED});
    Step(120);
    EXPECT_FLOAT_EQ(obj->Pivot()->localScale().x, GameConst::OBJECT_SKIN_SCALE);
    obj->UpdateScale();
    EXPECT_FLOAT_EQ(obj->Pivot()->localScale().x, GameConst::OBJECT_SKIN_SCALE * 0.6f);
}

// A caller waiting on a curve must hear back exactly once, whether it finishes or is cut short.
// The first cancel runs the scaling callback and clears it, so the second finds nothing to call.
TEST_F(CampObjectBaseTest, CancellingACurveCallsItsPendingCallbackOnce) {
    CampObjectBase* obj = MakeAt(kTree, 1, 0, 0);
    int scaled = 0;
    std::vector<bool> moved;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    obj->DoCurveScaling(engine::AnimationCurve::Constant(0, 1, 1), [&] { ++scaled; });
    obj->DoCurveMoving({3, 3, 0}, curve, [&](bool done) { moved.push_back(done); });
    obj->CancelCurveScaling();
    obj->CancelCurveScaling();
    // Starting a new move cancels the running one, whose callback gets false. The new move runs to
    // its end within the 90 steps and reports true, hence the order {false, true}.
    obj->DoCurveMoving({3, 3, 0}, curve, [&](bool done) { moved.push_back(done); });
    Step(90);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(moved, (std::vector<bool>{false, true}));
    // Curve moves act on the skin's transform, so the position is read there and not from the
    // object.
    EXPECT_EQ(obj->newSkin->transform()->position(), (engine::Vector3{3, 3, 0}));
}

TEST_F(CampObjectBaseTest, MovesTweenTheObjectAndLeaningTiltsOnlyTheSkin) {
    CampObjectBase* obj = MakeAt(kTree, 1, 0, 0);
    const engine::Vector3 target{2, 3, 0};
    obj->SetMoveTo(target);
    // x() and y() give the destination as soon as the move is set, before a frame has run, while
    // GetPosition reaches it when the tween ends. Code that needs the place on screen during a
    // move must use the latter.
    EXPECT_FLOAT_EQ(obj->x(), 2);
    EXPECT_FLOAT_EQ(obj->y(), 3);
    Step(20);
    EXPECT_EQ(obj->GetPosition(), target);
    EXPECT_FALSE(obj->currenttween);

    engine::Transform* skin = obj->newSkin->transform();
    obj->PullABit(camp->GetCell(3, 0)->displayPos);
    Step(90);
    EXPECT_NE(skin->localPosition(), engine::Vector3::zero);
    // Leaning shifts the skin's local position alone. The object stays at its target, so nothing
    // that depends on its position is disturbed, and CancelPull brings the skin back to a zero
    // offset.
    EXPECT_EQ(obj->GetPosition(), target);
    obj->CancelPull();
    Step(20);
    EXPECT_EQ(skin->localPosition(), engine::Vector3::zero);
}

TEST_F(CampObjectBaseTest, AMergeFlightEndsInADespawnAndSoDoesAMergeWithoutItsCurve) {
    CampObjectBase* flying = MakeAt(kTree, 1, 0, 0);
    flying->SetMergeTo(camp->GetCell(2, 2)->displayPos);
    EXPECT_FALSE(flying->IsTerminated());
    Step(120);
    EXPECT_TRUE(flying->IsTerminated());

    // Empties the curve data and loads it again, so the next merge finds no curve. SetMergeTo must
    // then despawn at once: waiting for a flight that cannot start would leave the object and its
    // record behind.
    GameDataManager::RegisterCurveDataContainer(std::nullopt);
    GameDataManager::Instance().Init(RawDataContainer());
    CampObjectBase* still = MakeAt(kTree, 1, 1, 0);
    still->SetMergeTo(camp->GetCell(2, 2)->displayPos);
    EXPECT_TRUE(still->IsTerminated());
    EXPECT_EQ(SavedObjects(), 0u);
}

TEST_F(CampObjectBaseTest, BehavioursAttachInOrderAndOneWithoutItsRowIsLeftOut) {
    // The second list names behaviours whose data row is absent. The charger asks for
    // ChargeBehaviour, does not get it and keeps one behaviour instead of two.
    Probe({"MergeBehaviour", "EggMergeBehaviour", "ChargeBehaviour", "CoinConsume", "QuestBehaviour"},
          {"ChargeBehaviour"});
    CampObjectBase* charger = Make(kCharger, 1);
    CampObjectBase* coin = Make(kCoin, 1);
    CampObjectBase* egg = Make(5001, 1);
    CampObjectBase* statue = Make(1020, 3);
    // The egg variant takes the same Merge slot as the ordinary one, so callers look up the slot
    // without knowing which kind an object has.
    EXPECT_EQ(ProbeOf(egg, Slot::Merge)->kind, "EggMergeBehaviour");
    EXPECT_EQ(ProbeOf(coin, Slot::Merge)->kind, "MergeBehaviour");
    EXPECT_NE(ProbeOf(coin, Slot::Consume), nullptr);
    EXPECT_TRUE(coin->HasConsumeBehaviour());
    EXPECT_TRUE(coin->HasSingleTapAction());
    EXPECT_EQ(charger->Behaviour(Slot::Charge), nullptr);
    EXPECT_FALSE(charger->HasChargeBehaviour());
    EXPECT_FALSE(charger->HasSingleTapAction());
    EXPECT_EQ(charger->listObjectBehaviours.size(), 1u);
    EXPECT_TRUE(statue->HasQuestBehaviour());
    EXPECT_EQ(coin->listObjectBehaviours.size(), 2u);

    // Drops the spawn entries of the four objects made above. What follows shows that despawn and
    // spawn both run in attach order, merge before consume, on the pooled coin.
    journal.clear();
    coin->Despawn();
    coin = Make(kCoin, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"MergeBehaviour:despawn", "CoinConsume:despawn",
                                                 "MergeBehaviour:spawn", "CoinConsume:spawn"}));

    // A behaviour that gives up while spawning is gone from the object.
    ProbeOf(coin, Slot::Consume)->removeOnSpawn = true;
    coin->Despawn();
    coin = Make(kCoin, 1);
    EXPECT_FALSE(coin->HasConsumeBehaviour());
    EXPECT_EQ(coin->listObjectBehaviours.size(), 1u);
}

// With a count of 2, the first tap leaves 1 and refreshes the images; the second reaches 0 and
// despawns without a refresh. Both taps report a CONSUME quest step with the coin's id.
TEST_F(CampObjectBaseTest, ATapConsumesUntilTheCountRunsOut) {
    Probe({"CoinConsume"});
    auto objects = boardtest::ObjectRecorder::Install();
    CampObjectBase* coin = MakeAt(kCoin, 1, 0, 0);
    coin->SetConsumeCount(2);
    journal.clear();
    EXPECT_TRUE(coin->PlaySingleTapAction());
    EXPECT_FALSE(coin->IsTerminated());
    EXPECT_TRUE(coin->PlaySingleTapAction());
    EXPECT_TRUE(coin->IsTerminated());
    EXPECT_EQ(journal, (std::vector<std::string>{"CoinConsume:tap", "CoinConsume:images", "CoinConsume:tap",
                                                 "CoinConsume:despawn"}));
    EXPECT_EQ(objects->quests, (std::vector<std::pair<QuestType, int>>{{QuestType::CONSUME, kCoin},
                                                                       {QuestType::CONSUME, kCoin}}));

    CampObjectBase* refused = MakeAt(kCoin, 1, 1, 0);
    refused->SetConsumeCount(1);
    // A refused consume must leave the count at 1, or a tap without effect would use up the
    // object.
    ProbeOf(refused, Slot::Consume)->tapResult = false;
    // A consume that did nothing is not a played tap.
    EXPECT_FALSE(refused->PlaySingleTapAction());
    EXPECT_FALSE(refused->IsTerminated());
    EXPECT_EQ(refused->data->consumeData.remainConsumeCount, 1);
}

TEST_F(CampObjectBaseTest, AChargeCollectionCountsTapsDownToZero) {
    Probe({"ChargeBehaviour"});
    struct Case {
        int remaining;
        bool tapable;
        bool played;
        bool despawned;
        // A count of 1 drops to 0 and despawns, 3 drops to 2, and -1 stays -1 however often it is
        // tapped. A count already at 0 still plays and despawns. When the behaviour is not tapable
        // nothing changes.
        int remainingAfter;
    } cases[] = {{1, true, true, true, 0},
                 {-1, true, true, false, -1},
                 {3, true, true, false, 2},
                 {3, false, false, false, 3},
                 {0, true, true, true, 0}};
    for (const Case& c : cases) {
        CampObjectBase* charger = MakeAt(kCharger, 1, 0, 0);
        charger->data->chargeData.remainChargeableCount = c.remaining;
        // Taken before the tap because a despawn sets data to null. The record itself is gone in
        // that case too, so it is read only for chargers that survive.
        CampObjectData* record = charger->data;
        ProbeOf(charger, Slot::Charge)->tapable = c.tapable;
        EXPECT_EQ(charger->PlaySingleTapAction(), c.played) << c.remaining;
        EXPECT_EQ(charger->IsTerminated(), c.despawned) << c.remaining;
        if (!c.despawned) {
            EXPECT_EQ(record->chargeData.remainChargeableCount, c.remainingAfter) << c.remaining;
            // Frees cell (0,0) for the next row. The probe comes back with the pooled charger, so
            // count and tapable are set anew in each round.
            charger->Despawn();
        }
    }
}

// The rows depend on their order: the second kTree level 1 is not new because the first row
// discovered it, while level 2 counts separately.
TEST_F(CampObjectBaseTest, TheFirstOfEachChainAndLevelIsNewOnceExceptEssencesAndFirstEggs) {
    struct Case {
        int chain;
        int level;
        bool first;
    } cases[] = {{kTree, 1, true}, {kTree, 1, false},
                 {kTree, 2, true}, {static_cast<int>(ObjectChainType::LifeEssence), 1, false},
                 {5001, 1, false}, {5001, 2, true}};
    CampPoolGroup* effects = nullptr;
    // The pool group comes into being with its first item, so a missing group counts as zero in
    // use. Effects of earlier rows may still be playing, hence the test compares the difference
    // across each Make.
    auto inUse = [&effects] {
        if (!effects && !CampPoolManager::Instance()->TryGetGroup("EffNewObject", effects)) return 0;
        return effects->TotalCount() - effects->FreeCount();
    };
    for (const Case& c : cases) {
        const int before = inUse();
        Make(c.chain, c.level);
        EXPECT_EQ(inUse() - before, c.first ? 1 : 0) << c.chain << " " << c.level;
    }
}

TEST_F(CampObjectBaseTest, DiscoveringTheDoubleTapObjectShowsItsGuideUntilCountedDown) {
    // The board engine records the first discovery.
    engine::GameObject::Create("CampEngine")->AddComponent<CampEngine>();
    CampObjectBase* obj = MakeAt(4015, 1, 0, 0);
    EXPECT_EQ(obj->_doubleTapCount, 999);
    ASSERT_TRUE(obj->_doubleTap.skin);
    EXPECT_TRUE(obj->_doubleTap.skin->activeSelf());
    struct Case {
        int count;
        bool shown;
    } cases[] = {{2, true}, {1, false}, {0, false}};
    for (const Case& c : cases) {
        obj->ShowDoubleTapGuideGuid(c.count);
        obj->DeductDoubleTapCount();
        EXPECT_EQ(obj->_doubleTap.skin->activeSelf(), c.shown) << c.count;
    }
    EXPECT_EQ(obj->_doubleTapCount, -1);

    obj->Despawn();
    obj = MakeAt(4015, 1, 0, 0);
    EXPECT_FALSE(obj->_arrow.skin);
    // No arrow has been shown since this spawn, so hiding must cope with an empty skin.
    obj->HideArrowGuide(false);
    obj->ShowArrowGuid();
    ASSERT_TRUE(obj->_arrow.skin);
    EXPECT_EQ(obj->_arrow.skin->transform()->localPosition(), (engine::Vector3{0, 2.5f, 0}));
    EXPECT_FLOAT_EQ(obj->_arrow.skin->transform()->localScale().x, 0.8f);
}

TEST_F(CampObjectBaseTest, ANewObjectEffectReturnsToItsPoolAlsoWhenTheObjectLeavesEarly) {
    CampObjectBase* obj = MakeAt(kTree, 1, 0, 0);
    CampPoolGroup* effects = nullptr;
    ASSERT_TRUE(CampPoolManager::Instance()->TryGetGroup("EffNewObject", effects));
    // Exactly one item is missing from the free ones, whatever the size of the group.
    EXPECT_EQ(effects->FreeCount(), effects->TotalCount() - 1);
    Step(10);
    obj->Despawn();
    EXPECT_EQ(effects->FreeCount(), effects->TotalCount());

    // Level 2 is used because level 1 has already been discovered and would show no effect. This
    // time the object stays, and the effect has to return by itself within 360 steps.
    MakeAt(kTree, 2, 1, 0);
    EXPECT_EQ(effects->FreeCount(), effects->TotalCount() - 1);
    Step(6 * 60);
    EXPECT_EQ(effects->FreeCount(), effects->TotalCount());
}

TEST_F(CampObjectBaseTest, ACompletedStatueIsReplacedOnItsCellOrInABubble) {
    auto objects = boardtest::ObjectRecorder::Install();
    // References into the recorder, so the later checks see calls made after this point.
    const int& popups = objects->statuePopups;
    const std::vector<CampObjectBase*>& bubbled = objects->wrapped;
    CampEngine::SetActiveCamp(camp.get());

    CampObjectBase* statue = MakeAt(1020, 3, 2, 2);
    statue->OnQuestCompleted();
    CampObjectBase* ancient = dynamic_cast<CampObjectBase*>(camp->GetCell(2, 2)->campobject);
    ASSERT_NE(ancient, nullptr);
    EXPECT_EQ(ancient->ChainType(), ObjectChainType::AncientStatue);
    EXPECT_EQ(popups, 1);

    ancient->Despawn();
    statue = MakeAt(1020, 3, 2, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (camp->GetCell(x, y)->IsEmpty()) MakeAt(kTree, 1, x, y);
    // The board is full and no cell is passed, so the replacement goes into a bubble of radius
    // 0.5. The popup count stays at 1 from the first statue, so this path opens none.
    statue->DespawnByQuest(nullptr);
    ASSERT_EQ(bubbled.size(), 1u);
    EXPECT_FLOAT_EQ(objects->wrapRadii[0], 0.5f);
    EXPECT_EQ(bubbled[0]->ChainType(), ObjectChainType::AncientStatue);
    EXPECT_EQ(popups, 1);
}

TEST_F(CampObjectBaseTest, CellStatusTintsTheSkinAndTheBehaviours) {
    Probe({"MergeBehaviour"});
    CampObjectBase* obj = MakeAt(kTree, 1, 0, 0);
    struct Case {
        bool dead;
        bool completeDead;
        // The complete-dead flag matters only together with dead: {false, true} still gives
        // NORMAL. It is read from the cell during SetCellStatus, so it must be set before that
        // call.
        SkinColorType tint;
    } cases[] = {{true, false, SkinColorType::DEAD},
                 {true, true, SkinColorType::COMPLETE_DEAD},
                 {false, true, SkinColorType::NORMAL}};
    for (const Case& c : cases) {
        camp->GetCell(0, 0)->isCompleteDead = c.completeDead;
        obj->SetCellStatus(c.dead, false);
        EXPECT_EQ(ProbeOf(obj, Slot::Merge)->lastTint, c.tint);
    }
}

}  // namespace
