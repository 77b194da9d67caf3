/*
 * Tests what a tap does to consumables: orbs, mana stones, currencies, nests that give eggs one by
 * one, and chests that may need paying for first. Rows fills the raw design data, Build turns it
 * into specs, and each test then places objects and taps them. Effects are read from the user's
 * balances, the recorded skills, the raised quest events, the live items and the scripted dialogs.
 * A locked chest takes two taps: the first opens a dialog whose answer arrives during a later
 * Step, and a tap after the unlock opens the chest.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

#include "board/BehaviourTestSupport.h"
#include "board/behaviours/ChestConsume.h"
#include "board/behaviours/NestConsume.h"
#include "data/TutorialStatic.h"
#include "engine/services/ScriptedDialogService.h"
#include "engine/services/Services.h"

using Slot = CampObjectBase::BehaviourSlot;

namespace {

constexpr int kOrb = 2001;
constexpr int kMana = 2051;
constexpr int kCoin = 2101;
constexpr int kPearl = 2151;
constexpr int kDiamond = 2201;
constexpr int kNest = 6001;
constexpr int kEgg = 5001;
constexpr int kChest = 3001;
constexpr int kPearlChest = 3051;
constexpr int kGem = 1301;
constexpr int kFixedGem = 1302;
const int kEggID = Utils::MakeObjectID(kEgg, 1);
const int kGemID = Utils::MakeObjectID(kGem, 1);
const int kFixedGemID = Utils::MakeObjectID(kFixedGem, 1);
// Chest row IDs: objects refer to them as text through chestId, while the chest specs hold them as
// numbers.
constexpr int kContents = 7001;
constexpr int kRandomContents = 7002;

class ConsumeBehaviourTest : public behaviourtest::BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        auto dialogs = std::make_unique<engine::ScriptedDialogService>();
        // The raw pointer is taken before ownership moves to Services.
        dialogService = dialogs.get();
        engine::Services::SetDialogs(std::move(dialogs));
        // Lets orbs and mana stones start their skill; a test turns it off to see them refused.
        objects->skillsStart = true;
    }
    void TearDown() override {
        // Takes the scripted service out before the base is torn down, after which dialogService
        // must not be used.
        engine::Services::SetDialogs(nullptr);
        BehaviourFixture::TearDown();
    }
    // One consumable of each kind at level 1 with a row, at level 2 without one.
    void Rows() {
        struct Kind {
            int chain;
            ConsumeType type;
        } kinds[] = {{kOrb, ConsumeType::ORB},
                     {kMana, ConsumeType::MANA_STONE},
                     {kCoin, ConsumeType::COIN},
                     {kPearl, ConsumeType::PEARL},
                     {kDiamond, ConsumeType::DIAMOND}};
        // The amount 25 is used by all five kinds. The 4 shows up only in the orb's effect, "heal
        // 25 4".
        for (const Kind& k : kinds) {
            Object(k.chain, 1, static_cast<int>(k.type));
            Object(k.chain, 2, static_cast<int>(k.type));
            raw.listConsume.push_back({Utils::MakeObjectID(k.chain, 1), 25, 4});
        }
        Object(kNest, 1, static_cast<int>(ConsumeType::NEST));
        // Level 1 always rolls four eggs. In the level 2 row below, the count has weight 0 and so
        // can never be rolled.
        raw.listNest.push_back({Utils::MakeObjectID(kNest, 1), "1,4", Dice(kEggID)});
        Object(kNest, 2, static_cast<int>(ConsumeType::NEST));
        raw.listNest.push_back({Utils::MakeObjectID(kNest, 2), "0,4", Dice(kEggID)});
        Object(kEgg, 1);
        Object(kGem, 1);
        Object(kFixedGem, 1);
        Object(kChest, 1, static_cast<int>(ConsumeType::CHEST)).chestId = std::to_string(kContents);
        Object(kPearlChest, 1, static_cast<int>(ConsumeType::CHEST)).chestId = std::to_string(kContents);
        // The level 2 chest uses the random contents, the two level 1 chests the fixed ones.
        Object(kChest, 2, static_cast<int>(ConsumeType::CHEST)).chestId = std::to_string(kRandomContents);
        // Fixed: one gem of its own; the rest: every face once.
        Raw_ChestSpec contents{
            kContents, 0, static_cast<int>(CurrencyType::PEARL), 30, 1, Dice(kFixedGemID), false,
            0,         0, fmt::format("1,{0}/1,{0}", kGemID)};
        raw.listChest.push_back(contents);
        // Rolls between 2 and 4 items, all from a dice that gives the gem.
        raw.listChest.push_back({kRandomContents, 0, 0, 0, 0, "", true, 2, 4, Dice(kGemID)});
    }
    // Not owned: Services holds the service.
    engine::ScriptedDialogService* dialogService = nullptr;
};

TEST_F(ConsumeBehaviourTest, EachSingleUseKindHasItsEffectAndLeaves) {
    Rows();
    Build();
    User().SetCoin(100);
    User().SetPearl(10);
    User().SetDiamond(1);
    struct Case {
        int chain;
        std::vector<std::string> skills;
        int coin, pearl, diamond;
    } cases[] = {
        {kOrb, {"heal 25 4 at 2,3"}, 100, 10, 1},
        {kMana, {"mana 25 at 2,3"}, 100, 10, 1},
        {kCoin, {}, 125, 10, 1},
        {kPearl, {}, 125, 35, 1},
        {kDiamond, {}, 125, 35, 26},
    };
    // A static count that outlives the test, so the check at the end compares the difference. One
    // of the five kinds raises it.
    const int potions = TutorialStatic::count_usepotion;
    // The balances carry over from case to case, so the order matters: the coin's 100 + 25 = 125
    // is still expected in the pearl and diamond rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        objects->skills.clear();
        raised.clear();
        CampObjectBase* obj = MakeAt(c.chain, 1, 2, 3);
        // Counted after the object was made, so its own record is included and must be gone after
        // the tap.
        const size_t records = SavedObjects();
        EXPECT_TRUE(obj->PlaySingleTapAction());
        EXPECT_TRUE(obj->IsTerminated());
        EXPECT_EQ(SavedObjects(), records - 1);
        EXPECT_EQ(objects->skills, c.skills);
        EXPECT_EQ(raised, (std::vector<Raised>{{QuestType::CONSUME, c.chain}}));
        EXPECT_EQ(User().coin(), c.coin);
        EXPECT_EQ(User().pearl(), c.pearl);
        EXPECT_EQ(User().diamond(), c.diamond);
    }
    EXPECT_EQ(TutorialStatic::count_usepotion, potions + 1);
}

TEST_F(ConsumeBehaviourTest, AConsumableWithoutItsRowStays) {
    Rows();
    Build();
    // Level 2 of these kinds has no consume row, so there is no amount to give. The tap must then
    // fail without using up the object or raising a quest event.
    for (int chain : {kOrb, kMana, kCoin, kPearl, kDiamond}) {
        SCOPED_TRACE(chain);
        raised.clear();
        CampObjectBase* obj = MakeAt(chain, 2, 2, 3);
        EXPECT_FALSE(obj->PlaySingleTapAction());
        EXPECT_FALSE(obj->IsTerminated());
        EXPECT_TRUE(raised.empty());
        // Frees the cell for the next kind.
        obj->Despawn();
    }
    // No skill runner yet: the orb is kept for later.
    objects->skillsStart = false;
    CampObjectBase* orb = MakeAt(kOrb, 1, 2, 3);
    // This orb does have its row; the refusal comes from the skill alone, and a refused skill must
    // not cost the orb.
    EXPECT_FALSE(orb->PlaySingleTapAction());
    EXPECT_FALSE(orb->IsTerminated());
}

TEST_F(ConsumeBehaviourTest, ANestGivesItsEggsOneATapAndShowsWhatIsLeft) {
    Rows();
    Build();
    CampObjectBase* nest = MakeAt(kNest, 1, 3, 3);
    auto* behaviour = static_cast<NestConsume*>(nest->Behaviour(Slot::Consume));
    ASSERT_NE(behaviour, nullptr);
    // Three pictures stand for four eggs, so the first tap changes nothing that can be seen.
    ASSERT_EQ(behaviour->listImgEggs.size(), 3u);
    auto shown = [&] {
        std::vector<bool> s;
        for (const auto& egg : behaviour->listImgEggs)
            s.push_back(egg->activeSelf());
        return s;
    };
    struct Step {
        int remain;
        std::vector<bool> pictures;
    } steps[] = {
        {4, {true, true, true}},
        {3, {true, true, true}},
        {2, {false, true, true}},
        {1, {false, false, true}},
    };
    // Each row describes the nest before its tap. Pictures go out from the front: with 2 eggs left
    // the first is hidden, with 1 left the first two are. The fourth tap ends the nest.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.remain);
        EXPECT_EQ(nest->data->consumeData.remainConsumeCount, s.remain);
        EXPECT_EQ(shown(), s.pictures);
        raised.clear();
        EXPECT_TRUE(nest->PlaySingleTapAction());
        EXPECT_EQ(raised, (std::vector<Raised>{{QuestType::TAP_NEST, kNest}, {QuestType::CONSUME, kNest}}));
    }
    EXPECT_TRUE(nest->IsTerminated());
    EXPECT_EQ(Live(kEggID), 4);
}

TEST_F(ConsumeBehaviourTest, ANestWithoutRoomOrEggCountGivesNothing) {
    Rows();
    // The nest fills the only cell, so an egg has nowhere to go and the count must stay at 4.
    Build(1, 1);
    CampObjectBase* nest = MakeAt(kNest, 1, 0, 0);
    EXPECT_FALSE(nest->PlaySingleTapAction());
    EXPECT_EQ(nest->data->consumeData.remainConsumeCount, 4);
    EXPECT_TRUE(raised.empty());
    nest->Despawn();

    // An egg count that cannot be rolled: this nest gives nothing, and the next one of its scene object
    // rolls again.
    CampObjectBase* broken = MakeAt(kNest, 2, 0, 0);
    EXPECT_FALSE(broken->PlaySingleTapAction());
    EXPECT_FALSE(broken->IsTerminated());
    CampObjectBase* saved = nullptr;
    broken->Despawn();
    CampObjectData record = Record(Utils::MakeObjectID(kNest, 2));
    // The level 2 row still cannot roll a count, so being tapable must come from the saved 2 and
    // not from a new roll.
    record.consumeData.remainConsumeCount = 2;
    saved = LoadAt(record, 0, 0);
    EXPECT_TRUE(saved->Behaviour(Slot::Consume)->IsTapable());
}

TEST_F(ConsumeBehaviourTest, ALockedChestAsksToBePaidThenOpensOnTheNextTap) {
    Rows();
    Build();
    User().SetPearl(40);
    CampObjectBase* chest = MakeAt(kPearlChest, 1, 3, 3);
    ASSERT_TRUE(chest->IsLocked());
    auto* behaviour = static_cast<ChestConsume*>(chest->Behaviour(Slot::Consume));
    ASSERT_TRUE(behaviour->goLockImage);
    EXPECT_TRUE(behaviour->goLockImage->activeSelf());

    // Cancelled: nothing paid, still locked.
    dialogService->QueueAnswer(engine::DialogAnswer::Cancel);
    EXPECT_TRUE(chest->PlaySingleTapAction());
    Step();
    EXPECT_TRUE(chest->IsLocked());
    EXPECT_EQ(User().pearl(), 40);

    // Paid: the lock goes, the chest stays, and the price and the lock are on disk together.
    EXPECT_TRUE(chest->PlaySingleTapAction());
    Step();
    ASSERT_EQ(dialogService->Shown().size(), 2u);
    EXPECT_NE(dialogService->Shown().back().message.find("30 pearls"), std::string::npos);
    EXPECT_FALSE(chest->IsLocked());
    EXPECT_FALSE(chest->IsTerminated());
    EXPECT_FALSE(behaviour->goLockImage->activeSelf());
    // 40 pearls less the price of 30.
    EXPECT_EQ(User().pearl(), 10);
    // The files are read straight after the Step, with no save requested by the test.
    EXPECT_NE(ReadPersistent("userdata").find("\"_pearl\":10"), std::string::npos);
    EXPECT_NE(ReadPersistent("campobj").find("\"locked\":false"), std::string::npos);
    // Paying only removes the lock; the contents come with the next tap.
    EXPECT_EQ(Live(kGemID), 0);

    // Opened: the fixed gem and both faces of the result dice.
    EXPECT_TRUE(chest->PlaySingleTapAction());
    EXPECT_TRUE(chest->IsTerminated());
    // The result dice has two faces, both the gem, and each is given once.
    EXPECT_EQ(Live(kGemID), 2);
    EXPECT_EQ(Live(kFixedGemID), 1);
    EXPECT_EQ(raised.back(), (Raised{QuestType::CONSUME, kPearlChest}));

    // Too few pearls: the offer fails and the chest stays locked.
    CampObjectBase* poor = MakeAt(kPearlChest, 1, 3, 3);
    EXPECT_TRUE(poor->PlaySingleTapAction());
    Step();
    EXPECT_TRUE(poor->IsLocked());
    EXPECT_EQ(User().pearl(), 10);
}

TEST_F(ConsumeBehaviourTest, AChestGoneBeforeTheUnlockIsAnsweredIsNeitherChargedNorTold) {
    Rows();
    Build();
    User().SetPearl(40);
    CampObjectBase* chest = MakeAt(kPearlChest, 1, 3, 3);
    EXPECT_TRUE(chest->PlaySingleTapAction());
    // Makes sure the question was really asked; otherwise the unchanged balance would prove
    // nothing.
    ASSERT_EQ(dialogService->Shown().size(), 1u);
    // The yes arrives on the next frame, after the chest was destroyed.
    engine::Object::Destroy(chest->gameObject());
    Step();
    EXPECT_EQ(User().pearl(), 40);
}

TEST_F(ConsumeBehaviourTest, ChestContentsAreRolledByTheChestRow) {
    Rows();
    Build();
    SpecManager& specs = Specs();
    ChestSpec* random = nullptr;
    ASSERT_TRUE(specs.TryGetChestSpec(kRandomContents, random));
    // The count is random, so it is rolled repeatedly against both inclusive bounds.
    for (int i = 0; i < 30; ++i) {
        const size_t n = ChestConsume::RollContents(*random).size();
        EXPECT_GE(n, 2u);
        EXPECT_LE(n, 4u);
    }
    ChestSpec* fixed = nullptr;
    ASSERT_TRUE(specs.TryGetChestSpec(kContents, fixed));
    // Nothing random is left in this row, so the exact list can be compared: the fixed gem first,
    // then both faces.
    EXPECT_EQ(ChestConsume::RollContents(*fixed), (std::vector<int>{kFixedGemID, kGemID, kGemID}));
}

TEST_F(ConsumeBehaviourTest, AChestLeftUnopenedPassesNothingToTheNextOfItsObject) {
    Rows();
    Build();
    CampObjectBase* chest = MakeAt(kPearlChest, 1, 3, 3);
    dialogService->QueueAnswer(engine::DialogAnswer::Cancel);
    chest->PlaySingleTapAction();
    Step();
    auto* behaviour = static_cast<ChestConsume*>(chest->Behaviour(Slot::Consume));
    // The cancelled offer has left a spec in the behaviour; without it there would be nothing to
    // pass on.
    EXPECT_TRUE(behaviour->chestSpec.has_value());
    chest->Despawn();

    // The same scene object, made for fixed contents (a random chest row here): those are what it opens to.
    CampObjectBase* next = factory->Make(Utils::MakeObjectID(kPearlChest, 1), kRandomContents, 0);
    ASSERT_EQ(next, chest);
    EXPECT_FALSE(behaviour->chestSpec.has_value());
    EXPECT_EQ(behaviour->fixedContentsID, kRandomContents);
    // Unlocked by hand, so that the first tap opens the chest instead of asking for payment.
    next->data->locked = false;
    ASSERT_TRUE(next->AttachToCampCell(camp->GetCell(3, 3), true));
    EXPECT_TRUE(next->PlaySingleTapAction());
    // The pearl chest's own row would have given one fixed gem, so zero shows that the random row
    // was used, which gives at least 2 gems.
    EXPECT_EQ(Live(kFixedGemID), 0);
    EXPECT_GE(Live(kGemID), 2);
}

}  // namespace
