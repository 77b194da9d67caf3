/*
 * Builds one object for each of four behaviours (charge, locked chest, nest, quest statue) and
 * checks that the generated placeholder skins hold the child parts those behaviours look up. Spec
 * rows go into the raw tables, Build turns them into specs, the missing skins are registered, and
 * after that the objects are made and their behaviour slots inspected. The public part fields are
 * read straight from the behaviours.
 */
#include <gtest/gtest.h>

#include "board/BehaviourTestSupport.h"
#include "board/behaviours/ChargeBehaviour.h"
#include "board/behaviours/ChestConsume.h"
#include "board/behaviours/NestConsume.h"
#include "board/quests/QuestBehaviour.h"
#include "content/BoardLandTemplates.h"

using Slot = CampObjectBase::BehaviourSlot;

namespace {

class ObjectSkinPartsTest : public behaviourtest::BehaviourFixture {};

TEST_F(ObjectSkinPartsTest, PlaceholderSkinsCarryThePartsTheirBehavioursLookUp) {
    struct Kind {
        int chain;
        int level;
        int consumeType;
        const char* skin;
    } kinds[] = {
        {1021, 1, 0, "Charger"},
        {3051, 1, static_cast<int>(ConsumeType::CHEST), "LockedChest"},
        {6001, 1, static_cast<int>(ConsumeType::NEST), "Nest"},
        {1020, 3, 0, "Statue"},
    };
    for (const Kind& k : kinds) {
        raw.listObjChain.push_back({k.chain, 5, false, 1, k.skin, k.consumeType});
        Raw_ObjectGeneralSpec g;
        g.objID = Utils::MakeObjectID(k.chain, k.level);
        g.sizeType = 1;
        g.farmable = k.chain == 1021;
        g.chestId = "7001";
        raw.listObjGeneral.push_back(g);
    }
    raw.listCharge.push_back(
        {Utils::MakeObjectID(1021, 1), 2, 10, 20, Dice(Utils::MakeObjectID(1020, 3)), -1});
    raw.listNest.push_back({Utils::MakeObjectID(6001, 1), "1,3", Dice(Utils::MakeObjectID(1020, 3))});
    raw.listQuest.push_back({5, true, 1, 0, 0, 0, 3, 0, 0, 10, "10", 0, 0, 0});
    Build();
    // The skins are registered after Build, when the specs that name them exist, and before
    // AssetManager initializes and the first object is made.
    BoardLandTemplates::RegisterMissingObjectSkins();
    AssetManager::Instance()->Initialize();

    CampObjectBase* charger = MakeAt(1021, 1, 0, 0);
    auto* charge = static_cast<ChargeBehaviour*>(charger->Behaviour(Slot::Charge));
    ASSERT_NE(charge, nullptr);
    // Fatal on purpose: the item skins are indexed with 0 and 1 below, so a shorter list must end
    // the test here.
    ASSERT_EQ(charge->listItemPivots.size(), 2u);
    EXPECT_TRUE(charge->upperSkin);
    // Full at once: both places show their item.
    EXPECT_TRUE(charge->listItemSkins[0] && charge->listItemSkins[1]);

    CampObjectBase* chest = MakeAt(3051, 1, 1, 0);
    EXPECT_TRUE(static_cast<ChestConsume*>(chest->Behaviour(Slot::Consume))->goLockImage);

    CampObjectBase* nest = MakeAt(6001, 1, 2, 0);
    EXPECT_EQ(static_cast<NestConsume*>(nest->Behaviour(Slot::Consume))->listImgEggs.size(), 3u);

    // The last argument fixes the quest to row 5, so no quest group cycle has to be filled.
    CampObjectBase* statue = factory->Make(Utils::MakeObjectID(1020, 3), 0, 5);
    auto* quest = static_cast<QuestBehaviour*>(statue->Behaviour(Slot::Quest));
    EXPECT_TRUE(quest->goInProgress);
    EXPECT_TRUE(quest->trEvtOccurred);
    // The part has to exist yet stay hidden, since a fresh quest has counted nothing.
    EXPECT_FALSE(quest->goInProgress->activeSelf());
}

}  // namespace
