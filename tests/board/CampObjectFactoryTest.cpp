/*
 * Checks how board objects and pooled effects are created, reused and given back. The factory
 * turns an id or a saved record into an object, taking a despawned one with the same id when there
 * is one, and the registry lists those in play and answers whether three can merge. The pool tests
 * cover the separate item groups behind effects, where an item is fetched, shown through GetItem
 * and released by hand or by a timed despawner. Saved records and registry entries must stay in
 * step with the objects, so most tests check both.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/CampDisplayManager.h"
#include "board/ObjectTestSupport.h"
#include "board/objects/CampPoolGroup.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/ObjectSkin.h"
#include "board/objects/PoolItemDespawner.h"
#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using objecttest::ObjectFixture;
using Slot = CampObjectBase::BehaviourSlot;

namespace {

constexpr int kTree = 1001;
constexpr int kEgg = 5001;
constexpr int kLockedChest = 3051;
constexpr int kChest = 3001;

class CampObjectFactoryTest : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        Probe({"ChestConsume", "MergeBehaviour", "EggMergeBehaviour"});
        Catalogue({{kTree, 1}, {kEgg, 1}, {kEgg, 2}, {kLockedChest, 1, 1, 7}, {kChest, 1, 1, 7}, {9004, 1}});
        // The extra list marks cell (3,3) as one that needs heal, which the merge test uses.
        MakeBoard(4, 4, {{3, 3}});
    }
};

TEST_F(CampObjectFactoryTest, AnUnknownIdMakesNoObjectAndNoRecord) {
    engine::LogCapture capture;
    EXPECT_EQ(factory->Make(4242), nullptr);
    EXPECT_TRUE(capture.Contains("[ObjectFactory] 오브젝트 스펙을 찾을 수 없습니다. 4242"));
    EXPECT_EQ(SavedObjects(), 0u);

    CampObjectData unknown;
    unknown.objectID = 4242;
    EXPECT_EQ(factory->Load(unknown), nullptr);

    // Without the object template nothing is made and the new record is taken back.
    AssetManager::RegisterAssetTemplateContainer({});
    // The factory is initialised again after the templates are emptied, so that it works from the
    // empty set. kTree is in the catalogue, so the failure below comes from the template and not
    // from an unknown id.
    AssetManager::Instance()->Initialize();
    factory->Initialize();
    EXPECT_EQ(Make(kTree, 1), nullptr);
    EXPECT_EQ(SavedObjects(), 0u);
}

TEST_F(CampObjectFactoryTest, ADespawnedObjectIsReusedWithItsSkinAndBehavioursAndANewRecord) {
    CampObjectBase* first = MakeAt(kEgg, 1, 0, 0);
    ObjectSkin* skin = first->newSkin.Get();
    ObjectBehaviour* merge = first->Behaviour(Slot::Merge);
    const int seq = CampObjectFactory::objSEQ;
    first->Despawn();
    // Pools are kept per object id, and level is part of the id. An egg of level 2 therefore
    // cannot take the pooled level 1 egg.
    CampObjectBase* second = Make(kEgg, 2);
    EXPECT_NE(second, first);

    CampObjectBase* again = Make(kEgg, 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->newSkin.Get(), skin);
    EXPECT_EQ(again->Behaviour(Slot::Merge), merge);
    EXPECT_EQ(again->listObjectBehaviours.size(), 1u);
    EXPECT_FALSE(again->IsTerminated());
    EXPECT_TRUE(again->gameObject()->activeSelf());
    ASSERT_NE(again->data, nullptr);
    // data points into the saved list itself, at the newest entry. The reused object gets a new
    // record and does not revive the one removed by its despawn.
    EXPECT_EQ(&DataManager::ObjectData()->listObjects.back(), again->data);
    // The name is rebuilt on reuse: object id, underscore, running number, then the new record's
    // uid with no separator. The number is seq + 1 because another egg was made after seq was
    // read.
    EXPECT_EQ(again->gameObject()->name(),
              fmt::format("{}_{}{}", Utils::MakeObjectID(kEgg, 1), seq + 1, again->data->uid));
    EXPECT_EQ(CampObjectManager::Instance()->_listCampObject.size(), 2u);
    EXPECT_FLOAT_EQ(again->Pivot()->localScale().x, GameConst::OBJECT_SKIN_SCALE);
}

// Locking is applied when a chest is newly made. Loading must not repeat it, or a chest the player
// had unlocked would be locked again after each load.
TEST_F(CampObjectFactoryTest, LockableChestsAreLockedWhenMadeButKeepTheirSavedLock) {
    EXPECT_TRUE(Make(kLockedChest, 1)->IsLocked());
    EXPECT_FALSE(Make(kChest, 1)->IsLocked());

    CampObjectData saved;
    saved.objectID = Utils::MakeObjectID(kLockedChest, 1);
    saved.locked = false;
    CampObjectData& record = DataManager::ObjectData()->Add(saved);
    CampObjectBase* loaded = factory->Load(record);
    ASSERT_NE(loaded, nullptr);
    // The object works on the stored record and not on a copy, so later changes to its state reach
    // the saved data.
    EXPECT_EQ(loaded->data, &record);
    EXPECT_FALSE(loaded->IsLocked());
}

// This id is expected in saved data and is passed over without a log line, whereas making an
// object of an unknown id is reported.
TEST_F(CampObjectFactoryTest, ARecordOfTheSkippedIdLoadsNothingSilently) {
    CampObjectData skipped;
    skipped.objectID = CampObjectFactory::SKIPPED_OBJECT_ID;
    engine::LogCapture capture;
    EXPECT_EQ(factory->Load(skipped), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(CampObjectFactoryTest, TheChestIslandHasNoRecordAndIsNotRegistered) {
    CampObjectBase* island = factory->CreateChestIsland();
    ASSERT_NE(island, nullptr);
    // With no record behind it, data is null for as long as the island is used this way, so code
    // handling it must not read data unchecked.
    EXPECT_EQ(island->data, nullptr);
    EXPECT_TRUE(island->gameObject()->activeSelf());
    EXPECT_NE(island->gameObject()->name().find("ChestIsland"), std::string::npos);
    EXPECT_TRUE(CampObjectManager::Instance()->_listCampObject.empty());
    EXPECT_EQ(SavedObjects(), 0u);
}

TEST_F(CampObjectFactoryTest, ThreeAlikeObjectsOnHealthyCellsAreMergeable) {
    CampObjectManager& registry = *CampObjectManager::Instance();
    MakeAt(kEgg, 1, 0, 0);
    MakeAt(kEgg, 1, 1, 0);
    MakeAt(kEgg, 1, 3, 3);  // on a cell that needs heal
    Make(kEgg, 1);          // in no cell, as in a bubble
    MakeAt(kEgg, 2, 2, 0);
    // Two eggs count here, those at (0,0) and (1,0). The one on the unhealed cell, the one in no
    // cell and the level 2 egg are left out. GetObjects applies a wider rule and returns four.
    EXPECT_FALSE(registry.CheckMergeable(ObjectChainType::Egg1, 1));
    EXPECT_FALSE(registry.CheckMergeableEgg());
    EXPECT_EQ(registry.GetObjects(ObjectChainType::Egg1).size(), 4u);

    // The third egg on a healthy cell tips the answer to true, and its despawn turns it back at
    // once, so the result follows the current board.
    CampObjectBase* third = MakeAt(kEgg, 1, 2, 1);
    EXPECT_TRUE(registry.CheckMergeable(ObjectChainType::Egg1, 1));
    EXPECT_TRUE(registry.CheckMergeableEgg());
    third->Despawn();
    EXPECT_FALSE(registry.CheckMergeableEgg());
}

TEST_F(CampObjectFactoryTest, ObjectsOnTheBoardHangUnderTheDisplayContainerAndPooledOnesUnderTheFactory) {
    auto* display = engine::GameObject::Create("CampDisplayManager")->AddComponent<CampDisplayManager>();
    // The container has to exist before the object is placed, since placing it sets the parent.
    display->objectContainer = engine::GameObject::Create("objects");
    CampObjectBase* obj = MakeAt(kTree, 1, 1, 1);
    EXPECT_EQ(obj->transform()->parent(), display->objectContainer->transform());
    obj->Despawn();
    EXPECT_EQ(obj->transform()->parent(), factory->transform());
}

class CampPoolTest : public ObjectFixture {};

// Two requests with nothing free make two items, one at a time. Releasing b before a puts b at the
// front, so it is handed out first and the total stays at 2.
TEST_F(CampPoolTest, GroupsGrowByOneAndHandOutTheOldestReleasedFirst) {
    CampPoolManager& pools = *CampPoolManager::Instance();
    auto a = pools.GetItem("EffectArrow");
    auto b = pools.GetItem("EffectArrow");
    CampPoolGroup* group = nullptr;
    ASSERT_TRUE(pools.TryGetGroup("EffectArrow", group));
    EXPECT_EQ(group->TotalCount(), 2);
    EXPECT_EQ(group->FreeCount(), 0);
    EXPECT_FALSE(a->_sceneObject->activeSelf());

    engine::GameObject* shown = a->GetItem();
    shown->transform()->SetLocalScale({3, 3, 3});
    b->Release();
    a->Release();
    // A second release must be ignored. Counting it would give three free items out of two and let
    // two users share one instance.
    a->Release();
    EXPECT_EQ(group->FreeCount(), 2);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(pools.GetItem("EffectArrow"), b);
    auto again = pools.GetItem("EffectArrow");
    EXPECT_EQ(again, a);
    // The scale of 3 left by the previous user is reset to one when the item is shown again.
    EXPECT_EQ(again->GetItem()->transform()->localScale(), engine::Vector3::one);
    EXPECT_EQ(group->TotalCount(), 2);

    engine::LogCapture capture;
    EXPECT_NE(pools.GetItem(""), nullptr);
    EXPECT_TRUE(capture.Contains("ASG"));
}

TEST_F(CampPoolTest, ADespawnerReturnsItsInstanceAfterItsLifetimeOrWhenDestroyed) {
    CampPoolManager& pools = *CampPoolManager::Instance();
    CampPoolGroup* group = nullptr;
    for (bool destroyEarly : {false, true}) {
        auto item = pools.GetItem("EffectReward");
        ASSERT_TRUE(pools.TryGetGroup("EffectReward", group));
        engine::GameObject* go = item->GetItem();
        auto* despawner = go->AddComponent<PoolItemDespawner>();
        despawner->Tick(item, 1.0f);
        // At 60 steps a second, 30 steps are half of the one-second lifetime, so the item is still
        // out. The 40 further steps bring it to 70, past the end.
        Step(30);
        EXPECT_EQ(group->FreeCount(), 0);
        if (destroyEarly)
            engine::Object::Destroy(despawner);
        else
            Step(40);
        // Destruction takes effect at the end of a frame, so one more step is needed before the
        // result can be read.
        Step(1);
        EXPECT_EQ(group->FreeCount(), 1) << destroyEarly;
        EXPECT_FALSE(go->activeSelf());
        // The second round gets the same instance from the pool. A despawner left on it would stay
        // for the next user and could release the item too early.
        EXPECT_EQ(go->GetComponent<PoolItemDespawner>(), nullptr);
    }
}

}  // namespace
