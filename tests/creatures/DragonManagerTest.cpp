/*
 * Checks the creature roster against the saved records, the object pool and the creatures' state
 * machines, by making and deleting creatures and reading back what changed. Making a creature
 * enters it in the roster, gives it a record and raises the power total; deleting it takes these
 * back and leaves the scene object for reuse. The roster, the saves and some flags are shared
 * state reached through singletons and statics. A creature made by id runs no state until
 * ActivateFSM is called, so a test that needs a behaviour starts it itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analytics/AppEventStatic.h"
#include "board/engine/CampEngine.h"
#include "creatures/CreatureHighlight.h"
#include "creatures/CreatureTestSupport.h"
#include "data/saves/SaveRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"

using creaturetest::CreatureFixture;
using STATE = DragonBase::STATE;

namespace {

class DragonManagerTest : public CreatureFixture {};

TEST_F(DragonManagerTest, PowerIsSummedAndAnnouncedOnEveryMakeAndDelete) {
    std::vector<int> announced;
    // The listener reads totalpower at the moment of the event, so the total has to be updated
    // before the announcement. The sums come from powers of 10, 20 and 30; deleting the second
    // gives 60 - 20 = 40.
    Roster().TOTALDRAGONPOWER_CHANGED.Add(
        [&announced] { announced.push_back(DragonManager::Instance().totalpower); });
    Roster().MakeCreatureByID(kEmber1);
    DragonBase* second = Roster().MakeCreatureByID(kEmber2);
    Roster().MakeCreatureByID(kEmber3);
    EXPECT_EQ(announced, (std::vector<int>{10, 30, 60}));
    Roster().DeleteDragon(second);
    EXPECT_EQ(announced, (std::vector<int>{10, 30, 60, 40}));
    // Not in the roster any more: nothing happens.
    Roster().DeleteDragon(second);
    EXPECT_EQ(announced.size(), 4u);
    EXPECT_EQ(Roster().CountDragon(), 2);
}

// Reuse keeps the address, so comparing pointers cannot tell the old creature from the new one.
// The changed UID and Life carry that difference, and a highlight attached before the delete must
// report nothing marked although its target's address is in use again.
TEST_F(DragonManagerTest, PooledCreatureMadeAgainIsANewThingToWhoeverHeldTheOldOne) {
    engine::GameObject* marker = engine::Templates::Instantiate(CreatureTemplates::HIGHLIGHT_TEMPLATE);
    ASSERT_NE(marker, nullptr);
    auto* highlight = marker->GetComponent<CreatureHighlight>();
    DragonBase* first = Hatch(kEmber1);
    ASSERT_NE(first, nullptr);
    // Shows that the pool does not reset this field: it still reads 1234 after the second hatch.
    first->prevHarvestObjectID = 1234;
    const int oldUid = first->UID();
    const unsigned oldLife = first->Life();
    highlight->Attach(first);
    EXPECT_EQ(highlight->Marked(), first);

    Roster().DeleteDragon(first);
    DragonBase* again = Hatch(kEmber1);
    EXPECT_EQ(again, first);  // the same scene object out of the pool
    EXPECT_NE(again->UID(), oldUid);
    EXPECT_NE(again->Life(), oldLife);
    EXPECT_NE(again->gameObject()->name().find(std::to_string(again->UID())), std::string::npos);
    EXPECT_EQ(again->CurrentStateID(), STATE::INIT_HATCH);
    EXPECT_EQ(again->prevHarvestObjectID, 1234);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(highlight->Marked(), nullptr);
    DragonBase* byOldUid = nullptr;
    EXPECT_FALSE(Roster().TryGetCreature(oldUid, byOldUid));
    // Marked() is null at once, while the highlight's object is given a frame to switch off.
    Step(1);
    EXPECT_FALSE(highlight->goHighlight->activeSelf());
}

// After both deletes b lies on top of a, so the next two makes give b and then a.
TEST_F(DragonManagerTest, PoolHandsOutTheLastOneReturned) {
    DragonBase* a = Roster().MakeCreatureByID(kEmber1);
    DragonBase* b = Roster().MakeCreatureByID(kEmber1);
    Roster().DeleteDragon(a);
    Roster().DeleteDragon(b);
    EXPECT_EQ(Roster().MakeCreatureByID(kEmber1), b);
    EXPECT_EQ(Roster().MakeCreatureByID(kEmber1), a);
    // Another id never takes from this pool.
    Roster().DeleteDragon(a);
    EXPECT_NE(Roster().MakeCreatureByID(kEmber2), a);
}

TEST_F(DragonManagerTest, MissingSpecOrTemplateMakesNothingAndLeavesNoOrphanRecord) {
    int announced = 0;
    Roster().TOTALDRAGONPOWER_CHANGED.Add([&announced] { ++announced; });
    CampDragonData record;
    record.uid = 42;
    record.creatureID = 2599901;
    // The roster builds from the reference that Add returned. A failed load must not erase this
    // record, and a failed make by id must not add one, so the count stays at 1 throughout.
    CampDragonData& held = Saved().Add(record);
    engine::LogCapture capture;
    EXPECT_EQ(Roster().MakeCreature(held), nullptr);
    EXPECT_TRUE(capture.Contains("[CreatureFactory] 크리처 스펙을 찾을 수 없습니다. 2599901"));
    EXPECT_EQ(Saved().listCreatures.size(), 1u);  // the saved record stays

    EXPECT_EQ(Roster().MakeCreatureByID(2599902), nullptr);
    EXPECT_EQ(Saved().listCreatures.size(), 1u);

    // kEmber1 has a spec, so this failure comes from the missing template alone.
    engine::Templates::Clear();
    CreatureFactory::Instance()->creatureTemplate.clear();
    EXPECT_EQ(Roster().MakeCreatureByID(kEmber1), nullptr);
    EXPECT_EQ(Saved().listCreatures.size(), 1u);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(Roster().CountDragon(), 0);
}

// The target stands at cell (3, 3) and the members in row 3, so the distance is |cellX - 3|. State
// outranks distance: in the first case the roaming one is at distance 0, yet the idle one at
// distance 1 is chosen.
TEST_F(DragonManagerTest, HarvestOrderChoiceByTier) {
    struct Member {
        STATE state;
        int stamina;
        int cellX;
    };
    struct Case {
        const char* name;
        std::vector<Member> members;
        int chosen;  // index, -1 none
    };
    const Case cases[] = {
        {"nearest idle", {{STATE::IDLE, 2, 9}, {STATE::IDLE, 2, 4}, {STATE::ROAMING, 2, 3}}, 1},
        {"tie goes to the first made", {{STATE::IDLE, 2, 4}, {STATE::IDLE, 2, 4}}, 0},
        {"no stamina never", {{STATE::IDLE, 0, 3}, {STATE::ROAMING, 1, 9}}, 1},
        {"a waiting one refuses, roaming takes it", {{STATE::WAIT_ING, 2, 3}, {STATE::ROAMING, 2, 9}}, 1},
        {"an automatic walk takes it",
         {{STATE::A_HARVEST_ING, 2, 3}, {STATE::A_HARVEST_MOVE_TARGET, 2, 9}},
         1},
        {"only sleepers", {{STATE::SLEEP_ING, 0, 3}, {STATE::SLEEP_ING, 0, 4}}, -1},
        {"only waiting and harvesting", {{STATE::WAIT_MOVE_HOME, 2, 3}, {STATE::A_HARVEST_ING, 2, 4}}, -1},
    };
    OpenRect(0, 0, 11, 11);
    engine::GameObject* objectGo = engine::GameObject::Create("target");
    auto* target = objectGo->AddComponent<CampObjectBase>();
    target->transform()->SetPosition(camp->GetCell(3, 3)->displayPos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled in the order of c.members, so the expected index fits both lists.
        std::vector<DragonBase*> made;
        for (const Member& m : c.members) {
            DragonBase* creature = Roster().MakeCreatureByID(kEmber1);
            creature->SetPosition(camp->GetCell(m.cellX, 3)->displayPos);
            creature->SetStamina(m.stamina);
            creature->ActivateFSM(m.state);
            made.push_back(creature);
        }
        DragonBase* chosen = nullptr;
        EXPECT_EQ(Roster().TryGetHarvestOrderTargetCreature(target, chosen), c.chosen >= 0);
        EXPECT_EQ(chosen, c.chosen >= 0 ? made[c.chosen] : nullptr);
        // Creatures left in the roster would compete in the next case.
        for (DragonBase* creature : made)
            Roster().DeleteDragon(creature);
    }
}

// With 15 idle ones, a sleeper and one without stamina there are 17 creatures but 15 free ones,
// which is not yet the maximum. The roaming one is the 16th free creature and reaches it.
TEST_F(DragonManagerTest, MaximumOfFreeCreaturesIsReachedAboveFifteen) {
    for (int i = 0; i < 15; ++i)
        Roster().MakeCreatureByID(kEmber1)->ActivateFSM(STATE::IDLE);
    // Busy or tired ones do not count.
    Roster().MakeCreatureByID(kEmber1)->ActivateFSM(STATE::SLEEP_ING);
    DragonBase* tired = Roster().MakeCreatureByID(kEmber1);
    tired->SetStamina(0);
    tired->ActivateFSM(STATE::IDLE);
    EXPECT_FALSE(Roster().IsReachMaximumActiveCreatureCount());
    Roster().MakeCreatureByID(kEmber1)->ActivateFSM(STATE::ROAMING);
    EXPECT_TRUE(Roster().IsReachMaximumActiveCreatureCount());
}

TEST_F(DragonManagerTest, AllAsleepCheckIgnoresUnstartedCreaturesAndFiresWhenTheLastLiesDown) {
    // The board engine hears that every creature lies asleep.
    engine::GameObject::Create("CampEngine")->AddComponent<CampEngine>();
    // The flag is static and outlives a single test, so it is cleared before the first creature
    // falls asleep.
    AppEventStatic::isDragonAsleepOnce = false;
    DragonBase* a = Roster().MakeCreatureByID(kEmber1);
    DragonBase* b = Roster().MakeCreatureByID(kEmber1);
    engine::LogCapture capture;
    a->ActivateFSM(STATE::SLEEP_ING);
    EXPECT_FALSE(AppEventStatic::isDragonAsleepOnce);  // b is not started: awake
    EXPECT_FALSE(capture.Contains("FSM NOT CURRENTSTATE"));
    // Prepares a sleep to be resumed: no stamina, a house, and a wake time still ahead. INIT_LOAD
    // then ends in SLEEP_ING, and the house records one continued sleep.
    b->SetStamina(0);
    OpenRect(0, 0, 11, 11);
    creaturetest::FakeHome& home = PlaceHome(5, 5, 3);
    b->_data->awakeTimeInTicks = DragonBase::GetTargetTickInStr(100);
    b->ActivateFSM(STATE::INIT_LOAD);
    EXPECT_EQ(b->CurrentStateID(), STATE::SLEEP_ING);
    EXPECT_EQ(home.continued.size(), 1u);
    EXPECT_TRUE(AppEventStatic::isDragonAsleepOnce);
}

TEST_F(DragonManagerTest, SavedCreaturesComeBackWithTheirRecordsAfterASaveAndReload) {
    OpenRect(0, 0, 11, 11);
    DragonBase* a = Hatch(kEmber1);
    DragonBase* b = Hatch(kEmber3);
    a->SetStamina(1);
    b->_data->houseUID = 7;
    b->_data->sleepDistrubed = 120;
    // Deleted right after hatching, so its record must be missing from the save: three were made,
    // two come back.
    Roster().DeleteDragon(Hatch(kEmber2));
    ASSERT_TRUE(DataManager::Instance()->SaveAll());
    std::vector<std::pair<int, int>> before;
    for (const CampDragonData& d : Saved().listCreatures)
        before.emplace_back(d.uid, d.creatureID);

    // The roster and the saves in memory are dropped before Initialize, so the records found
    // afterwards have to come from what SaveAll stored.
    Roster().Clear();
    ForgetSaves();
    DataManager::Instance()->Initialize();
    ASSERT_EQ(Saved().listCreatures.size(), 2u);
    std::vector<std::pair<int, int>> after;
    // Taken by reference, so that the creature is built on the record in the container and not on
    // a loop copy.
    for (CampDragonData& d : Saved().listCreatures) {
        after.emplace_back(d.uid, d.creatureID);
        ASSERT_NE(Roster().MakeCreature(d), nullptr);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(Roster().CountDragon(), 2);
    EXPECT_EQ(Roster().totalpower, 40);
    DragonBase* restored = nullptr;
    ASSERT_TRUE(Roster().TryGetCreature(b->UID(), restored));
    EXPECT_EQ(restored->_data->houseUID, 7);
    EXPECT_EQ(restored->_data->sleepDistrubed, 120);
    // The first record belongs to a, hatched first, whose stamina was lowered to 1.
    ASSERT_TRUE(Roster().TryGetCreature(before[0].first, restored));
    EXPECT_EQ(restored->GetCurrentStemina(), 1);
}

TEST_F(DragonManagerTest, HatchlingGrowsToTheSizeOfALoadedCreatureAndKeepsItsShapeWhenIdleAndWalking) {
    OpenRect(0, 0, 11, 11);
    DragonBase* loaded = Roster().MakeCreatureByID(kEmber1);
    ASSERT_NE(loaded, nullptr);
    loaded->ActivateFSM(STATE::INIT_LOAD);
    StepSeconds(1);
    DragonBase* hatched = Hatch(kEmber1, 3, 3);
    ASSERT_NE(hatched, nullptr);
    // World scale, so the scales of the parents count too. The check on y below keeps a size of
    // zero from passing as a match.
    const engine::Vector3 full = loaded->Skin()->transform()->lossyScale();
    ASSERT_GT(full.y, 0.0f);

    // Frame by frame, once the hatch is over, through the creature's own idle and walk.
    std::vector<std::string> seen;
    auto* body = hatched->Skin()->GetComponent<engine::Animator>();
    ASSERT_NE(body, nullptr);
    // Runs 720 frames and skips those in other animations. A name is added to seen when the state
    // changes, so idle, walk, idle gives three entries.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        const std::string state = body->GetCurrentAnimatorStateInfo(0).name;
        if (state != "idle" && state != "walk") continue;
        if (seen.empty() || seen.back() != state) seen.push_back(state);
        const engine::Vector3 s = hatched->Skin()->transform()->lossyScale();
        // The sign of x is dropped, so a mirrored skin counts as the same size.
        ASSERT_NEAR(std::fabs(s.x), std::fabs(full.x), 1e-4f) << state << " at frame " << frame;
        ASSERT_NEAR(s.y, full.y, 1e-4f) << state << " at frame " << frame;
    }
    // Without this the size checks could pass on idle frames alone.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "walk"), seen.end()) << "it never walked";
}

TEST_F(DragonManagerTest, HighlightSitsUnderAFlippedCreature) {
    engine::GameObject* marker = engine::Templates::Instantiate(CreatureTemplates::HIGHLIGHT_TEMPLATE);
    auto* highlight = marker->GetComponent<CreatureHighlight>();
    DragonBase* creature = Hatch(kEmber1);
    creature->SetLookDir(DragonBase::LookDir::RIGHT);
    highlight->Attach(creature);
    // As a child of the skin the highlight inherits its flip. A local x of 0 stays 0 when
    // mirrored, which keeps it on the creature's world x.
    EXPECT_EQ(highlight->goHighlight->transform()->parent(), creature->Skin()->transform());
    EXPECT_EQ(highlight->goHighlight->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(highlight->goHighlight->transform()->localPosition().y, -0.25f);
    const engine::Vector3 world = highlight->goHighlight->transform()->position();
    EXPECT_NEAR(world.x, creature->Position().x, 1e-5f);
    // Detaching has to hand the object back to its marker; left under the skin it would go on
    // following the creature.
    highlight->Detach();
    EXPECT_FALSE(highlight->goHighlight->activeSelf());
    EXPECT_EQ(highlight->goHighlight->transform()->parent(), marker->transform());
}

}  // namespace
