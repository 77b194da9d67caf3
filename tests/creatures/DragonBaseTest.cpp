/*
 * Runs creatures through their state machine on a small board and checks which state they reach,
 * how long they stay in it and what they leave behind. A test hatches or restores a creature
 * through the roster, or starts it straight in a chosen state, then moves simulated time on with
 * Step or StepSeconds and reads state, position, stamina and saved record. Fake houses note who
 * lay down in them, so sleeping can be checked from both sides. The remaining tests look at the
 * skin: pivots, facing, animation events, the collider lookup and the sprite drawn for a pose.
 * Where cases share a board, the creature of one pass is usually deleted before the next begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "analytics/AppEventStatic.h"
#include "board/engine/CampEngine.h"
#include "creatures/CreatureTestSupport.h"
#include "data/CampGeometry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using creaturetest::CreatureFixture;
using creaturetest::FakeHome;
using STATE = DragonBase::STATE;
using TRANSITION = DragonBase::TRANSITION;

namespace {

// Lets a test begin in the middle of the state machine instead of playing through the states that
// lead there.
class DragonBaseTest : public CreatureFixture {
  protected:
    // A creature in a given state, with a given stamina, as if it had got there.
    DragonBase* InState(STATE state, int stamina) {
        DragonBase* creature = Roster().MakeCreatureByID(kEmber1);
        EXPECT_NE(creature, nullptr);
        // Stamina is set before the state machine starts, so the first step of the state already
        // sees it. A creature started in IDLE with 0 goes looking for a house instead of roaming.
        creature->SetStamina(stamina);
        creature->ActivateFSM(state);
        return creature;
    }
};

// The length of the idle pause is chosen by the state the creature comes from: 5 seconds after
// loading, hatching, merging or roaming, 3 after a drag, a wait or a sleep, 2 after being selected
// or after the harvest states listed. Other tests here build their waiting times on these numbers.
TEST_F(DragonBaseTest, IdlePauseDependsOnTheStateLeft) {
    struct Case {
        STATE previous;
        float seconds;
    };
    const Case cases[] = {
        {STATE::INIT_LOAD, 5},
        {STATE::INIT_HATCH, 5},
        {STATE::INIT_MERGE, 5},
        {STATE::ROAMING, 5},
        {STATE::DRAGGING, 3},
        {STATE::WAIT_ING, 3},
        {STATE::SLEEP_ING, 3},
        {STATE::SELECTED, 2},
        {STATE::DRAG_HARVEST, 2},
        {STATE::HARVEST_ING, 2},
        {STATE::HARVEST_MOVE_DROP, 2},
        {STATE::HARVEST_WAIT_DROP, 2},
        {STATE::HARVEST_MOVE_TARGET, 2},
    };
    // Small whole numbers are exact in a float, so plain equality is enough. The state name is
    // printed with a failure because the loop gives no other hint which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(DragonBase::IdlePauseAfter(c.previous), c.seconds) << Vornalis::EnumName(c.previous);
}

TEST_F(DragonBaseTest, HatchedCreatureIdlesFiveSecondsThenRoamsAndIdlesAgain) {
    OpenRect(0, 0, 11, 11);
    DragonBase* creature = Hatch(kEmber1);
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->CurrentStateID(), STATE::INIT_HATCH);
    Step(1);
    EXPECT_EQ(creature->CurrentStateID(), STATE::IDLE);
    // The pause of 5 seconds is bracketed. With the one frame already stepped, about 4.92 seconds
    // have gone by here and the creature must still be idle; 0.2 seconds later it is at about 5.12
    // and must have set off.
    StepSeconds(4.9);
    EXPECT_EQ(creature->CurrentStateID(), STATE::IDLE);
    StepSeconds(0.2);
    EXPECT_EQ(creature->CurrentStateID(), STATE::ROAMING);
    // At most 4 units at 1.5 a second.
    StepSeconds(2.8);
    // The longest roam takes 4 / 1.5, about 2.67 seconds, so 2.8 seconds are enough for whichever
    // target was picked. The following pause lasts 5 seconds, so the creature cannot have started
    // a second roam yet.
    EXPECT_EQ(creature->CurrentStateID(), STATE::IDLE);
    EXPECT_EQ(creature->Position().z, 0.0f);
}

// A creature is free when its state is not a busy one and it has stamina left. The loop goes
// through the states by number, so a state in that range which is missing from the busy list is
// expected to be free; a change to the busy states in DragonBase has to be repeated here.
TEST_F(DragonBaseTest, FreeStateOverStateAndStamina) {
    const STATE busy[] = {STATE::SELECTED,
                          STATE::DRAGGING,
                          STATE::DRAG_HARVEST,
                          STATE::WAIT_ING,
                          STATE::HARVEST_MOVE_TARGET,
                          STATE::HARVEST_ING,
                          STATE::HARVEST_MOVE_DROP,
                          STATE::SLEEP_ING};
    for (int s = 0; s <= 20; ++s) {
        const auto state = static_cast<STATE>(s);
        bool isBusy = false;
        for (STATE b : busy)
            isBusy = isBusy || b == state;
        // The values lie on both sides of the limit: -1 and 0 must count as exhausted, 1 is the
        // smallest stamina that leaves a creature free.
        for (int stamina : {-1, 0, 1, 2}) {
            EXPECT_EQ(DragonBase::IsFreeState(state, stamina), !isBusy && stamina > 0)
                << Vornalis::EnumName(state) << " stamina " << stamina;
        }
    }
}

// Activation decides from the saved record whether a creature comes back awake or goes on
// sleeping. Stamina above 0 means awake. With 0 the saved wake-up counts: if it is past, the
// creature has slept out and is full again; if it is still to come, the sleep goes on in a house,
// preferably the saved one.
TEST_F(DragonBaseTest, RestoredCreatureByStaminaTimeLeftAndHouse) {
    struct Case {
        const char* name;
        int stamina;
        int secondsLeft;  // of the saved wake-up; 0 no wake-up saved
        bool garbled;
        bool savedHouseStands;
        bool otherHouse;
        STATE expected;
        int expectedStamina;
        int continuedSeconds;  // -1: nobody lay down
        bool homeless;
    };
    // Two rows traced: a wake-up 50 seconds ago turns stamina 0 into 3 and the creature loads
    // awake. A wake-up 100 seconds ahead, with house 77 gone and 78 standing, puts it to sleep in
    // 78 for the remaining 100 seconds. Without a house it loads awake but keeps stamina 0, and
    // the failed search is logged.
    const Case cases[] = {
        {"awake", 3, 0, false, true, false, STATE::INIT_LOAD, 3, -1, false},
        {"slept out while closed", 0, -50, false, true, false, STATE::INIT_LOAD, 3, -1, false},
        {"sleeping on in its house", 0, 100, false, true, false, STATE::SLEEP_ING, 0, 100, false},
        {"its house gone, another", 0, 100, false, false, true, STATE::SLEEP_ING, 0, 100, false},
        {"no house at all", 0, 100, false, false, false, STATE::INIT_LOAD, 0, -1, true},
        {"tired, never lay down", 0, 0, false, true, false, STATE::INIT_LOAD, 0, -1, false},
        {"garbled wake-up", 0, 0, true, true, false, STATE::INIT_LOAD, 0, -1, false},
    };
    OpenRect(0, 0, 11, 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Houses of the previous case must go first, or the case without a house would find one.
        for (auto& home : homes)
            home->Terminate();
        homes.clear();
        // 77 is the house the record names. 78 is a house the creature does not know, so it can be
        // used just as a replacement.
        FakeHome* saved = c.savedHouseStands ? &PlaceHome(2, 2, 77) : nullptr;
        FakeHome* other = c.otherHouse ? &PlaceHome(8, 8, 78) : nullptr;
        CampDragonData record;
        record.uid = 500;
        record.creatureID = kEmber1;
        record._stamina = c.stamina;
        record.houseUID = 77;
        // The text starts with digits on purpose: reading it as 12 would be wrong. It has to count
        // as no wake-up at all, which leaves the creature tired but awake.
        if (c.garbled)
            record.awakeTimeInTicks = "12x4";
        else if (c.secondsLeft != 0)
            record.awakeTimeInTicks = DragonBase::GetTargetTickInStr(c.secondsLeft);
        // The creature is made from the reference that Add returns, not from the local record,
        // which ends with this pass of the loop.
        CampDragonData& held = Saved().Add(record);
        DragonBase* creature = Roster().MakeCreature(held);
        ASSERT_NE(creature, nullptr);
        // Capturing starts before activation because the search for a house, and its log line,
        // happen in there.
        engine::LogCapture capture;
        Roster().ActivateAllCreatures();
        EXPECT_EQ(creature->CurrentStateID(), c.expected);
        EXPECT_EQ(creature->GetCurrentStemina(), c.expectedStamina);
        FakeHome* used = saved ? saved : other;
        if (c.continuedSeconds >= 0) {
            ASSERT_NE(used, nullptr);
            ASSERT_EQ(used->continued.size(), 1u);
            // The remaining time is worked out from the clock after the wake-up text was written,
            // so a second may be lost in between.
            EXPECT_NEAR(used->continued[0], c.continuedSeconds, 1);
        } else {
            for (FakeHome* home : {saved, other})
                if (home) {
                    EXPECT_TRUE(home->continued.empty());
                }
        }
        EXPECT_EQ(capture.Contains("[수면] 집찾기 실패!"), c.homeless);
        // INIT_LOAD lasts a single frame and then gives way to IDLE. A creature that sleeps on
        // skips this.
        if (c.expected == STATE::INIT_LOAD) {
            Step(1);
            EXPECT_EQ(creature->CurrentStateID(), STATE::IDLE);
        }
        // Deleting also takes the record out of the save, so the next case can use uid 500 again.
        Roster().DeleteDragon(creature);
    }
}

// Goes through the states by number, since a creature can be removed in the middle of anything: a
// walk, a harvest or a sleep. Whatever it was doing, it must end up inactive, unknown to the
// roster and gone from the save.
TEST_F(DragonBaseTest, DespawnFromEveryStateLeavesThePoolStateAndRemovesTheRecord) {
    for (int s = 1; s <= 19; ++s) {
        const auto state = static_cast<STATE>(s);
        SCOPED_TRACE(Vornalis::EnumName(state));
        DragonBase* creature = InState(state, 2);
        // Read before the delete, because the record is removed with the creature and the uid is
        // needed afterwards for the lookup.
        const int uid = creature->UID();
        const size_t before = Saved().listCreatures.size();
        Roster().DeleteDragon(creature);
        // The two answers differ by design of the check: the creature itself reports UNKNOWN once
        // it is gone, while its state machine rests in DESPAWN.
        EXPECT_EQ(creature->CurrentStateID(), STATE::UNKNOWN);
        EXPECT_EQ(creature->fsm->CurrentStateID(), STATE::DESPAWN);
        EXPECT_FALSE(creature->gameObject()->activeSelf());
        EXPECT_EQ(Saved().listCreatures.size(), before - 1);
        DragonBase* found = nullptr;
        EXPECT_FALSE(Roster().TryGetCreature(uid, found));
        // A routine left over from the old state would show up within these frames by moving the
        // machine out of DESPAWN.
        Step(3);
        EXPECT_EQ(creature->fsm->CurrentStateID(), STATE::DESPAWN);
    }
}

// An order to wait does not interrupt what the creature is doing. It is kept until the next idle
// pause has run out, and picking the creature up in the meantime cancels it.
TEST_F(DragonBaseTest, WaitOrderTakesEffectAfterTheNextPauseUnlessTheCreatureIsPicked) {
    OpenRect(0, 0, 11, 11);
    PlaceHome(9, 9, 1);
    struct Case {
        bool selectFirst;
        STATE after;
    };
    for (const Case c : {Case{false, STATE::WAIT_MOVE_HOME}, Case{true, STATE::IDLE}}) {
        DragonBase* creature = InState(STATE::ROAMING, 2);
        creature->OrderWaiting();
        if (c.selectFirst) {
            // ARRIVED cuts the roam short, so the creature is picked up and put down out of its
            // pause rather than out of a walk.
            creature->fsm->Transition(TRANSITION::ARRIVED);
            creature->OnSelect();
            creature->OnDeselect();
        }
        // Gives up after 720 frames, 12 seconds, far more than the longest roam needs; the
        // assertion below then reports the state it is stuck in.
        for (int i = 0; i < 60 * 12 && creature->CurrentStateID() != STATE::IDLE; ++i)
            Step(1);
        ASSERT_EQ(creature->CurrentStateID(), STATE::IDLE);
        // 5.1 seconds outlast both pauses possible here, 5 after roaming and 2 after being
        // selected.
        StepSeconds(5.1);
        // The two sides are compared as yes or no. A creature whose order was cancelled may be
        // roaming by now, so IDLE in the table stands for any state other than walking home.
        EXPECT_EQ(creature->CurrentStateID() == STATE::WAIT_MOVE_HOME, c.after == STATE::WAIT_MOVE_HOME);
        Roster().DeleteDragon(creature);
    }
}

// Follows one whole sleep: a creature without stamina looks for a house, waits until one exists,
// walks there, lies down and is woken with full stamina.
TEST_F(DragonBaseTest, TiredCreatureWalksHomeSleepsAndWakesWithFullStamina) {
    OpenRect(0, 0, 11, 11);
    // The board engine hears that every creature lies asleep.
    engine::GameObject::Create("CampEngine")->AddComponent<CampEngine>();
    // The flag is static and would keep its value from an earlier test, so it is reset before the
    // creature lies down.
    AppEventStatic::isDragonAsleepOnce = false;
    DragonBase* creature = InState(STATE::IDLE, 0);
    // No house yet: it keeps looking.
    StepSeconds(2.5);
    EXPECT_EQ(creature->CurrentStateID(), STATE::SLEEP_MOVE_HOME);
    StepSeconds(1);
    EXPECT_EQ(creature->CurrentStateID(), STATE::SLEEP_MOVE_HOME);
    FakeHome& home = PlaceHome(3, 3, 9);
    // Allows 20 seconds for finding the new house and walking to it, and stops at the first frame
    // of sleep.
    for (int i = 0; i < 60 * 20 && creature->CurrentStateID() != STATE::SLEEP_ING; ++i)
        Step(1);
    ASSERT_EQ(creature->CurrentStateID(), STATE::SLEEP_ING);
    ASSERT_EQ(home.sleepers.size(), 1u);
    EXPECT_FLOAT_EQ(creature->Position().x, home.position.x);
    EXPECT_TRUE(AppEventStatic::isDragonAsleepOnce);
    // A wake-up time and a hidden skin are set by hand so that OnWakeUp has something to undo. It
    // is called directly, with the 60 seconds still to run, and must fill the stamina to 3, show
    // the skin and empty the saved text.
    creature->_data->awakeTimeInTicks = DragonBase::GetTargetTickInStr(60);
    creature->skin->Show(false);
    creature->OnWakeUp();
    EXPECT_EQ(creature->CurrentStateID(), STATE::IDLE);
    EXPECT_EQ(creature->GetCurrentStemina(), 3);
    EXPECT_TRUE(creature->skin->gameObject()->activeSelf());
    EXPECT_TRUE(creature->_data->awakeTimeInTicks.empty());
}

// The house disappears while the creature is already on its way. It must not lie down at the old
// place but has to choose again and reach the second house.
TEST_F(DragonBaseTest, HouseGoneBeforeArrivalSendsTheCreatureToAnother) {
    OpenRect(0, 0, 11, 11);
    FakeHome& first = PlaceHome(10, 10, 1);
    DragonBase* creature = InState(STATE::IDLE, 0);
    StepSeconds(2.1);
    // Makes sure the walk has begun, so the house is lost during it and not before the creature
    // chose one.
    ASSERT_EQ(creature->CurrentStateID(), STATE::SLEEP_MOVE_HOME);
    first.Terminate();
    FakeHome& second = PlaceHome(1, 1, 2);
    for (int i = 0; i < 60 * 30 && creature->CurrentStateID() != STATE::SLEEP_ING; ++i)
        Step(1);
    EXPECT_EQ(creature->CurrentStateID(), STATE::SLEEP_ING);
    EXPECT_TRUE(first.sleepers.empty());
    EXPECT_EQ(second.sleepers.size(), 1u);
}

TEST_F(DragonBaseTest, RoamingStaysOnActiveCells) {
    // An open island in the middle of a closed board.
    OpenRect(3, 3, 8, 8);
    DragonBase* creature = Hatch(kEmber1, 5, 5);
    ASSERT_NE(creature, nullptr);
    int roams = 0;
    STATE last = creature->CurrentStateID();
    // 10000 frames are about 167 seconds. A pause of 5 seconds and a roam of at most 2.67 make a
    // round of under 8 seconds, so around twenty roams fit in and the limit of 5 at the end is a
    // loose one.
    for (int frame = 0; frame < 10000; ++frame) {
        Step(1);
        const engine::Vector3 p = creature->Position();
        // Checked before the position is turned into a cell, as a NaN or infinite coordinate has
        // no meaningful cell.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        const CampCell* cell = camp->GetCell(CampGeometry::WorldPositionToCellPosition(p));
        ASSERT_NE(cell, nullptr) << "frame " << frame;
        ASSERT_FALSE(cell->IsInactive()) << "frame " << frame << " cell " << cell->posX << "," << cell->posY;
        // Counts the change into ROAMING, not the frames spent in it, so one long roam adds one.
        if (creature->CurrentStateID() == STATE::ROAMING && last != STATE::ROAMING) ++roams;
        last = creature->CurrentStateID();
    }
    EXPECT_GT(roams, 5);
}

// A creature can find itself on a closed cell after a drag or after loading. In both cases it must
// walk back at once and from then on behave as if it had started on open land.
TEST_F(DragonBaseTest, CreatureOffOpenLandWalksBackToTheNearestOpenCell) {
    struct Case {
        const char* name;
        bool loaded;  // else dropped there by a drag
    };
    const Case cases[] = {{"dropped on the clouds", false}, {"loaded there", true}};
    // An open island in the middle of a closed board; cell (0, 0) lies under the clouds.
    OpenRect(4, 4, 8, 8);
    const engine::Vector3 closed = camp->GetCell(0, 0)->displayPos;
    // A position outside the board has no cell and counts as not open.
    auto onOpenLand = [&](const DragonBase& creature) {
        const CampCell* cell = camp->GetCell(CampGeometry::WorldPositionToCellPosition(creature.Position()));
        return cell != nullptr && !cell->IsInactive();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragonBase* creature = nullptr;
        if (c.loaded) {
            CampDragonData record;
            record.uid = 600;
            record.creatureID = kEmber1;
            record._stamina = 3;
            creature = Roster().MakeCreature(Saved().Add(record));
            ASSERT_NE(creature, nullptr);
            // The position is set between making and activating the creature, so it is already on
            // the closed cell when loading begins.
            creature->SetPosition(closed);
            Roster().ActivateAllCreatures();
        } else {
            creature = Hatch(kEmber1, 6, 6);
            ASSERT_NE(creature, nullptr);
            // Six seconds take it past the first pause of 5 seconds, so the drag starts from a
            // creature in ordinary use and not from a fresh one.
            StepSeconds(6);
            creature->ActivateFSM(STATE::DRAGGING);
            creature->SetPosition(closed);
            creature->OnDragEnd();
        }
        // Guards the setup: a creature that already stood on open land would pass the rest without
        // walking.
        ASSERT_FALSE(onOpenLand(*creature));
        // Straight to the island's corner, at the roaming pace, without the idle pause first.
        StepSeconds(6);
        // A loaded creature that first sat out its 5 seconds of idling would have a single second
        // left for the way, which is how this check notices a pause before the walk.
        ASSERT_TRUE(onOpenLand(*creature));
        // And from there on it keeps to the open land.
        for (int frame = 0; frame < 1200; ++frame) {
            Step(1);
            ASSERT_TRUE(onOpenLand(*creature)) << "frame " << frame;
        }
        Roster().DeleteDragon(creature);
    }
}

// Distance and speed are both taken to 0 once. A duration worked out from them would be zero in
// one case and endless in the other, yet the creature must be at its target after two frames.
TEST_F(DragonBaseTest, WalksThatCannotTakeTimeEndAtTheirPoint) {
    Catalogue({{5001, 1, 10}, {5001, 2, 20, 3, 0.0f}});
    struct Case {
        const char* name;
        int creatureID;
        engine::Vector2 target;
    };
    const Case cases[] = {
        {"to where it stands", kEmber1, {1.0f, 2.0f}},
        {"with no speed", kEmber2, {4.0f, -3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragonBase* creature = Roster().MakeCreatureByID(c.creatureID);
        ASSERT_NE(creature, nullptr);
        creature->ActivateFSM(STATE::DRAGGING);
        // The height of 0.5 is there to be cleared: the end of the walk has to put z back to 0
        // even if no time was spent walking.
        creature->SetPosition(engine::Vector3{1.0f, 2.0f, 0.5f});
        creature->StartCoroutine(creature->moveTo(c.target, 1.0f));
        Step(2);
        // Exact equality holds since the walk ends on the target itself instead of a point close
        // to it.
        EXPECT_EQ(creature->Position().x, c.target.x);
        EXPECT_EQ(creature->Position().y, c.target.y);
        EXPECT_EQ(creature->Position().z, 0.0f);
    }
}

// A wake-up text comes from a save and may contain anything. It counts when the whole text is a
// number: 123abc must not be read as 123, and the long row of nines does not fit into 64 bits.
// Both give 0 instead of an exception, while a text written for 90 seconds ahead reads back as
// about 90.
TEST_F(DragonBaseTest, TickTextsParseWithoutThrowing) {
    struct Case {
        std::string text;
        int expected;
    };
    const std::string soon = DragonBase::GetTargetTickInStr(90);
    const Case cases[] = {{"", 0},   {"0", 0}, {"abc", 0}, {"123abc", 0}, {"99999999999999999999999", 0},
                          {soon, 90}};
    for (const Case& c : cases)
        EXPECT_NEAR(DragonBase::GetRemainedSecondForProvidedTick(c.text), c.expected, 1) << c.text;
}

// A refusal has to be decided before anything is written, so a rejected order changes neither the
// state nor the remembered object.
TEST_F(DragonBaseTest, RefusedOrderLeavesTheTargetAsItWas) {
    DragonBase* waiting = InState(STATE::WAIT_ING, 2);
    const int before = waiting->prevHarvestObjectID;
    EXPECT_FALSE(waiting->OnOrderHarvest(nullptr));
    EXPECT_EQ(waiting->CurrentStateID(), STATE::WAIT_ING);
    EXPECT_EQ(waiting->prevHarvestObjectID, before);
}

TEST_F(DragonBaseTest, SkinPutsTheItemPivotAboveTheHeadAndHidesOnItsEvent) {
    // Registered before the creature is made, because its skin is built from this template.
    engine::Templates::Register("DragonEmber_1", [](engine::GameObject& root) {
        auto* view = root.AddComponent<engine::SpriteRenderer>();
        view->SetSprite(std::make_shared<engine::Sprite>(
            "tall", engine::Texture::Solid(64, 256, 0xFFFFFFFFu, "tall"), 0, 0, 64, 256, 0.5f, 0.0f, 100.0f));
        engine::GameObject::Create("pivotEyes", root.transform());
        // Added last, when the renderer with its sprite and the pivotEyes child are already there
        // for the skin to use.
        root.AddComponent<CreatureSkin>();
    });
    DragonBase* creature = Roster().MakeCreatureByID(kEmber1);
    ASSERT_NE(creature, nullptr);
    CreatureSkin* skin = creature->Skin();
    ASSERT_NE(skin, nullptr);
    // The sprite is 256 pixels high at 100 pixels per unit and has its pivot at the bottom edge,
    // so the head is at 2.56. The item pivot lies 0.1 above that.
    EXPECT_NEAR(skin->GetItemPivot()->localPosition().y, 2.66f, 1e-5f);
    EXPECT_EQ(skin->GetItemPivot()->parent(), creature->Pivot());
    ASSERT_NE(skin->pivotEyes, nullptr);
    EXPECT_FALSE(skin->pivotEyes->activeSelf());
    // An event name other than hide must leave the skin visible. The text is wrapped as
    // std::string because std::any keeps the exact type, and a bare literal would be stored as a
    // char pointer.
    engine::SendMessage(skin->gameObject(), "AnimEvt", std::any(std::string("blink")));
    EXPECT_TRUE(skin->gameObject()->activeSelf());
    engine::SendMessage(skin->gameObject(), "AnimEvt", std::any(std::string("hide")));
    EXPECT_FALSE(skin->gameObject()->activeSelf());
}

// Facing is expressed by the sign of the x scale alone: 0.3 looks left, -0.3 looks right. The
// amount must stay at 0.3, or turning round would resize the dragon.
TEST_F(DragonBaseTest, LookDirectionFlipsThePivotKeepingItsSize) {
    DragonBase* creature = Roster().MakeCreatureByID(kEmber1);
    ASSERT_NE(creature, nullptr);
    EXPECT_FLOAT_EQ(creature->Pivot()->localScale().x, 0.3f);
    creature->SetLookDir(DragonBase::LookDir::RIGHT);
    EXPECT_FLOAT_EQ(creature->Pivot()->localScale().x, -0.3f);
    creature->SetLookDir(DragonBase::LookDir::LEFT);
    EXPECT_FLOAT_EQ(creature->Pivot()->localScale().x, 0.3f);
}

TEST_F(DragonBaseTest, SleepAnimationHidesTheDragonAndWakingShowsItAgain) {
    OpenRect(0, 0, 11, 11);
    FakeHome& home = PlaceHome(2, 2, 5);
    // Starts on the way home and skips the idle pause, as just the sleep itself matters here.
    DragonBase* creature = InState(STATE::SLEEP_MOVE_HOME, 0);
    for (int i = 0; i < 60 * 20 && creature->CurrentStateID() != STATE::SLEEP_ING; ++i)
        Step(1);
    ASSERT_EQ(creature->CurrentStateID(), STATE::SLEEP_ING);
    ASSERT_EQ(home.sleepers.size(), 1u);
    // What a house does when a creature lies down.
    creature->Skin()->SetAnimTrigger("sleep");
    // One second is enough for the sleep animation to run to the point where the skin is hidden.
    StepSeconds(1.0);
    EXPECT_FALSE(creature->Skin()->gameObject()->activeSelf());
    creature->OnWakeUp();
    // Visible at once, before another frame runs, so the wake-up animation can be seen from its
    // start.
    EXPECT_TRUE(creature->Skin()->gameObject()->activeSelf());
    // Frames have to run before the animator shows the new state; after a further second it has
    // gone on to idle by itself.
    Step(2);
    EXPECT_EQ(creature->Skin()->animatorBody->GetCurrentAnimatorStateInfo(0).name, "wakeup");
    StepSeconds(1.0);
    EXPECT_EQ(creature->Skin()->animatorBody->GetCurrentAnimatorStateInfo(0).name, "idle");
}

TEST_F(DragonBaseTest, ChangeFromAFirstStepLeavesNoRoutineOfTheStateItLeft) {
    // A carry with nothing carried fails in its first step and waits for a drop cell; picking the
    // creature up then must stop that wait, so nothing of it reaches the state the creature is in later.
    struct Case {
        const char* name;
        STATE start;
        int selectAfterFrames;
        STATE expected;
    };
    // The number says how many frames pass before the pick-up: 0 picks the creature up before any
    // frame has run, 1 after one frame, and -1 leaves it alone so that the wait runs out into
    // IDLE.
    const Case cases[] = {
        {"picked up in the same frame", STATE::HARVEST_MOVE_DROP, 0, STATE::SELECTED},
        {"picked up a frame later", STATE::A_HARVEST_MOVE_DROP, 1, STATE::SELECTED},
        {"left alone", STATE::HARVEST_MOVE_DROP, -1, STATE::IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        DragonBase* creature = InState(c.start, 2);
        // No frame has run yet. The carry gave up inside ActivateFSM, so one state change took
        // place within another, which is where a routine of the state just left could be
        // overlooked.
        EXPECT_EQ(creature->CurrentStateID(), STATE::HARVEST_WAIT_DROP);
        if (c.selectAfterFrames >= 0) {
            Step(c.selectAfterFrames);
            creature->OnSelect();
        }
        // Long enough for a wait that was not stopped to run out and fire.
        StepSeconds(1.5);
        EXPECT_EQ(creature->CurrentStateID(), c.expected);
        // The text is looked for in the undisturbed case as well, so a wait that ends in its own
        // state must not log it.
        EXPECT_FALSE(capture.Contains("ERROR_OCCURED을 통해")) << "a stopped wait fired into another state";
        Roster().DeleteDragon(creature);
    }
}

// A hit reports a collider, and the collider sits on the skin object, not on the creature. The
// lookup has to lead from one to the other and give null for a collider that belongs to something
// else.
TEST_F(DragonBaseTest, PointerHitFindsTheCreatureThroughItsSkinCollider) {
    DragonBase* creature = Roster().MakeCreatureByID(kEmber1);
    ASSERT_NE(creature, nullptr);
    auto* collider = creature->Skin()->gameObject()->GetComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(creature->Skin()->gameObject()->tag(), "Creature");
    EXPECT_EQ(CreatureSkin::CreatureOfCollider(*collider), creature);
    engine::GameObject* other = engine::GameObject::Create("other");
    auto* box = other->AddComponent<engine::BoxCollider2D>();
    EXPECT_EQ(CreatureSkin::CreatureOfCollider(*box), nullptr);
}

TEST_F(DragonBaseTest, DrawnPosesFollowTheBodyAnimator) {
    auto atlas = std::make_shared<engine::SpriteAtlas>(CreatureTemplates::CREATURE_ATLAS);
    // A pose sprite is found by name, the name of the creature's own sprite followed by a suffix
    // such as _walk0.
    for (const char* pose : {"", "_idle1", "_walk0", "_walk1", "_sleep", "_wake"}) {
        const std::string name = std::string("DragonEmber_1") + pose;
        atlas->Add(engine::Sprite::Whole(name, engine::Texture::Solid(100, 100, 0xFFFFFFFFu, name)));
    }
    // Must be registered before hatching, so the skin finds the pose sprites.
    engine::SpriteLibrary::RegisterAtlas(atlas);
    OpenRect(0, 0, 11, 11);
    DragonBase* creature = Hatch(kEmber1);
    ASSERT_NE(creature, nullptr);
    auto* view = creature->Skin()->gameObject()->GetComponent<engine::SpriteRenderer>();
    // Collects the distinct sprites shown over some frames. How long a pose is held and which
    // comes first does not matter to the checks.
    auto seen = [&](int frames) {
        std::set<std::string> names;
        for (int i = 0; i < frames; ++i) {
            Step(1);
            names.insert(view->sprite()->name());
        }
        return names;
    };
    EXPECT_EQ(seen(60), (std::set<std::string>{"DragonEmber_1", "DragonEmber_1_idle1"}));
    // Together with the 60 frames above this makes 5.5 seconds, just past the pause of 5, so the
    // creature has only begun to roam.
    StepSeconds(4.5);
    ASSERT_EQ(creature->CurrentStateID(), STATE::ROAMING);
    EXPECT_EQ(seen(30), (std::set<std::string>{"DragonEmber_1_walk0", "DragonEmber_1_walk1"}));
    creature->Skin()->SetAnimTrigger("sleep");
    Step(2);
    EXPECT_EQ(view->sprite()->name(), "DragonEmber_1_sleep");
    // The library is shared by the whole test program, and the atlas would otherwise change what
    // later tests draw.
    engine::SpriteLibrary::Clear();
}

}  // namespace
